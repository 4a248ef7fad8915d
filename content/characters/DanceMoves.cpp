// Being cute and the five dances.

#include "content/characters/CharacterClip.h"
#include "content/characters/CharacterMoves.h"

namespace CharacterRig::Moves {
// ---- Cute and dances ------------------------------------------------------------------------------

void Cute(const Rig& r) {
  Clip c(r, "cute", 1.6f, kOnce);
  // The eyes turn happy only between 0.3 and 1.4 s, so the clip ends on the open eyes it began
  // with. Body, head, arms and cheeks likewise come back to 0 or 1 at 1.6 s.
  c.Face(0, "open", "smile").Eyes({{0.3f, "happy"}, {1.4f, "open"}});
  // A small dip to -3 comes before the tilt to 15, and the tilt then settles at 12. The way back
  // passes 0 by 2 degrees before it stops.
  c.Rot("head", {{0, 0}, {0.12f, -3}, {0.38f, 15}, {0.5f, 12}, {1.2f, 12}, {1.45f, -2}, {1.6f, 0}});
  c.Arms({{0, 0}, {0.12f, 8}, {0.38f, -62}, {0.5f, -56}, {1.25f, -58}, {1.6f, 0}});
  c.Rot("body", {{0, 0}, {0.38f, -4}, {0.8f, -2}, {1.2f, -4}, {1.6f, 0}});
  c.Scale("body", {{0, {1, 1}}, {0.12f, {0.97f, 1.03f}}, {0.38f, {1.05f, 0.95f}}, {0.55f, {0.99f, 1.01f}}, {1.6f, {1, 1}}});
  c.Scale("cheeks", {{0, {1, 1}}, {0.4f, {1.3f, 1.3f}}, {1.3f, {1.3f, 1.3f}}, {1.6f, {1, 1}}});
  // The fx bone rises over the same 0.3 to 1.5 s that Effect is given, so retiming one means
  // retiming the other.
  c.Effect("fx_hearts", 0.3f, 1.5f).Move("fx", {{0.3f, {0, -0.2f}}, {1.5f, {0, 0.35f}}});
  c.Scale("fx", {{0.3f, {0.4f, 0.4f}}, {0.55f, {1.12f, 1.12f}}, {0.7f, {1, 1}}});
}

void Cute2(const Rig& r) {
  Clip c(r, "cute2", 1.6f, kOnce);
  c.Face(0, "open", "smile").Eyes({{0.2f, "heart"}, {1.4f, "open"}}).Mouth({{0.2f, "grin"}, {1.4f, "smile"}});
  c.Hop(0, 0.3f, 0.34f, 0.8f);
  c.Arms({{0, 0}, {0.12f, 10}, {0.35f, -150}, {1.2f, -150}, {1.6f, 0}});
  // The head rocks 8 degrees to either side every 0.25 s, all within the time the arms are held up
  // at -150.
  c.Rot("head", {{0, 0}, {0.35f, -8}, {0.6f, 8}, {0.85f, -8}, {1.1f, 8}, {1.4f, -1}, {1.6f, 0}});
  c.Scale("cheeks", {{0, {1, 1}}, {0.35f, {1.3f, 1.3f}}, {1.3f, {1.3f, 1.3f}}, {1.6f, {1, 1}}});
  c.Effect("fx_hearts", 0.35f, 1.5f).Move("fx", {{0.35f, {0, -0.2f}}, {1.5f, {0, 0.3f}}});
}

void CuteIdle(const Rig& r) {
  Clip c(r, "cute_idle", 3.2f, kLoop);
  c.Face(0, "happy", "smile").Eyes({{1.2f, "open"}, {2.2f, "shut"}, {2.32f, "open"}, {2.8f, "happy"}}).Breathe(2);
  c.Rot("head", {{0, 9}, {1.6f, -9}});
  c.Rot("body", {{0, -2}, {1.6f, 2}});
  c.Arms({{0, -56}, {1.6f, -60}});
  c.Scale("cheeks", {{0, {1.2f, 1.2f}}, {1.6f, {1.28f, 1.28f}}});
  // The hearts reach alpha 0 at 2.6 s, and only then does fx drop from 0.3 back to -0.1. A longer
  // fade would show that jump.
  c.Alpha("fx_hearts", {{0, 0}, {0.6f, 0.95f}, {2.0f, 0.95f}, {2.6f, 0}});
  c.Move("fx", {{0, {0, -0.1f}}, {2.6f, {0, 0.3f}}, {2.7f, {0, -0.1f}}});
}

void Dance(const Rig& r, const char* name, int style) {
  // The loop is four beats of 0.5 s. Keys set before the switch are shared by all styles; a style
  // number outside 1 to 5 gets those alone.
  Clip c(r, name, 2.0f, kLoop);
  c.Face(0, "happy", "grin").Alpha("fx_notes", {{0, 1}});
  c.Move("fx", {{0, {-0.2f, 0}}, {1.0f, {0.2f, 0.15f}}});
  c.Rot("fx", {{0, -8}, {1.0f, 8}});
  switch (style) {
    case 1:  // a sway with arms up in turn
      c.Rot("body", {{0, 0}, {0.5f, -8}, {1.0f, 0}, {1.5f, 8}});
      // Height is 0 on every half second and 0.12 between. The scale keys below use the same
      // times, wide on the ground and tall in the air.
      c.Move("body", {{0, {0, 0}}, {0.25f, {-0.08f, 0.12f}}, {0.5f, {-0.15f, 0}}, {0.75f, {-0.08f, 0.12f}}, {1.0f, {0, 0}},
                      {1.25f, {0.08f, 0.12f}}, {1.5f, {0.15f, 0}}, {1.75f, {0.08f, 0.12f}}});
      c.Scale("body", {{0, {1.06f, 0.94f}}, {0.25f, {0.97f, 1.04f}}, {0.5f, {1.06f, 0.94f}}, {0.75f, {0.97f, 1.04f}},
                       {1.0f, {1.06f, 0.94f}}, {1.25f, {0.97f, 1.04f}}, {1.5f, {1.06f, 0.94f}}, {1.75f, {0.97f, 1.04f}}});
      c.ArmL({{0, 30}, {0.5f, 155}, {1.0f, 30}});
      c.ArmR({{0, 30}, {1.0f, 30}, {1.5f, 155}});
      // The head leans 7 degrees against the body's 8, which keeps the face nearly upright during
      // the sway.
      c.Rot("head", {{0, 0}, {0.5f, 7}, {1.0f, 0}, {1.5f, -7}});
      c.Mouth({{1.0f, "laugh"}, {1.5f, "grin"}});
      break;
    case 2: {  // hopping on the beat, arms pumping
      Vk hop, squash;
      Fk arms, head;
      // Four beats start at 0, 0.5, 1.0 and 1.5 s. The largest offset, 0.42, stays below the beat
      // length, so key times keep rising from one pass to the next and the last, 1.92, fits the
      // loop.
      for (int i = 0; i < 4; ++i) {
        const float t = 0.5f * static_cast<float>(i);
        hop.push_back({t, {0, 0}, kRise});
        hop.push_back({t + 0.22f, {0, 0.32f}, kFall});
        hop.push_back({t + 0.42f, {0, 0}});
        squash.push_back({t, {1.14f, 0.86f}});
        squash.push_back({t + 0.12f, {0.9f, 1.12f}});
        squash.push_back({t + 0.3f, {0.98f, 1.02f}});
        squash.push_back({t + 0.42f, {1.08f, 0.92f}});
        arms.push_back({t, 20});
        // The arms peak at the same 0.22 s offset as the hop, so both need the same change.
        arms.push_back({t + 0.22f, 115});
        head.push_back({t, i % 2 ? 5.0f : -5.0f});
      }
      c.Move("body", hop).Scale("body", squash).Arms(arms).Rot("head", head);
      c.Eyes({{0.5f, "open"}, {1.0f, "happy"}, {1.5f, "open"}}).Mouth({{0.5f, "laugh"}, {1.0f, "grin"}, {1.5f, "laugh"}});
      break;
    }
    case 3:  // the twist
      c.Rot("body", {{0, 0}, {0.25f, 12}, {0.75f, -12}, {1.25f, 12}, {1.75f, -12}});
      c.Rot("head", {{0, 0}, {0.25f, -8}, {0.75f, 8}, {1.25f, -8}, {1.75f, 8}});
      // The two arms always add up to 140 degrees, 70 and 70 or 40 and 100, so one drops as the
      // other lifts.
      c.ArmL({{0, 70}, {0.25f, 40}, {0.75f, 100}, {1.25f, 40}, {1.75f, 100}});
      c.ArmR({{0, 70}, {0.25f, 100}, {0.75f, 40}, {1.25f, 100}, {1.75f, 40}});
      // The dips at 0.5 and 1.5 s fall midway between the twist's extremes at 0.25, 0.75, 1.25 and
      // 1.75 s, as the body passes through the centre.
      c.Scale("body", {{0, {1, 1}}, {0.5f, {1.06f, 0.9f}}, {1.0f, {1, 1}}, {1.5f, {1.06f, 0.9f}}});
      c.Move("body", {{0, {0, 0}}, {0.5f, {0, -0.08f}}, {1.0f, {0, 0}}, {1.5f, {0, -0.08f}}});
      c.Rot("leg_l", {{0, 0}, {0.25f, -12}, {0.75f, 12}, {1.25f, -12}, {1.75f, 12}});
      c.Rot("leg_r", {{0, 0}, {0.25f, -12}, {0.75f, 12}, {1.25f, -12}, {1.75f, 12}});
      c.Mouth({{0.5f, "laugh"}, {1.0f, "grin"}, {1.5f, "laugh"}});
      break;
    case 4:  // pointing up and down, hips swaying
      c.ArmR({{0, 20}, {0.2f, 168}, {0.5f, 165}, {0.7f, 20}, {1.0f, 10}, {2.0f, 20}});
      // These are the right arm's keys one second later: up at 1.2 s where the right arm is up at
      // 0.2 s.
      c.ArmL({{0, 10}, {1.0f, 20}, {1.2f, 168}, {1.5f, 165}, {1.7f, 20}});
      c.Move("body", {{0, {0, 0}}, {0.5f, {0.14f, 0}}, {1.0f, {0, 0}}, {1.5f, {-0.14f, 0}}});
      c.Rot("body", {{0, 0}, {0.5f, -6}, {1.0f, 0}, {1.5f, 6}});
      c.Rot("head", {{0, 0}, {0.35f, -9}, {0.8f, 0}, {1.35f, 9}, {1.8f, 0}});
      c.Scale("body", {{0, {1, 1}}, {0.25f, {1.05f, 0.95f}}, {0.5f, {1, 1}}, {0.75f, {1.05f, 0.95f}}, {1.0f, {1, 1}},
                       {1.25f, {1.05f, 0.95f}}, {1.5f, {1, 1}}, {1.75f, {1.05f, 0.95f}}});
      // The eyes are keyed one by one because they wink at different times, each while the
      // opposite arm points up.
      c.Show("eye_l", {{0.3f, "shut"}, {0.6f, "happy"}});
      c.Show("eye_r", {{1.3f, "shut"}, {1.6f, "happy"}});
      break;
    case 5: {  // a jump with a turn, then a wave overhead
      c.Move("body", {{0, {0, 0}}, {0.15f, {0, -0.02f}}, {0.25f, {0, 0}, kRise}, {0.55f, {0, 0.55f}, kFall}, {0.85f, {0, 0}},
                      {1.25f, {-0.12f, 0.05f}}, {1.6f, {0.12f, 0.05f}}, {2.0f, {0, 0}}});
      // The turn is faked with the x scale: it shrinks to 0.02, reaches -1 (a mirror image) at the
      // top of the jump at 0.55 s, and is positive again by 0.82 s, just before the landing at
      // 0.85 s. The linear curves carry it evenly into and out of the thin moments.
      c.Scale("body", {{0, {1, 1}}, {0.15f, {1.14f, 0.85f}}, {0.25f, {0.9f, 1.14f}}, {0.4f, {0.02f, 1.05f}, KeyCurve::Linear()},
                       {0.55f, {-1, 1.04f}}, {0.7f, {-0.02f, 1.04f}, KeyCurve::Linear()}, {0.82f, {0.94f, 1.08f}},
                       {0.92f, {1.13f, 0.86f}}, {1.05f, {0.97f, 1.04f}}, {1.2f, {1, 1}}});
      c.Arms({{0, 20}, {0.15f, 0}, {0.3f, 150}, {0.85f, 150}, {1.05f, 140}, {1.25f, 165}, {1.45f, 140}, {1.65f, 165}, {1.85f, 140}});
      c.Rot("head", {{0, 0}, {1.25f, 6}, {1.6f, -6}});
      c.Mouth({{0.25f, "laugh"}, {1.0f, "grin"}});
      break;
    }
    default: break;
  }
}
}  // namespace CharacterRig::Moves
