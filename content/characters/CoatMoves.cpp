// Covered in snow or slime: the cold, the snowball game and the slime game.

#include "content/characters/CharacterClip.h"
#include "content/characters/CharacterMoves.h"

namespace CharacterRig::Moves {
// ---- Snow ------------------------------------------------------------------------------------------

void Cold(const Rig& r) {
  Clip c(r, "cold", 1.2f, kLoop);
  // One colour key at 0 is enough for a steady tint: Close repeats it at 1.2.
  c.Face(0, "shut", "teeth", "worried").Tint({{0, kCold}});
  Ak chatter;
  // The pictures alternate from "teeth" at 0 to "wavy" at 1.1; as the last differs from the first,
  // Write adds "teeth" at 1.2.
  for (int i = 0; i < 12; ++i) chatter.push_back({0.1f * static_cast<float>(i), i % 2 ? "wavy" : "teeth"});
  c.Mouth(chatter).Eyes({{0.7f, "open"}, {1.05f, "shut"}});
  // Swings between 0.045 and -0.045 but starts and ends at 0, so the loop has no jump.
  c.Shiver("body", 0, 1.2f, {0.045f, 0}, 0.05f);
  c.Arms({{0, -42}, {0.6f, -46}});
  c.Rot("head", {{0, 0}, {0.3f, 2}, {0.6f, 0}, {0.9f, -2}});
  c.Scale("torso", {{0, {0.97f, 0.98f}}, {0.6f, {0.96f, 0.97f}}});
  // Keying the ears here stops FollowThrough from deriving them from the head. A droop of 0.5
  // turns the rabbit's ears by 15 degrees and, 0.06 s later, their tips by 35.
  c.Ears({{0, 0.5f}, {0.6f, 0.6f}});
}

// A kOnce clip gets no closing keys, so the body and arms are brought back to rest at 0.9 by their
// own last keys.
void IceThrow(const Rig& r) {
  Clip c(r, "ice_throw", 0.9f, kOnce);
  c.Face(0, "open", "grin").Mouth({{0.35f, "laugh"}, {0.8f, "grin"}}).Eyes({{0.32f, "happy"}, {0.75f, "open"}});
  c.Tint({{0, kChilly}});
  c.Rot("body", {{0, 0}, {0.25f, 9}, {0.38f, -9}, {0.52f, -6}, {0.75f, 1.5f}, {0.9f, 0}});
  c.ArmR({{0, 0}, {0.25f, 165}, {0.38f, -40}, {0.52f, -28}, {0.75f, -5}, {0.9f, 0}});
  c.ArmL({{0, 0}, {0.25f, 25}, {0.38f, 10}, {0.9f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.25f, {0.96f, 1.05f}}, {0.38f, {1.08f, 0.92f}}, {0.55f, {0.99f, 1.01f}}, {0.9f, {1, 1}}});
  // Falls inside the right arm's swing from 165 degrees at 0.25 to -40 at 0.38, so it has to move
  // along with those keys.
  c.Event(0.3f, "throw");
}

void IceLaugh(const Rig& r) {
  Clip c(r, "ice_laugh", 1.2f, kLoop);
  c.Face(0, "happy", "laugh").Tint({{0, kChilly}}).Mouth({{0.6f, "grin"}, {0.8f, "laugh"}});
  // Moves the torso and not the body, so FollowThrough takes no flop from the bounce and the ears
  // trail the head alone.
  Vk bounce;
  for (int i = 0; i < 4; ++i) {
    const float t = 0.3f * static_cast<float>(i);
    bounce.push_back({t, {0, 0}});
    bounce.push_back({t + 0.12f, {0, 0.06f}});
  }
  c.Move("torso", bounce);
  c.Rot("head", {{0, 6}, {0.3f, 9}, {0.6f, 6}, {0.9f, 9}});
  c.ArmR({{0, 70}, {0.3f, 78}, {0.6f, 70}, {0.9f, 78}});
  c.ArmL({{0, -45}, {0.6f, -40}});
}

void IceHit(const Rig& r) {
  Clip c(r, "ice_hit", 0.9f, kOnce);
  c.Face(0, "squint", "o", "worried").Mouth({{0.45f, "wavy"}}).Eyes({{0.6f, "shut"}});
  c.Tint({{0, kChilly}, {0.1f, kCold}});
  // FollowThrough derives the ears from these keys: the rabbit's lag by 0.1 s with a gain of -0.4,
  // so the -12 at 0.06 becomes about 4.8 degrees near 0.16.
  c.Rot("head", {{0, 0}, {0.06f, -12}, {0.3f, 5}, {0.5f, -1}, {0.9f, 0}});
  c.Move("head", {{0, {0, 0}}, {0.06f, {0.12f, 0.05f}}, {0.32f, {-0.02f, 0}}, {0.5f, {0, 0}}});
  c.Scale("body", {{0, {1, 1}}, {0.06f, {1.12f, 0.87f}}, {0.22f, {0.96f, 1.05f}}, {0.4f, {1, 1}}});
  c.Alpha("fx_drops", {{0, 0}, {0.05f, 1}, {0.45f, 0}});
  // Both hits use the fx_drops slot, so each sets its own colour: white here, green in SlimeHit.
  c.Colour("fx_drops", {{0, Color(1, 1, 1)}});
  c.Shiver("torso", 0.45f, 0.9f, {0.025f, 0}, 0.05f);
  // Ends at -40 and not at 0, close to the -42 where Cold starts, so the arms hardly move when
  // cold follows.
  c.Arms({{0, 0}, {0.06f, 35}, {0.4f, -30}, {0.9f, -40}});
}

void IceDodge(const Rig& r) {
  Clip c(r, "ice_dodge", 0.9f, kOnce);
  c.Face(0, "wide", "o").Eyes({{0.15f, "shut"}, {0.5f, "happy"}, {0.85f, "open"}}).Mouth({{0.45f, "grin"}});
  c.Tint({{0, kChilly}});
  // The squash, the lowered head and the arms share the keys at 0.2 and 0.45, which hold the duck
  // for a quarter of a second; shift them together.
  c.Scale("body", {{0, {1, 1}}, {0.08f, {0.96f, 1.04f}}, {0.2f, {1.14f, 0.8f}}, {0.45f, {1.12f, 0.82f}}, {0.62f, {0.93f, 1.09f}},
                   {0.76f, {1.02f, 0.98f}}, {0.9f, {1, 1}}});
  c.Move("head", {{0, {0, 0}}, {0.08f, {0, 0.04f}}, {0.2f, {0, -0.32f}}, {0.45f, {0, -0.3f}}, {0.62f, {0, 0.05f}}, {0.9f, {0, 0}}});
  c.Arms({{0, 0}, {0.2f, -160}, {0.45f, -158}, {0.7f, 20}, {0.9f, 0}});
}

// ---- Slime -----------------------------------------------------------------------------------------

void SlimeIdle(const Rig& r) {
  Clip c(r, "slime_idle", 2.4f, kLoop);
  c.Face(0, "open", "wavy", "worried").Blink(0.8f).Blink(2.0f).Breathe(1, 0.02f);
  // Only the face slots turn green, not the rest of the skin as with Tint.
  c.FaceTint({{0, kSlimy}});
  c.Rot("body", {{0, -2}, {1.2f, 2}});
  c.Arms({{0, -8}, {1.2f, -4}});
  c.Rot("head", {{0, 2}, {1.2f, -2}});
  // Breathe has already keyed the head's movement, and these keys join the same list: the head
  // sinks from 0.024 at 1.08 to 0 at 1.5, ahead of the chest, which settles at 2.4.
  c.Shiver("head", 1.5f, 1.85f, {0.03f, 0}, 0.05f);
  c.Ears({{0, 0.4f}, {1.2f, 0.5f}});
}

void SlimeHit(const Rig& r) {
  Clip c(r, "slime_hit", 0.9f, kOnce);
  c.Face(0, "squint", "o", "worried").Mouth({{0.4f, "wavy"}});
  // Ends on the colour that SlimeIdle holds from its first key, so the face keeps its tint when
  // that follows.
  c.FaceTint({{0, kPlain}, {0.1f, kSlimy}});
  c.Scale("body", {{0, {1, 1}}, {0.07f, {1.15f, 0.85f}}, {0.25f, {0.95f, 1.06f}}, {0.45f, {1.01f, 0.99f}}, {0.9f, {1, 1}}});
  c.Rot("head", {{0, 0}, {0.07f, 12}, {0.3f, -4}, {0.55f, 1}, {0.9f, 0}});
  c.Arms({{0, 0}, {0.07f, 95}, {0.4f, 40}, {0.9f, 0}});
  c.Alpha("fx_drops", {{0, 0}, {0.05f, 1}, {0.5f, 0}});
  c.Colour("fx_drops", {{0, Color(0.6f, 1, 0.4f)}});
}

void SlimeDodge(const Rig& r) {
  Clip c(r, "slime_dodge", 0.9f, kOnce);
  c.Face(0, "wide", "o").Eyes({{0.55f, "happy"}, {0.85f, "open"}}).Mouth({{0.5f, "grin"}});
  // The height in these keys also drives the ears, mane and tail through FollowThrough. Rising 0.3
  // in 0.2 s averages 1.5 a second, times 22 gives 33, which is held to 30 degrees for an ear; the
  // fall is held to -8.
  c.Move("body", {{0, {0, 0}}, {0.1f, {-0.08f, 0}}, {0.3f, {0.48f, 0.3f}}, {0.45f, {0.52f, 0}}, {0.6f, {0.48f, 0}}, {0.8f, {-0.05f, 0}}, {0.9f, {0, 0}}});
  c.Rot("body", {{0, 0}, {0.1f, 3}, {0.3f, -12}, {0.6f, -8}, {0.8f, 2}, {0.9f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.1f, {1.1f, 0.9f}}, {0.3f, {0.92f, 1.1f}}, {0.45f, {1.1f, 0.9f}}, {0.6f, {1, 1}}});
  c.Arms({{0, 0}, {0.3f, 90}, {0.6f, 40}, {0.9f, 0}});
}

void SlimeDisgust(const Rig& r) {
  Clip c(r, "slime_disgust", 1.6f, kLoop);
  // The eyes are back on "squint" by 1.4, so Write needs no extra key at the end.
  c.Face(0, "squint", "tongue", "worried").Eyes({{1.1f, "open"}, {1.4f, "squint"}});
  c.FaceTint({{0, kSlimy}});
  c.Rot("body", {{0, 9}, {0.8f, 11}});
  c.Rot("head", {{0, 8}, {0.8f, 12}});
  c.Move("head", {{0, {-0.05f, 0}}, {0.8f, {-0.08f, 0.02f}}});
  c.Arms({{0, -25}, {0.5f, -30}, {0.8f, -22}});
  c.Shiver("torso", 0.55f, 0.95f, {0.03f, 0}, 0.05f);
  c.Ears({{0, 0.3f}, {0.8f, 0.45f}});
}

void SlimeDizzy(const Rig& r) {
  Clip c(r, "slime_dizzy", 1.6f, kLoop);
  c.Face(0, "dizzy", "wavy").FaceTint({{0, kSlimy}});
  // Four points of an oval, a quarter of the loop apart; Close adds the first again at 1.6 to
  // complete the round.
  c.Move("head", {{0, {0.09f, 0}}, {0.4f, {0, 0.06f}}, {0.8f, {-0.09f, 0}}, {1.2f, {0, -0.06f}}});
  c.Rot("head", {{0, -7}, {0.8f, 7}});
  c.Rot("body", {{0, 4}, {0.8f, -4}});
  // The full turn has to end exactly at the clip's length: if it ended earlier, Close would add a
  // key of 0 and spin the stars back. At the wrap -360 and 0 look the same, and linear keys keep
  // the speed even.
  c.Alpha("fx_stars", {{0, 1}}).Rot("stars", {{0, 0, KeyCurve::Linear()}, {1.6f, -360, KeyCurve::Linear()}});
  c.Arms({{0, 20}, {0.8f, 35}});
}

void SlimeNo(const Rig& r) {
  Clip c(r, "slime_no", 1.4f, kLoop);
  c.Face(0, "squint", "tongue", "worried").Eyes({{0.8f, "open"}, {1.2f, "squint"}});
  c.FaceTint({{0, kSlimy}});
  // The shake fills the first half and rests at 0 from 0.7 on, so the head is still when the eyes
  // open at 0.8.
  c.Move("head", {{0, {0, 0}}, {0.1f, {0.1f, 0}}, {0.25f, {-0.1f, 0}}, {0.4f, {0.1f, 0}}, {0.55f, {-0.1f, 0}}, {0.7f, {0, 0}}});
  c.Rot("head", {{0, 0}, {0.1f, -6}, {0.25f, 6}, {0.4f, -6}, {0.55f, 6}, {0.7f, 0}});
  c.Arms({{0, -70}, {0.35f, -78}, {0.7f, -70}, {1.05f, -76}});
  c.Rot("body", {{0, 5}, {0.7f, 7}});
}
}  // namespace CharacterRig::Moves
