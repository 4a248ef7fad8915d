// At rest and the plain reactions: idling, the lobby, yes and no, laughs, surprise, fright and anger.

#include "content/characters/CharacterClip.h"
#include "content/characters/CharacterMoves.h"

namespace CharacterRig::Moves {
// ---- At rest -------------------------------------------------------------------------------------

void Idle(const Rig& r) {
  Clip c(r, "idle", 4.8f, kLoop);
  c.Face(0, "open", "smile").Breathe(2).Blink(1.3f).Blink(3.9f);
  // Head and tail swing together, one full swing in the 4.8 s loop, with the tail going further: 6
  // degrees against 2.5.
  c.Rot("head", {{0, 0}, {1.2f, 2.5f}, {2.4f, 0}, {3.6f, -2.5f}});
  c.Arms({{0, 0}, {2.4f, 4}});
  c.Rot("tail", {{0, 0}, {1.2f, 6}, {2.4f, 0}, {3.6f, -6}});
  // A glance to the side and back.
  for (const char* eye : {"eye_l", "eye_r"})
    c.Move(eye, {{0, {0, 0}}, {2.0f, {0, 0}}, {2.2f, {0.05f, 0.01f}}, {2.9f, {0.05f, 0.01f}}, {3.1f, {0, 0}}});
  // A quick ear flick for the rabbit only: down to -18 in 0.1 s, past rest to 6, and still again
  // at 3.3 s. It begins as the eyes start back from their glance.
  if (r.species == Species::Rabbit) c.Rot("ear_r_tip", {{0, 0}, {2.9f, 0}, {3.0f, -18}, {3.12f, 6}, {3.3f, 0}});
  if (r.species == Species::Elephant) c.Rot("trunk3", {{0, 0}, {1.6f, 14}, {3.2f, -6}});
}

void LobbyIdle(const Rig& r) {
  Clip c(r, "lobby_idle", 4.8f, kLoop);
  c.Face(0, "open", "smile").Breathe(2).Blink(1.0f).Blink(3.6f);
  c.Rot("head", {{0, 0}, {0.8f, 5}, {1.6f, 0}, {2.4f, -5}, {3.2f, 0}, {4.0f, 3}});
  // The body leans against the head at a smaller angle, -2 for 5 and -1 for 3, on the same key
  // times. Keep the two lists in step.
  c.Rot("body", {{0, 0}, {0.8f, -2}, {1.6f, 0}, {2.4f, 2}, {3.2f, 0}, {4.0f, -1}});
  c.Arms({{0, 0}, {0.8f, 8}, {1.6f, 0}, {2.4f, 8}, {3.2f, 0}, {4.0f, 5}});
  c.Rot("tail", {{0, 0}, {0.8f, 8}, {1.6f, 0}, {2.4f, -8}, {3.2f, 0}, {4.0f, 6}});
  c.Mouth({{1.4f, "grin"}, {2.0f, "smile"}});
  // The eyes follow the look-around a moment ahead of the head.
  for (const char* eye : {"eye_l", "eye_r"})
    c.Move(eye, {{0, {0, 0}}, {0.6f, {-0.04f, 0.01f}}, {1.4f, {0, 0}}, {2.2f, {0.04f, 0.01f}}, {3.0f, {0, 0}}});
}

void LobbyJump(const Rig& r) {
  Clip c(r, "lobby_jump", 1.1f, kOnce);
  c.Face(0, "open", "grin").Eyes({{0.25f, "happy"}, {0.8f, "open"}}).Mouth({{1.0f, "smile"}});
  c.Hop(0, 1.0f, 0.5f);
  // The arms dip to -12 before they swing up to 125, and pass rest to -6 on the way down before
  // they stop at 0.
  c.Arms({{0, 0}, {0.12f, -12}, {0.3f, 125}, {0.6f, 100}, {0.78f, 20}, {0.95f, -6}, {1.1f, 0}});
  c.Rot("head", {{0, 0}, {0.12f, -3}, {0.35f, 5}, {0.72f, -4}, {0.92f, 1.5f}, {1.1f, 0}});
  // The legs spread 12 degrees apart at 0.45 s and are straight again by 0.68 s.
  c.Rot("leg_l", {{0.2f, 0}, {0.45f, -12}, {0.68f, 0}});
  c.Rot("leg_r", {{0.2f, 0}, {0.45f, 12}, {0.68f, 0}});
}

// ---- Basic reactions -----------------------------------------------------------------------------

void Ok(const Rig& r) {
  Clip c(r, "ok", 1.2f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.22f, "happy"}, {0.95f, "open"}}).Mouth({{0.2f, "grin"}, {1.0f, "smile"}});
  // Two nods, with low points at 0.3 and 0.62 s, the second a little shallower. The body is
  // squashed at those same two times, so both lists must move together.
  c.Move("head", {{0, {0, 0}}, {0.12f, {0, 0.06f}}, {0.3f, {0, -0.12f}}, {0.45f, {0, 0.03f}}, {0.62f, {0, -0.1f}}, {0.78f, {0, 0.02f}}, {0.95f, {0, 0}}});
  c.Rot("head", {{0, 0}, {0.3f, -4}, {0.62f, -3}, {0.95f, 0}});
  c.ArmR({{0, 0}, {0.15f, -6}, {0.38f, 105}, {0.9f, 98}, {1.08f, -5}, {1.2f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.3f, {1.04f, 0.96f}}, {0.45f, {0.98f, 1.02f}}, {0.62f, {1.03f, 0.97f}}, {0.9f, {1, 1}}});
}

void No(const Rig& r) {
  Clip c(r, "no", 1.6f, kLoop);
  c.Face(0, "open", "frown", "worried").Eyes({{0.1f, "shut"}, {0.7f, "open"}}).Blink(1.3f);
  // The shaking is over at 0.7 s of a 1.6 s loop, which leaves a pause before the next round. The
  // eyes are shut for just the shaking part, and the blink at 1.3 s falls in the pause.
  c.Move("head", {{0, {0, 0}}, {0.1f, {0.1f, 0}}, {0.25f, {-0.1f, 0}}, {0.4f, {0.1f, 0}}, {0.55f, {-0.1f, 0}}, {0.7f, {0, 0}}});
  c.Rot("head", {{0, 0}, {0.1f, -6}, {0.25f, 6}, {0.4f, -6}, {0.55f, 6}, {0.7f, 0}});
  c.Arms({{0, -6}, {0.8f, -10}});
  c.Scale("torso", {{0, {1, 0.98f}}, {0.8f, {1.01f, 0.97f}}});
}

void Laugh(const Rig& r) {
  Clip c(r, "laugh", 1.6f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.1f, "happy"}, {1.45f, "open"}}).Mouth({{0.1f, "laugh"}, {1.4f, "grin"}});
  c.Rot("head", {{0, 0}, {0.1f, -3}, {0.25f, 9}, {0.45f, 6}, {0.65f, 9}, {0.85f, 6}, {1.05f, 9}, {1.3f, 5}, {1.48f, -1.5f}, {1.6f, 0}});
  Vk bounce{{0, {0, 0}}, {0.1f, {0, -0.04f}}};
  // Makes six bounces, with tops at 0.2, 0.4 and so on to 1.2 s and a low point 0.1 s after each.
  // The limit of 1.3 lies midway between two steps, so rounding in the repeated addition can't add
  // or lose a bounce. The last low point, at 1.3 s, comes before the closing key at 1.5 s.
  for (float t = 0.2f; t < 1.3f; t += 0.2f) {
    bounce.push_back({t, {0, 0.09f}});
    bounce.push_back({t + 0.1f, {0, -0.02f}});
  }
  bounce.push_back({1.5f, {0, 0}});
  c.Move("torso", bounce);
  c.Move("head", {{0, {0, 0}}, {0.25f, {0, 0.06f}}, {1.3f, {0, 0.05f}}, {1.6f, {0, 0}}});
  c.Arms({{0, 0}, {0.15f, -48}, {0.4f, -42}, {0.6f, -48}, {0.8f, -42}, {1.0f, -48}, {1.3f, -40}, {1.6f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.1f, {1.05f, 0.95f}}, {0.25f, {0.97f, 1.04f}}, {1.3f, {1, 1.02f}}, {1.6f, {1, 1}}});
}

void Surprise(const Rig& r) {
  Clip c(r, "surprise", 1.0f, kOnce);
  // The eyes close for 0.08 s before they go wide, and mouth and brows change at that same 0.14 s.
  c.Face(0, "open", "smile").Eyes({{0.06f, "shut"}, {0.14f, "wide"}}).Mouth({{0.14f, "wow"}}).Brows({{0.14f, "up"}});
  c.Hop(0, 0.35f, 0.3f, 0.8f);
  // The arms stop at 45 rather than at rest because SurpriseIdle starts its arms at 45. The wide
  // eyes and raised brows carry over in the same way.
  c.Arms({{0, 0}, {0.1f, -10}, {0.3f, 75}, {0.7f, 55}, {1.0f, 45}});
  c.Rot("head", {{0, 0}, {0.1f, 2}, {0.3f, -5}, {0.6f, 2}, {1.0f, 0}});
}

void SurpriseIdle(const Rig& r) {
  Clip c(r, "surprise_idle", 2.0f, kLoop);
  // The blink is told "wide" because that is the eye look of this clip, unlike the open eyes in
  // Idle.
  c.Face(0, "wide", "o", "up").Blink(1.4f, "wide").Breathe(2, 0.035f);
  c.Arms({{0, 45}, {1.0f, 50}});
  c.Rot("body", {{0, 0}, {0.5f, 1.5f}, {1.0f, 0}, {1.5f, -1.5f}});
  c.Rot("head", {{0, 0}, {0.5f, -2}, {1.0f, 0}, {1.5f, 2}});
  c.Mouth({{1.0f, "wow"}, {1.5f, "o"}});
}

void Cover(const Rig& r) {
  Clip c(r, "cover", 1.2f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.12f, "shut"}}).Mouth({{0.12f, "wavy"}}).Brows({{0.12f, "worried"}});
  // This clip ends in its pose instead of returning to rest: body squashed, head down by 0.31 and
  // arms at -178.
  c.Scale("body", {{0, {1, 1}}, {0.1f, {0.96f, 1.05f}}, {0.3f, {1.08f, 0.9f}}, {0.45f, {1.04f, 0.93f}}, {1.2f, {1.05f, 0.92f}}});
  c.Move("head", {{0, {0, 0}}, {0.1f, {0, 0.05f}}, {0.32f, {0, -0.34f}}, {0.45f, {0, -0.3f}}, {1.2f, {0, -0.31f}}});
  c.Arms({{0, 0}, {0.1f, 10}, {0.34f, -185}, {0.46f, -176}, {1.2f, -178}});
  // The trembling waits until 0.55 s, after body, head and arms have settled at about 0.45 s, and
  // lasts to the end.
  c.Shiver("torso", 0.55f, 1.2f, {0.02f, 0});
  c.Ears({{0, 0}, {0.35f, 0.8f}, {1.2f, 0.8f}});
}

void Hit(const Rig& r) {
  Clip c(r, "hit", 0.8f, kOnce);
  c.Face(0, "squint", "o").Eyes({{0.55f, "open"}}).Mouth({{0.55f, "frown"}}).Brows({{0.05f, "worried"}, {0.7f, ""}});
  // The blow lands at 0.06 s, where head, body and arms all have their furthest keys. The squint
  // is there from time 0, so the face reacts first.
  c.Rot("head", {{0, 0}, {0.06f, -13}, {0.3f, 5}, {0.5f, -1.5f}, {0.8f, 0}});
  c.Move("head", {{0, {0, 0}}, {0.06f, {0.14f, 0.04f}}, {0.3f, {-0.03f, 0}}, {0.55f, {0, 0}}});
  c.Scale("body", {{0, {1, 1}}, {0.06f, {1.12f, 0.87f}}, {0.22f, {0.96f, 1.05f}}, {0.4f, {1.01f, 0.99f}}, {0.8f, {1, 1}}});
  // The linear curve keeps the stars circling at a steady 300 degrees a second.
  c.Effect("fx_stars", 0.04f, 0.7f, 0.08f).Rot("stars", {{0, 0, KeyCurve::Linear()}, {0.8f, -240}});
  c.Arms({{0, 0}, {0.06f, 30}, {0.35f, -5}, {0.8f, 0}});
}

void Dodge(const Rig& r) {
  Clip c(r, "dodge", 0.9f, kOnce);
  c.Face(0, "wide", "o", "up").Eyes({{0.55f, "happy"}, {0.85f, "open"}}).Mouth({{0.5f, "grin"}}).Brows({{0.5f, ""}});
  // A small shift of 0.08 the other way comes first, then the leap to -0.7. The body stays out
  // there until 0.5 s, passes its place by 0.06 and stops at 0. The tilt below follows the same
  // times.
  c.Move("body", {{0, {0, 0}}, {0.1f, {0.08f, 0}}, {0.26f, {-0.7f, 0}}, {0.5f, {-0.68f, 0}}, {0.72f, {0.06f, 0}}, {0.9f, {0, 0}}});
  c.Rot("body", {{0, 0}, {0.1f, -3}, {0.26f, 14}, {0.5f, 12}, {0.72f, -4}, {0.9f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.1f, {1.05f, 0.95f}}, {0.26f, {0.94f, 1.06f}}, {0.5f, {1, 1}}});
  c.Arms({{0, 0}, {0.26f, 50}, {0.6f, 30}, {0.9f, 0}});
}

void Scare(const Rig& r) {
  Clip c(r, "scare", 1.2f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.1f, "wide"}}).Mouth({{0.1f, "wow"}, {0.75f, "wavy"}}).Brows({{0.1f, "worried"}});
  // Hop's result sets when the shiver starts, 0.1 s later, so the shiver follows if the hop is
  // retimed.
  const float land = c.Hop(0, 0.5f, 0.36f, 1.1f);
  c.Arms({{0, 0}, {0.12f, -10}, {0.3f, 150}, {0.6f, 140}, {0.85f, -30}, {1.2f, -35}});
  c.Shiver("torso", land + 0.1f, 1.2f, {0.025f, 0});
  c.Effect("fx_sweat", 0.25f, 1.2f);
}

void Angry(const Rig& r) {
  Clip c(r, "angry", 1.2f, kOnce);
  c.Face(0, "open", "smile").Brows({{0.1f, "angry"}}).Mouth({{0.25f, "teeth"}}).Blink(0.12f);
  // Stretched at 0.15 s and squashed at 0.3 s, in time with the small jump below, which is back at
  // height 0 at 0.3 s.
  c.Scale("body", {{0, {1, 1}}, {0.15f, {0.95f, 1.07f}}, {0.3f, {1.13f, 0.87f}}, {0.45f, {0.97f, 1.03f}}, {0.62f, {1, 1}}});
  c.Move("body", {{0, {0, 0}}, {0.15f, {0, 0.12f}}, {0.3f, {0, 0}}});
  // The colour holds plain until 0.25 s and is full at 0.45 s, together with the flush. Both stay,
  // and with the arms at 34 they match the first frame of AngryIdle.
  c.Tint({{0, kPlain}, {0.25f, kPlain}, {0.45f, kAngry}});
  c.Alpha("flush", {{0, 0}, {0.25f, 0}, {0.45f, 1}});
  c.Arms({{0, 0}, {0.15f, -8}, {0.32f, 38}, {0.5f, 32}, {1.2f, 34}});
  c.Rot("head", {{0, 0}, {0.15f, 3}, {0.32f, -3}, {0.5f, 0}});
  c.Move("head", {{0, {0, 0}}, {0.32f, {0, -0.06f}}, {0.6f, {0, -0.03f}}});
  c.Effect("fx_steam", 0.35f, 1.2f, 0.1f).Scale("fx", {{0.35f, {0.4f, 0.4f}}, {0.55f, {1.15f, 1.15f}}, {0.7f, {1, 1}}});
}

void AngryIdle(const Rig& r) {
  Clip c(r, "angry_idle", 2.0f, kLoop);
  c.Face(0, "open", "frown", "angry").Mouth({{0.9f, "teeth"}, {1.4f, "frown"}}).Blink(1.7f);
  c.Tint({{0, kAngry}});
  c.Alpha("flush", {{0, 1}, {1.0f, 0.8f}});
  c.Arms({{0, 34}, {1.0f, 38}});
  // The torso swells until 1.0 s and drops below its normal size at 1.3 s, while the steam comes
  // out between 0.95 and 1.1 s, like a breath let go.
  c.Scale("torso", {{0, {1, 1}}, {0.8f, {1.02f, 1.03f}}, {1.0f, {1.04f, 1.06f}}, {1.3f, {0.99f, 0.98f}}});
  // Two taps of the foot, at 0.2 and 0.55 s, and then the leg is still for the rest of the loop.
  c.Rot("leg_r", {{0, 0}, {0.2f, 10}, {0.35f, 0}, {0.55f, 10}, {0.7f, 0}});
  c.Alpha("fx_steam", {{0, 0}, {0.95f, 0}, {1.1f, 1}, {1.6f, 1}, {1.9f, 0}});
  // The steam rises until 1.9 s, when its alpha reaches 0, and the bone goes back down in the next
  // 0.05 s unseen.
  c.Move("fx", {{0, {0, 0}}, {0.95f, {0, 0}}, {1.9f, {0, 0.3f}}, {1.95f, {0, 0}}});
  c.Rot("head", {{0, 0}, {1.0f, -2}, {1.2f, 2}});
}
}  // namespace CharacterRig::Moves
