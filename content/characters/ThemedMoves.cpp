// Face reactions, the themed shows (flying, space, gold, worms) and the overlays, which key only
// their own slots and bones.

#include "content/characters/CharacterClip.h"
#include "content/characters/CharacterMoves.h"

namespace CharacterRig::Moves {
// ---- Faces -----------------------------------------------------------------------------------------

void FaceWater(const Rig& r) {
  Clip c(r, "face_water", 2.0f, kLoop);
  c.Face(0, "squint", "grin").Mouth({{0.25f, "o"}, {0.5f, "grin"}, {0.75f, "o"}, {1.0f, "laugh"}})
      .Eyes({{1.2f, "open"}, {1.6f, "shut"}, {1.72f, "happy"}, {1.9f, "squint"}});
  c.Alpha("fx_drops", {{0, 1}, {0.8f, 1}, {1.1f, 0.2f}, {1.8f, 0.2f}});
  // The shaking dies down from 10 degrees to 4 and stops at 0.9 s. The drops thin out from 0.8 s,
  // when the head is almost still.
  c.Rot("head", {{0, 0}, {0.15f, -10}, {0.3f, 10}, {0.45f, -9}, {0.6f, 8}, {0.75f, -4}, {0.9f, 0}, {1.5f, 3}});
  c.Arms({{0, 10}, {0.9f, 20}, {1.3f, 40}, {1.7f, 20}});
  c.Ears({{0, 0}, {0.2f, -0.6f}, {0.4f, 0.6f}, {0.6f, -0.5f}, {0.8f, 0.4f}, {1.0f, 0}});
  c.Scale("body", {{0, {1, 1}}, {1.0f, {1.03f, 0.97f}}, {1.2f, {0.98f, 1.02f}}, {1.5f, {1, 1}}});
}

void FaceBurned(const Rig& r) {
  Clip c(r, "face_burned", 2.0f, kLoop);
  Ak pant;
  // Eight keys 0.25 s apart fill the 2 s loop. The count is even, so the last one is "tongue" and
  // the loop starts again on "wow" without showing the same mouth twice in a row.
  for (int i = 0; i < 8; ++i) pant.push_back({0.25f * static_cast<float>(i), i % 2 ? "tongue" : "wow"});
  c.Face(0, "squint", "wow", "worried").Mouth(pant).Eyes({{0.9f, "open"}, {1.5f, "squint"}});
  c.FaceTint({{0, kHot}});
  c.Alpha("flush", {{0, 0.7f}, {0.5f, 1}, {1.0f, 0.7f}, {1.5f, 1}});
  c.Alpha("fx_steam", {{0, 0.6f}, {0.5f, 1}, {1.0f, 0.6f}, {1.5f, 1}});
  c.Alpha("fx_sweat", {{0, 1}});
  // Fanning the hot face with a raised hand.
  c.ArmR({{0, 138}, {0.2f, 165}, {0.4f, 138}, {0.6f, 165}, {0.8f, 138}, {1.0f, 165}, {1.2f, 138}, {1.4f, 165}, {1.6f, 138}, {1.8f, 165}});
  // The feet step in turn, left at 0.25 and 1.25 s, right at 0.75 and 1.75 s. The body bobs up by
  // 0.05 at all four of those times.
  c.Move("leg_l", {{0, {0, 0}}, {0.25f, {0, 0.12f}}, {0.5f, {0, 0}}, {1.0f, {0, 0}}, {1.25f, {0, 0.12f}}, {1.5f, {0, 0}}});
  c.Move("leg_r", {{0, {0, 0}}, {0.5f, {0, 0}}, {0.75f, {0, 0.12f}}, {1.0f, {0, 0}}, {1.5f, {0, 0}}, {1.75f, {0, 0.12f}}});
  c.Move("body", {{0, {0, 0}}, {0.25f, {0, 0.05f}}, {0.5f, {0, 0}}, {0.75f, {0, 0.05f}}, {1.0f, {0, 0}}, {1.25f, {0, 0.05f}}, {1.5f, {0, 0}}, {1.75f, {0, 0.05f}}});
}

void FaceLemon(const Rig& r) {
  Clip c(r, "face_lemon", 1.6f, kLoop);
  c.Face(0, "squint", "pucker", "worried");
  c.FaceTint({{0, kSour}});
  c.Scale("head", {{0, {0.92f, 1.06f}}, {0.8f, {0.89f, 1.09f}}});
  // A shudder of 4 degrees each way, with keys only 0.05 s apart from 0.65 to 0.8 s. Linear curves
  // keep it sharp.
  c.Rot("head", {{0, 0}, {0.6f, 0}, {0.65f, -4, KeyCurve::Linear()}, {0.7f, 4, KeyCurve::Linear()}, {0.75f, -4, KeyCurve::Linear()},
                 {0.8f, 4, KeyCurve::Linear()}, {0.85f, 0}});
  c.Scale("torso", {{0, {0.98f, 0.97f}}, {0.8f, {0.97f, 0.96f}}});
  c.Arms({{0, -20}, {0.8f, -30}});
  c.Ears({{0, -0.4f}, {0.8f, -0.5f}});
  c.Scale("cheeks", {{0, {0.8f, 0.8f}}});
}

// ---- Themed: flying, space, glitter, worms ---------------------------------------------------------

void Fly(const Rig& r) {
  {
    Clip c(r, "fly_idle", 2.0f, kLoop);
    c.Face(0, "open", "grin").Blink(1.3f).Mouth({{0.9f, "laugh"}, {1.3f, "grin"}});
    c.Rot("body", {{0, -5}, {1.0f, 5}});
    c.Move("body", {{0, {0, 0}}, {0.5f, {0, 0.08f}}, {1.0f, {0, 0}}, {1.5f, {0, 0.08f}}});
    // The arms trade places, 82 and 70 then 70 and 82, so they seem to balance with the rocking
    // body.
    c.ArmL({{0, 82}, {1.0f, 70}});
    c.ArmR({{0, 70}, {1.0f, 82}});
    c.Rot("head", {{0, 3}, {1.0f, -3}});
    // Ears flap like wings (the elephant's most of all) and stream back.
    c.Ears({{0, -0.9f}, {0.5f, 0.5f}, {1.0f, -0.9f}, {1.5f, 0.5f}});
  }
  {
    Clip c(r, "fly_surprise", 1.0f, kOnce);
    c.Face(0, "open", "grin").Eyes({{0.06f, "shut"}, {0.14f, "wide"}}).Mouth({{0.14f, "wow"}}).Brows({{0.14f, "up"}});
    // Ends 0.08 above the ground position, and the arms end at 85 instead of 0, because the
    // character is still in the air.
    c.Move("body", {{0, {0, 0}}, {0.1f, {0, -0.08f}}, {0.3f, {0, 0.3f}}, {0.55f, {0, 0.05f}}, {0.8f, {0, 0.1f}}, {1.0f, {0, 0.08f}}});
    c.Scale("body", {{0, {1, 1}}, {0.1f, {1.1f, 0.9f}}, {0.3f, {0.92f, 1.1f}}, {0.5f, {1.02f, 0.98f}}, {0.7f, {1, 1}}});
    c.Arms({{0, 76}, {0.1f, 60}, {0.3f, 120}, {0.6f, 95}, {1.0f, 85}});
    c.Rot("head", {{0, 0}, {0.1f, 3}, {0.3f, -6}, {0.6f, 2}, {1.0f, 0}});
  }
  {
    // The plane drops away: a cartoon hang in the air (flailing, a look down, a gulp), then the fall
    // out of the bottom of the screen, where it stays until it is put back in the tub.
    Clip c(r, "fly_fall", 3.2f, kOnce);
    c.Face(0, "wide", "wow", "worried").Mouth({{0.8f, "o"}, {1.0f, "wow"}, {1.5f, "o"}}).Eyes({{1.2f, "shut"}, {1.32f, "wide"}});
    c.Rot("body", {{0, 0}, {0.15f, -6}, {0.5f, 24}, {0.9f, -20}, {1.3f, 6}, {1.8f, 0}, {2.4f, 30}, {3.2f, 60}});
    // The body hangs around its place until 1.8 s, where kFall takes over for the long drop to -14
    // at 3.0 s. The second key at -14 holds it there to the end of the clip.
    c.Move("body", {{0, {0, 0}}, {0.15f, {0, 0.15f}}, {1.5f, {0, -0.1f}}, {1.8f, {0, 0.25f}, kFall}, {3.0f, {0, -14}}, {3.2f, {0, -14}}});
    Fk flail{{0, 60}};
    // Swings every 0.15 s between 165 on odd steps and 60 on even ones; the tenth lands at 1.5 s.
    // The key after the loop throws the arm up to 170 at 1.8 s, as the drop begins.
    for (int i = 1; i <= 10; ++i) flail.push_back({0.15f * static_cast<float>(i), i % 2 ? 165.0f : 60.0f});
    flail.push_back({1.8f, 170});
    c.ArmL(flail);
    Fk other = flail;
    // Swaps high and low so that the second arm is up while the first is down. This also turns the
    // final 170 into 60, so that key is set back afterwards and both arms go up together for the
    // drop.
    for (auto& k : other) k.v = k.v > 100 ? 60.0f : 165.0f;
    other.back().v = 170;
    c.ArmR(other);
    c.Ears({{0, 0}, {0.3f, -1}, {1.8f, -1}, {2.0f, 1}});
    c.Scale("body", {{0, {1, 1}}, {0.15f, {1.06f, 0.94f}}, {0.4f, {0.94f, 1.08f}}, {1.6f, {0.96f, 1.05f}}, {1.8f, {1.08f, 0.92f}}, {2.2f, {0.9f, 1.12f}}});
  }
}

void Space(const Rig& r) {
  {
    Clip c(r, "space_idle", 3.0f, kLoop);
    c.Face(0, "open", "smile").Blink(1.1f).Blink(2.6f).Mouth({{1.4f, "grin"}, {2.2f, "smile"}}).Breathe(1, 0.02f);
    // Rises 0.25 by the middle of the loop, at the same 1.5 s where tilt, arms, legs and head
    // reach their other ends.
    c.Move("body", {{0, {0, 0}}, {1.5f, {0, 0.25f}}});
    c.Rot("body", {{0, -6}, {1.5f, 6}});
    c.ArmL({{0, 50}, {1.5f, 70}});
    c.ArmR({{0, 64}, {1.5f, 46}});
    c.Rot("leg_l", {{0, -8}, {1.5f, 6}});
    c.Rot("leg_r", {{0, 6}, {1.5f, -8}});
    c.Rot("head", {{0, 3}, {1.5f, -3}});
    c.Ears({{0, -0.35f}, {1.5f, -0.55f}});
  }
  {
    Clip c(r, "space_surprise", 1.0f, kOnce);
    c.Face(0, "open", "smile").Eyes({{0.06f, "shut"}, {0.14f, "wide"}}).Mouth({{0.14f, "wow"}}).Brows({{0.14f, "up"}});
    // The body finishes 0.25 up instead of settling back to 0, as it would with weight.
    c.Move("body", {{0, {0, 0}}, {0.1f, {0, -0.06f}}, {0.4f, {0, 0.35f}}, {1.0f, {0, 0.25f}}});
    c.Rot("body", {{0, 0}, {0.1f, 4}, {0.4f, -10}, {0.7f, -6}, {1.0f, -7}});
    c.Scale("body", {{0, {1, 1}}, {0.1f, {1.08f, 0.92f}}, {0.35f, {0.93f, 1.08f}}, {0.6f, {1.01f, 0.99f}}, {0.8f, {1, 1}}});
    c.Arms({{0, 55}, {0.1f, 40}, {0.4f, 130}, {0.7f, 110}, {1.0f, 115}});
    c.Ears({{0, -0.4f}, {0.4f, -0.9f}, {1.0f, -0.7f}});
  }
  {
    Clip c(r, "space_dizzy", 1.6f, kLoop);
    c.Face(0, "dizzy", "wavy");
    // A slow somersault about the middle of the body, floating a little off the ground.
    Fk spin;
    Vk about;
    const Vector2 middle{0, 2.0f};
    // Steps of 15 degrees, 24 in all. The <= adds a key at exactly 1.6 s and 360 degrees, so the
    // turn is complete when the loop starts over.
    for (int i = 0; i <= 24; ++i) {
      const float t = 1.6f * static_cast<float>(i) / 24, a = 360.0f * static_cast<float>(i) / 24;
      const float rad = a * kDeg2Rad;
      // Where the middle of the body would end up if the bone only turned about its own origin.
      // Moving the body by middle - turned brings it back. At 180 degrees turned is (0, -2), so
      // the body moves up by 4, plus 0.3 of floating height.
      const Vector2 turned{-middle.y * std::sin(rad), middle.y * std::cos(rad)};
      spin.push_back({t, a, KeyCurve::Linear()});
      // Linear in both lists, because easing at every 15 degrees would make the spin stutter, and
      // different curves would let the middle drift.
      about.push_back({t, middle - turned + Vector2{0, 0.3f}, KeyCurve::Linear()});
    }
    c.Rot("body", spin).Move("body", about);
    // The stars make one full turn the opposite way to the body, so they too join up at the end of
    // the loop.
    c.Alpha("fx_stars", {{0, 1}}).Rot("stars", {{0, 0, KeyCurve::Linear()}, {1.6f, -360, KeyCurve::Linear()}});
    c.Arms({{0, 60}, {0.8f, 80}});
    c.Rot("leg_l", {{0, -12}, {0.8f, 8}});
    c.Rot("leg_r", {{0, 12}, {0.8f, -8}});
    c.Ears({{0, -0.5f}, {0.8f, -0.8f}});
  }
}

void Gold(const Rig& r) {
  Clip c(r, "gold", 2.0f, kLoop);
  c.Face(0, "happy", "grin").Eyes({{0.9f, "open"}, {1.5f, "shut"}, {1.62f, "open"}, {1.8f, "happy"}});
  // The gold layers stay fully visible for the whole loop; only the sparkles below pulse, twice
  // per loop between 0.45 and 1.
  c.Alpha("gold_head", {{0, 1}}).Alpha("gold_body", {{0, 1}}).Alpha("gold_arm_l", {{0, 1}}).Alpha("gold_arm_r", {{0, 1}});
  c.Alpha("fx_sparkles", {{0, 0.45f}, {0.5f, 1}, {1.0f, 0.45f}, {1.5f, 1}});
  c.Scale("torso", {{0, {1.03f, 1.03f}}, {1.0f, {1.05f, 1.05f}}});
  c.Arms({{0, 36}, {1.0f, 40}});
  c.Rot("head", {{0, 4}, {1.0f, 7}});
  c.Rot("body", {{0, -2}, {1.0f, 2}});
}

void IdleWorms(const Rig& r) {
  Clip c(r, "idle_worms", 1.6f, kLoop);
  c.Face(0, "happy", "laugh").Mouth({{0.4f, "grin"}, {0.8f, "laugh"}, {1.2f, "grin"}});
  c.Rot("body", {{0, 0}, {0.2f, 6}, {0.4f, -6}, {0.6f, 6}, {0.8f, 0}, {1.0f, -6}, {1.2f, 6}, {1.4f, -6}});
  c.Move("torso", {{0, {0, 0}}, {0.1f, {0, 0.05f}}, {0.2f, {0, 0}}, {0.3f, {0, 0.05f}}, {0.4f, {0, 0}}, {0.9f, {0, 0}}, {1.0f, {0, 0.05f}}, {1.1f, {0, 0}}});
  // The left leg lifts at 0.2 and 1.0 s and the right at 0.6 and 1.4 s. The arms reach 90 at those
  // same four times.
  c.Move("leg_l", {{0, {0, 0}}, {0.2f, {0, 0.12f}}, {0.4f, {0, 0}}, {0.8f, {0, 0}}, {1.0f, {0, 0.12f}}, {1.2f, {0, 0}}});
  c.Move("leg_r", {{0, {0, 0}}, {0.4f, {0, 0}}, {0.6f, {0, 0.12f}}, {0.8f, {0, 0}}, {1.2f, {0, 0}}, {1.4f, {0, 0.12f}}});
  c.Arms({{0, 30}, {0.2f, 90}, {0.4f, 30}, {0.6f, 90}, {0.8f, 30}, {1.0f, 90}, {1.2f, 30}, {1.4f, 90}});
  c.Rot("head", {{0, -4}, {0.4f, 4}, {0.8f, -4}, {1.2f, 4}});
}

// ---- Overlays: these key only their own slots and bones ---------------------------------------------

void Overlays(const Rig& r) {
  {
    // Short, so that a fade queued after it (the first wash) starts at once.
    Clip c(r, "mud", 0.5f, kLoop);
    c.Alpha("mud_body", {{0, 1}}).Alpha("mud_head", {{0, 1}}).Alpha("mud_leg_l", {{0, 1}}).Alpha("mud_leg_r", {{0, 1}});
  }
  {
    Clip c(r, "ice", 2.0f, kLoop);
    c.Alpha("ice_body", {{0, 1}}).Alpha("ice_head", {{0, 1}});
    // One short flash per loop: it grows from 0.8 s, peaks at 1.0 s and is gone by 1.25 s.
    c.Alpha("ice_glint", {{0, 0}, {0.8f, 0}, {1.0f, 1}, {1.25f, 0}});
  }
  {
    Clip c(r, "slime", 2.0f, kLoop);
    c.Alpha("slime_body", {{0, 1}}).Alpha("slime_head", {{0, 1}});
    c.Alpha("slime_drip", {{0, 1}, {1.3f, 1}, {1.55f, 0}, {1.75f, 0}, {1.95f, 1}});
    c.Scale("slime_drip", {{0, {0.6f, 0.4f}}, {1.2f, {1, 1.25f}}, {1.3f, {0.8f, 0.9f}}, {1.6f, {0.7f, 0.7f}}, {1.75f, {0.6f, 0.4f}}});
    // The drop falls until 1.6 s and jumps back up by 1.7 s. Its alpha is 0 from 1.55 to 1.75 s,
    // which hides the return, so these times depend on the alpha keys above.
    c.Move("slime_drip", {{0, {0, 0}}, {1.2f, {0, -0.05f}}, {1.6f, {0, -0.7f}}, {1.7f, {0, 0}}});
  }
  {
    Clip c(r, "scubaglasses", 1.0f, kLoop);
    c.Alpha("glasses", {{0, 1}});
  }
  // The balloon grows a size with every breath and stays until the track is cleared.
  const float sizes[] = {0, 0.5f, 0.75f, 1.0f, 1.25f};
  for (int n = 1; n <= 4; ++n) {
    Clip c(r, "bubble" + std::to_string(n), 0.9f, kOnce);
    // Each clip starts at the size the one before it ended on: bubble2 goes from 0.5 to 0.75. They
    // look continuous only when played in order from 1 to 4.
    const float from = sizes[n - 1], to = sizes[n];
    c.Alpha("puff", {{0, 0}, {0.12f, 1}, {0.6f, 1}, {0.75f, 0}});
    c.Scale("puff", {{0, {0.8f, 0.8f}}, {0.15f, {1.05f, 1.05f}}, {0.5f, {1.1f, 1.1f}}, {0.7f, {0.9f, 0.9f}}});
    // Only the first breath fades the balloon in; for the others it is already there.
    c.Alpha("balloon", {{0, n == 1 ? 0.0f : 1.0f}, {0.15f, 1}});
    // The lower limit of 0.15 matters for the first clip, where from is 0, and gives the balloon a
    // small visible size to grow from. It then swells about a tenth past its target, dips just
    // under it and ends exactly on it. For bubble4 that is 1.35 wide, then 1.21, then 1.25.
    c.Scale("balloon", {{0, {std::max(from, 0.15f), std::max(from, 0.15f)}},
                        {0.15f, {std::max(from * 0.95f, 0.15f), std::max(from * 0.92f, 0.15f)}},
                        {0.6f, {to * 1.08f, to * 1.1f}},
                        {0.75f, {to * 0.97f, to * 0.96f}},
                        {0.9f, {to, to}}});
  }
}
}  // namespace CharacterRig::Moves
