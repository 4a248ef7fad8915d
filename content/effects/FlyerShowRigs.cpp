/*
 * Builds in code the skeletons that the shows' props are made of. A builder fills a SkeletonData
 * with bones, slots holding pictures from the art headers, and key-framed animations, then wraps
 * it in an asset and often sets mix times. The result goes through Once into a static of the
 * builder, so later calls share one asset. Bones, slots, animations and events are tied together
 * by plain strings, so a renamed one must change at each use. Pieces with an entry of their own
 * also carry a short "hidden" animation. PlanetSpot is the one plain lookup, and the planets'
 * skeleton is laid out from it.
 */
#include "content/effects/FlyerShowRigs.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/effects/DanceShowArt.h"
#include "content/effects/FlyerShowArt.h"
#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "platform/skeleton/SkeletonData.h"

namespace FlyerShowRigs {
namespace {
constexpr KeyCurve kEase = KeyCurve::EaseInOut();
constexpr KeyCurve kLinear = KeyCurve::Linear();
// The first control point lies above 1, so the value runs about 5 percent past its target before
// it settles.
constexpr KeyCurve kOutBack = KeyCurve::Bezier(0.3f, 1.4f, 0.6f, 1);
// Starts slowly and is still gaining speed at the end, which suits things that leave or shrink
// away.
constexpr KeyCurve kIn = KeyCurve::Bezier(0.5f, 0, 0.9f, 0.5f);

using Made = SkeletonDataAssetPtr;
using Kit::Once;
// Places a picture relative to its bone, with one scale for both axes so that it keeps its
// proportions. Position and scale here are fixed; the animations move the bone instead.
SlotAttachment At(PicturePtr picture, float x = 0, float y = 0, float scale = 1, float rotation = 0) {
  return {.Picture = std::move(picture), .X = x, .Y = y, .Rotation = rotation, .ScaleX = scale, .ScaleY = scale};
}
// A short loop that keeps a piece hidden until its show asks for it, mixing into what comes next.
void Hidden(SkeletonData& data, const std::vector<std::string>& slots) {
  // Only the alpha is keyed, so the bones stay in their setup pose. Pieces that must also wait
  // small or flat, such as the rainbow and the equalizer, build their own "hidden" instead.
  Animation& a = data.AddAnimation("hidden");
  for (const std::string& slot : slots) a.AlphaKeys(slot, {{0, 0}});
  a.Duration = 0.1f;
}
}  // namespace

// All three clouds travel 24 units in 16 s, 1.5 units a second whatever their size, so the 8 units
// between them stay the same all the way round.
Made Clouds() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("clouds");
    data->AddBone("root");
    Animation& idle = data->AddAnimation("idle");
    // Each cloud crosses from off the right edge to off the left one and comes round again unseen.
    constexpr float kPeriod = 16, kEdge = 12;
    const float heights[] = {2.9f, -2.7f, 1.2f};
    const float scales[] = {1.1f, 1.0f, 0.7f};
    for (int k = 0; k < 3; ++k) {
      const std::string bone = "cloud" + std::to_string(k);
      data->AddBone(bone, "root", {.Y = heights[k]});
      data->AddSlot(bone, bone, At(FlyerShowArt::Cloud(), 0, 0, scales[k]));
      // The starts are spread evenly over the crossing: 12, 4 and -4 for clouds 0, 1 and 2.
      const float start = kEdge - 2 * kEdge * static_cast<float>(k) / 3;
      // The moment the cloud reaches the left edge. Cloud 1 has 16 of the 24 units to go, so it
      // gets there at 10.67 s; cloud 2 has 8 and gets there at 5.33 s.
      const float wrap = (start + kEdge) / (2 * kEdge) * kPeriod;
      std::vector<Vector2Key> keys{{0, {start, 0}, kLinear}};
      // Cloud 0 starts on the right edge, so its wrap is the full 16 s and falls on the loop's own
      // restart. It needs no jump in the middle, and the small margin keeps rounding from adding
      // one.
      if (wrap < kPeriod - 0.01f) {
        // The stepped key holds the cloud at the left edge for the last millisecond, and the next
        // key puts it at the right one. With a linear key here it would be drawn sweeping back
        // across the sky.
        keys.push_back({wrap, {-kEdge, 0}, KeyCurve::Stepped()});
        keys.push_back({wrap + 0.001f, {kEdge, 0}, kLinear});
        keys.push_back({kPeriod, {start, 0}});
      } else {
        keys.push_back({kPeriod, {-kEdge, 0}});
      }
      idle.TranslateKeys(bone, keys);
    }
    idle.Duration = kPeriod;
    return SkeletonDataAsset::Create(data);
  });
}

Made Propeller() {
  static Made asset;
  return Once(asset, [] {
    // Seen from the side: the blades swing up and down through the hub as they turn.
    auto data = std::make_shared<SkeletonData>("propeller");
    data->AddBone("root");
    // Both blades hang on this one bone, so a single scale track turns them together; the blur
    // sits on the root and keeps its size.
    data->AddBone("blades", "root");
    data->AddSlot("blur", "root", At(FlyerShowArt::PropellerBlur(), 0, 0, 0.5f, 0));
    data->AddSlot("blade_a", "blades", At(FlyerShowArt::Blade(), 0, 0, 0.5f, 0));
    data->AddSlot("blade_b", "blades", At(FlyerShowArt::Blade(), 0, 0, 0.5f, 180));
    // Running: a blur with the blades flicking through it, about eight turns a second.
    Animation& idle = data->AddAnimation("idle");
    // Scaling y from 1 through 0 to -1 squashes the blades flat and opens them mirrored, which
    // reads as half a turn. The way back is the other half, so one turn takes 0.12 s.
    idle.ScaleKeys("blades", {{0, {1, 1}, kLinear}, {0.06f, {1, -1}, kLinear}, {0.12f, {1, 1}}});
    idle.AlphaKeys("blur", {{0, 0.9f}, {0.06f, 0.75f}, {0.12f, 0.9f}});
    idle.AlphaKeys("blade_a", {{0, 0.5f}});
    idle.AlphaKeys("blade_b", {{0, 0.5f}});
    idle.Duration = 0.12f;
    // Stalling: no blur, the blades turning slowly with a stutter.
    Animation& brake = data->AddAnimation("brake");
    // The small steps back, from -0.6 to -0.4 and from 0.8 to 0.6, are the stutter. The scale ends
    // at 1 where it began, so the animation can repeat without a jump.
    brake.ScaleKeys("blades", {{0, {1, 1}, kEase}, {0.5f, {1, -0.6f}, kEase}, {0.7f, {1, -0.4f}, kEase}, {1.3f, {1, 0.8f}, kEase},
                               {1.5f, {1, 0.6f}, kEase}, {2.0f, {1, 1}}});
    // Both animations key the blur and both blades, so each one sets its whole look and neither
    // leans on what the other left behind.
    brake.AlphaKeys("blur", {{0, 0}});
    brake.AlphaKeys("blade_a", {{0, 1}});
    brake.AlphaKeys("blade_b", {{0, 1}});
    brake.Duration = 2.0f;
    auto made = SkeletonDataAsset::Create(data);
    made->SetDefaultMix(0.15f);
    return made;
  });
}

// The two colours are separate assets whose animations have different names, so a caller must pick
// the prefix that matches the bird: "green_gone" does not exist on the pink one.
Made Bird(bool green) {
  static Made assets[2];
  const int i = green ? 0 : 1;
  return Once(assets[i], [green] {
    const std::string prefix = green ? "green_" : "pink_";
    auto data = std::make_shared<SkeletonData>(green ? "bird-green" : "bird-pink");
    data->AddBone("root");
    data->AddBone("body", "root");
    data->AddBone("wing", "body", {.X = -0.05f, .Y = 0.08f});
    // The feathers hang on the root and not on the body, so they drift up by themselves while the
    // body tumbles. The wing is a child of the body and turns with it.
    data->AddBone("feathers", "root");
    data->AddSlot("feather_a", "feathers", At(FlyerShowArt::Feather(green), -0.3f, 0.2f, 0.8f, 30));
    data->AddSlot("feather_b", "feathers", At(FlyerShowArt::Feather(green), 0.35f, 0.1f, 0.7f, -40));
    data->AddSlot("body", "body", At(FlyerShowArt::BirdBody(green), 0, 0, 0.9f));
    data->AddSlot("wing", "wing", At(FlyerShowArt::BirdWing(green), 0.05f, 0, 0.9f));
    // Flying along: the wing beats, the body bobs and leans into the beat.
    Animation& idle = data->AddAnimation(prefix + "idle");
    idle.RotateKeys("wing", {{0, -30, kEase}, {0.2f, 40, kEase}, {0.4f, -30}});
    idle.TranslateKeys("body", {{0, {0, 0}, kEase}, {0.2f, {0, 0.08f}, kEase}, {0.4f, {0, 0}, kEase}, {0.6f, {0, 0.08f}, kEase}, {0.8f, {0, 0}}});
    idle.ScaleKeys("body", {{0, {1.04f, 0.96f}, kEase}, {0.2f, {0.97f, 1.03f}, kEase}, {0.4f, {1.04f, 0.96f}}});
    // The feathers belong to the skeleton all the time, so flying along has to hide them.
    idle.AlphaKeys("feather_a", {{0, 0}});
    idle.AlphaKeys("feather_b", {{0, 0}});
    idle.Duration = 0.8f;
    // Bumped: it tumbles head over heels, wings flailing, and loses two feathers.
    Animation& gone = data->AddAnimation(prefix + "gone");
    // Two full turns in the second, ending upright at 720 degrees.
    gone.RotateKeys("body", {{0, 0, kLinear}, {0.5f, 360, kLinear}, {1.0f, 720}});
    gone.RotateKeys("wing", {{0, -40}, {0.08f, 50}, {0.16f, -40}, {0.24f, 50}, {0.32f, -40}, {0.4f, 50}, {0.48f, -40}});
    gone.AlphaKeys("feather_a", {{0, 1}, {0.7f, 1}, {1.0f, 0}});
    gone.AlphaKeys("feather_b", {{0, 1}, {0.6f, 1}, {0.9f, 0}});
    gone.TranslateKeys("feathers", {{0, {0, 0}}, {1.0f, {0, 0.8f}}});
    gone.RotateKeys("feathers", {{0, 0}, {0.5f, 25}, {1.0f, -20}});
    gone.Duration = 1.0f;
    auto made = SkeletonDataAsset::Create(data);
    made->SetDefaultMix(0.1f);
    return made;
  });
}

Made RocketFlame() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("rocket-flame");
    data->AddBone("root");
    // Both flames share this bone and each animation scales it in its own way; the alpha keys
    // choose which of the two pictures shows.
    data->AddBone("flame", "root");
    data->AddSlot("big", "flame", At(FlyerShowArt::Flame(true), 0, 0, 0.9f));
    data->AddSlot("small", "flame", At(FlyerShowArt::Flame(false), 0, 0, 0.8f));
    // Ignition: the big flame roars and flickers.
    Animation& combust = data->AddAnimation("combust");
    // The first and last keys are equal, so the roar can loop for as long as the ignition lasts.
    combust.ScaleKeys("flame", {{0, {0.95f, 0.9f}}, {0.1f, {1.08f, 1.15f}}, {0.2f, {0.98f, 0.95f}}, {0.3f, {1.1f, 1.2f}}, {0.4f, {0.96f, 1.0f}},
                                {0.5f, {1.06f, 1.12f}}, {0.6f, {0.95f, 0.9f}}});
    combust.AlphaKeys("big", {{0, 1}});
    combust.AlphaKeys("small", {{0, 0}});
    combust.Duration = 0.6f;
    // Cruising: a small steady flame, licking.
    Animation& idle = data->AddAnimation("idle");
    idle.ScaleKeys("flame", {{0, {1, 1}, kEase}, {0.15f, {1.05f, 0.9f}, kEase}, {0.3f, {0.96f, 1.08f}, kEase}, {0.45f, {1, 1}}});
    idle.AlphaKeys("big", {{0, 0}});
    idle.AlphaKeys("small", {{0, 1}});
    idle.Duration = 0.45f;
    auto made = SkeletonDataAsset::Create(data);
    made->SetDefaultMix(0.2f);
    return made;
  });
}

Vector2 PlanetSpot(int planet) {
  // Around the edges of the screen, clear of the tub in the middle and of the buttons on the left.
  static constexpr Vector2 kSpots[kPlanetCount] = {{-3.6f, 2.4f}, {4.1f, 2.4f}, {-4.4f, -2.5f}, {5.6f, -2.3f}};
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again. Planet -1 gives -1, then 3, and lands on the last spot; planet 5 lands on spot 1.
  return kSpots[((planet % kPlanetCount) + kPlanetCount) % kPlanetCount];
}

Made Planets() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("planets");
    data->AddBone("root");
    Vector2 spots[kPlanetCount];
    for (int k = 0; k < kPlanetCount; ++k) spots[k] = PlanetSpot(k);
    // One scale for each planet. The array takes its size from this list, so raising kPlanetCount
    // needs more entries here, or the loop below reads past the end.
    const float scales[] = {0.95f, 0.8f, 0.7f, 0.9f};
    for (int k = 0; k < kPlanetCount; ++k) {
      const std::string bone = "planet" + std::to_string(k);
      data->AddBone(bone, "root", {.X = spots[k].x, .Y = spots[k].y});
      data->AddSlot(bone, bone, At(FlyerShowArt::Planet(k), 0, 0, scales[k]));
    }
    // The ball's bone sits at the root's origin, so the planets' spots can be used directly as its
    // path.
    data->AddBone("ball", "root");
    data->AddSlot("ball", "ball", At(FlyerShowArt::PinballTub(), 0, 0, 1.0f));
    data->AddBone("flash", "root");
    data->AddSlot("flash", "flash", At(FlyerShowArt::Star(), 0, 0, 1.6f));
    // At rest: each planet bobs and turns a little, out of step with the others.
    Animation& idle = data->AddAnimation("planets_idle");
    for (int k = 0; k < kPlanetCount; ++k) {
      const std::string bone = "planet" + std::to_string(k);
      // Only the top of the bob is shifted: 1.5, 1.65, 1.8 and 1.95 s. All the planets still
      // finish at 4 s, so the loop closes for all of them together.
      const float d = 0.15f * k;
      idle.TranslateKeys(bone, {{0, {0, 0}, kEase}, {1.5f + d, {0, 0.18f}, kEase}, {4.0f, {0, 0}}});
      idle.RotateKeys(bone, {{0, -4, kEase}, {2.0f, 4, kEase}, {4.0f, -4}});
    }
    idle.AlphaKeys("ball", {{0, 0}});
    idle.AlphaKeys("flash", {{0, 0}});
    idle.Duration = 4.0f;
    // The pinball: the little tub shoots from the middle to a planet, bounces from planet to planet
    // (each one squashes and flashes as it is hit) and comes back to the middle.
    Animation& hit = data->AddAnimation("planets_hit");
    // The planets in the order they are hit; neighbours in the list must differ or the ball would
    // stand still for a leg. If kPlanetHits grows without new entries here, the extra hits fall on
    // planet 0.
    const int order[kPlanetHits] = {0, 3, 2, 1, 2, 0};
    std::vector<Vector2Key> path{{0, {0.6f, 0}, kLinear}};
    std::vector<FloatKey> spin{{0, 0, kLinear}};
    std::vector<Vector2Key> flashAt;
    std::vector<FloatKey> flashAlpha{{0, 0}};
    // Seconds of flight from one stop to the next, the same for short and long ways, so the hits
    // come in an even rhythm while the ball's speed changes.
    const float leg = 0.42f;
    for (int h = 0; h < kPlanetHits; ++h) {
      // Arrival time of this hit: 0.42 s for the first, 2.52 s for the sixth. The path, the spin
      // and the event all use it, so whatever answers "planet_hit" falls together with the ball's
      // arrival.
      const float t = leg * static_cast<float>(h + 1);
      const Vector2 p = spots[order[h]];
      path.push_back({t, p, kLinear});
      spin.push_back({t, 180.0f * static_cast<float>(h + 1), kLinear});
      hit.AddEvent(t, "planet_hit");
      flashAt.push_back({t, p, KeyCurve::Stepped()});
      flashAlpha.push_back({t, 1});
      flashAlpha.push_back({t + 0.2f, 0});
      const std::string bone = "planet" + std::to_string(order[h]);
      hit.ScaleKeys(bone, {{0, {1, 1}}, {t - 0.01f, {1, 1}}, {t + 0.06f, {1.25f, 0.8f}}, {t + 0.2f, {0.92f, 1.08f}}, {t + 0.32f, {1, 1}}});
    }
    // The way home is a seventh leg, so the ball is back at 2.94 s after seven half turns.
    const float end = leg * (kPlanetHits + 1);
    path.push_back({end, {0.6f, 0}});
    spin.push_back({end, 180.0f * (kPlanetHits + 1)});
    hit.TranslateKeys("ball", path).RotateKeys("ball", spin);
    // The ball pops up to full size in the first 0.2 s and shrinks again in the last 0.2 s of the
    // flight home, from 2.74 to 2.94 s.
    hit.ScaleKeys("ball", {{0, {0.3f, 0.3f}, kOutBack}, {0.2f, {1, 1}}, {end - 0.2f, {1, 1}, kIn}, {end, {0.3f, 0.3f}}});
    hit.AlphaKeys("ball", {{0, 1}});
    hit.TranslateKeys("flash", flashAt).AlphaKeys("flash", flashAlpha);
    hit.ScaleKeys("flash", {{0, {0.6f, 0.6f}}});
    for (int k = 0; k < kPlanetCount; ++k) {
      const std::string bone = "planet" + std::to_string(k);
      // Puts each planet back on its spot, where the ball is aimed; otherwise one caught in the
      // middle of its resting bob would be missed by up to 0.18 units.
      hit.TranslateKeys(bone, {{0, {0, 0}}});
    }
    hit.AddEvent(end, "end");
    // The extra 0.05 s keeps the "end" event inside the animation and not on its very last
    // instant.
    hit.Duration = end + 0.05f;
    auto made = SkeletonDataAsset::Create(data);
    made->SetDefaultMix(0.1f);
    return made;
  });
}

Made Balloon(int colour) {
  static Made assets[4];
  // Any number is folded into 0 to 3, so -1 gives balloon 3 and 6 gives balloon 2.
  const int i = ((colour % 4) + 4) % 4;
  return Once(assets[i], [i] {
    auto data = std::make_shared<SkeletonData>("balloon-" + std::to_string(i));
    data->AddBone("root");
    data->AddBone("balloon", "root");
    data->AddSlot("balloon", "balloon", At(DanceShowArt::Balloon(i), 0, 0, 0.9f));
    Hidden(*data, {"balloon"});
    // Odd balloons lean and drift one way and even ones the other, so a row of them does not move
    // as one.
    const float sway = i % 2 ? 1.0f : -1.0f;
    // Up from below the screen to its place, overshooting a little.
    Animation& in = data->AddAnimation("in");
    in.TranslateKeys("balloon", {{0, {0, -8}, KeyCurve::Bezier(0.2f, 0.6f, 0.4f, 1.1f)}, {1.2f, {0, 0.15f}, kEase}, {1.5f, {0, 0}}});
    in.RotateKeys("balloon", {{0, 8 * sway, kEase}, {1.2f, -4 * sway, kEase}, {1.5f, 0}});
    // The alpha is raised here and again in "idle" and "out", so none of the three depends on the
    // one before it to undo "hidden".
    in.AlphaKeys("balloon", {{0, 1}});
    in.Duration = 1.5f;
    // Bobbing on its string.
    Animation& idle = data->AddAnimation("idle");
    idle.TranslateKeys("balloon", {{0, {0, 0}, kEase}, {1.1f, {0.05f * sway, 0.2f}, kEase}, {2.2f, {0, 0}}});
    idle.RotateKeys("balloon", {{0, -5 * sway, kEase}, {1.1f, 5 * sway, kEase}, {2.2f, -5 * sway}});
    idle.ScaleKeys("balloon", {{0, {1, 1}, kEase}, {1.1f, {1.03f, 0.98f}, kEase}, {2.2f, {1, 1}}});
    idle.AlphaKeys("balloon", {{0, 1}});
    idle.Duration = 2.2f;
    // Let go: up and away.
    Animation& out = data->AddAnimation("out");
    out.TranslateKeys("balloon", {{0, {0, 0}, kIn}, {1.4f, {1.2f * sway, 10}}});
    out.RotateKeys("balloon", {{0, 0, kEase}, {1.4f, 12 * sway}});
    out.AlphaKeys("balloon", {{0, 1}});
    out.Duration = 1.4f;
    auto made = SkeletonDataAsset::Create(data);
    // The hidden balloon already sits at its resting place, while "in" starts 8 units below. A mix
    // between the two would show it sliding down from there first, so the change is a cut.
    made->SetMix("hidden", "in", 0);
    return made;
  });
}

namespace {
// A rainbow piece: "<side>_in" shows it, gently shining, in a loop; "<side>_out" shrinks it away.
// It waits hidden and is mixed in over 0.6 s when its show asks for it.
Made RainbowPiece(const char* name, const char* side, const std::vector<std::pair<std::string, SlotAttachment>>& slots) {
  // All the slots hang on the one bone "piece", so a single scale track moves the whole piece, and
  // the side's name becomes the prefix of its two animations.
  auto data = std::make_shared<SkeletonData>(name);
  data->AddBone("root");
  data->AddBone("piece", "root");
  std::vector<std::string> slotNames;
  for (const auto& [slot, attachment] : slots) {
    data->AddSlot(slot, "piece", attachment);
    slotNames.push_back(slot);
  }
  Animation& hidden = data->AddAnimation("hidden");
  // The small size matters as well as the alpha: it is the pose the mix starts from, so the piece
  // grows while it fades in.
  hidden.ScaleKeys("piece", {{0, {0.2f, 0.2f}}});
  for (const std::string& slot : slotNames) hidden.AlphaKeys(slot, {{0, 0}});
  hidden.Duration = 0.1f;
  Animation& in = data->AddAnimation(std::string(side) + "_in");
  in.ScaleKeys("piece", {{0, {1, 1}, kEase}, {0.75f, {1.02f, 1.02f}, kEase}, {1.5f, {1, 1}}});
  for (const std::string& slot : slotNames) in.AlphaKeys(slot, {{0, 1}, {0.75f, 0.92f}, {1.5f, 1}});
  in.Duration = 1.5f;
  Animation& out = data->AddAnimation(std::string(side) + "_out");
  // A slight swell first, then the piece shrinks to nothing at 0.6 s. It stays opaque until 0.45
  // s, so the shrinking is seen before the fade takes over.
  out.ScaleKeys("piece", {{0, {1, 1}, kEase}, {0.12f, {1.05f, 1.05f}, kIn}, {0.6f, {0, 0}}});
  for (const std::string& slot : slotNames) out.AlphaKeys(slot, {{0, 1}, {0.45f, 1}, {0.6f, 0}});
  out.Duration = 0.6f;
  auto made = SkeletonDataAsset::Create(data);
  // This mix is the entrance itself, since "_in" holds only the shining loop. Shortening it makes
  // the piece pop up at once.
  made->SetMix("hidden", std::string(side) + "_in", 0.6f);
  made->SetDefaultMix(0.15f);
  return made;
}
}  // namespace

Made RainbowBack() {
  static Made asset;
  return Once(asset, [] { return RainbowPiece("rainbow-back", "back", {{"arc", At(DanceShowArt::RainbowArc(), 0, 0, 1)}}); });
}

// Both clouds scale about the middle between them, so they also slide apart as they grow: at the
// hidden scale of 0.2 they stand 0.88 units from the centre, at full size 4.4.
Made RainbowFront() {
  static Made asset;
  return Once(asset, [] {
    // The clouds the rainbow stands on, at its two feet.
    return RainbowPiece("rainbow-front", "front",
                        {{"cloud_l", At(DanceShowArt::FluffyCloud(), -4.4f, 0, 0.8f)}, {"cloud_r", At(DanceShowArt::FluffyCloud(), 4.4f, 0, 0.8f)}});
  });
}

Made StageLights() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("stage-lights");
    data->AddBone("root");
    const float xs[] = {-4.4f, -1.8f, 3.0f, 5.4f};
    const Color colours[] = {Palette::Pink, Palette::Sky, Palette::Yellow, Palette::Mint, Palette::Lilac};
    Animation& a = data->AddAnimation("animation");
    for (int k = 0; k < 4; ++k) {
      const std::string bone = "beam" + std::to_string(k);
      data->AddBone(bone, "root", {.X = xs[k]});
      data->AddSlot(bone, bone, At(DanceShowArt::Beam(), 0, 0, 1.1f));
      // Neighbouring beams swing in opposite directions, so they cross and part.
      const float dir = k % 2 ? 1.0f : -1.0f;
      a.RotateKeys(bone, {{0, 22 * dir, kEase}, {1.0f, -22 * dir, kEase}, {2.0f, 22 * dir, kEase}, {3.0f, -22 * dir, kEase}, {4.0f, 22 * dir}});
      std::vector<ColorKey> tint;
      // A new colour every half second, a beat at the disco tune's 120 a minute. Each beam is one
      // colour ahead of the beam before it: beam 0 starts pink and beam 1 sky. With five colours
      // and four beams, no two show the same one at once.
      for (int beat = 0; beat <= 8; ++beat) tint.push_back({0.5f * beat, Palette::WithAlpha(colours[(beat + k) % 5], 0.8f), KeyCurve::Stepped()});
      a.ColorKeys(bone, tint);
    }
    a.Duration = 4.0f;
    return SkeletonDataAsset::Create(data);
  });
}

Made Equalizer() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("equalizer");
    data->AddBone("root");
    constexpr int kBars = 9;
    for (int k = 0; k < kBars; ++k) {
      const std::string bone = "bar" + std::to_string(k);
      // Centres the row on the root: nine bars stand from -4.2 to 4.2.
      data->AddBone(bone, "root", {.X = (k - (kBars - 1) / 2.0f) * 1.05f});
      data->AddSlot(bone, bone, At(DanceShowArt::EqualizerBar(), 0, 0, 0.7f));
    }
    // The fixed seed gives the same dance on each build. Heights are drawn bar by bar, four for
    // each, so a change in the number of beats alters the bars after the first as well.
    KitRandom random(271);
    // Bars down until the show's entry raises them.
    Animation& hidden = data->AddAnimation("hidden");
    for (int k = 0; k < kBars; ++k) hidden.ScaleKeys("bar" + std::to_string(k), {{0, {1, 0}}});
    hidden.Duration = 0.1f;
    // These three references are held while more animations are added and are filled side by side
    // below, so AddAnimation must hand out references that stay valid.
    Animation& in = data->AddAnimation("in");
    Animation& idle = data->AddAnimation("idle");
    Animation& out = data->AddAnimation("out");
    for (int k = 0; k < kBars; ++k) {
      const std::string bone = "bar" + std::to_string(k);
      const float d = 0.04f * k;
      // The bars rise one after another, 0.04 s apart. Bar 8 starts at 0.32 s and is up at 0.72 s,
      // just inside the 0.76 s set below; a longer delay needs a longer duration.
      in.ScaleKeys(bone, {{0, {1, 0}}, {d, {1, 0}, kOutBack}, {0.4f + d, {1, 0.6f}}});
      // On every beat (120 a minute) each bar jumps to a height and sinks back.
      std::vector<Vector2Key> beat;
      for (int b = 0; b < 4; ++b) {
        const float t = 0.5f * b;
        // Each beat starts at the same low height, and so does the closing key at 2 s, so the loop
        // joins up whatever heights were drawn.
        beat.push_back({t, {1, 0.35f}, KeyCurve::Bezier(0.1f, 0.9f, 0.3f, 1)});
        beat.push_back({t + 0.1f, {1, random.Range(0.6f, 1.0f)}, kEase});
      }
      beat.push_back({2.0f, {1, 0.35f}});
      idle.ScaleKeys(bone, beat);
      // Falls from the 0.6 that "in" ends on. The last bar is down at 0.46 s, before the
      // animation's half second is over.
      out.ScaleKeys(bone, {{0, {1, 0.6f}}, {0.3f + d * 0.5f, {1, 0}}});
    }
    in.Duration = 0.4f + 0.04f * kBars;
    idle.Duration = 2.0f;
    out.Duration = 0.5f;
    auto made = SkeletonDataAsset::Create(data);
    made->SetDefaultMix(0.1f);
    made->SetMix("hidden", "in", 0);
    return made;
  });
}

Made MirrorBall() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("mirror-ball");
    data->AddBone("root");
    data->AddBone("ball", "root");
    data->AddSlot("ball", "ball", At(DanceShowArt::MirrorBall(0), 0, 0, 1));
    data->AddAttachment("ball", {.Name = "turn1", .Picture = DanceShowArt::MirrorBall(1)});
    data->AddAttachment("ball", {.Name = "turn2", .Picture = DanceShowArt::MirrorBall(2)});
    // Its facets move round (three pictures in turn) while it swings a little on its chain.
    Animation& a = data->AddAnimation("spinning");
    std::vector<AttachmentKey> turns;
    // The slot's first picture goes by the slot's own name, "ball", and the others by "turn1" and
    // "turn2". Twelve steps are four full rounds, and the last picture ends at 1.8 s with the
    // loop, so the next round starts in the right order.
    for (int k = 0; k < 12; ++k) turns.push_back({0.15f * k, k % 3 == 0 ? std::string("ball") : "turn" + std::to_string(k % 3)});
    a.AttachmentKeys("ball", turns);
    a.RotateKeys("ball", {{0, -3, kEase}, {0.9f, 3, kEase}, {1.8f, -3}});
    a.Duration = 1.8f;
    return SkeletonDataAsset::Create(data);
  });
}

Made DanceFloor() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("dance-floor");
    data->AddBone("root");
    const Color colours[] = {Palette::Pink, Palette::Sky, Palette::Yellow, Palette::Mint, Palette::Lilac, Palette::White};
    // A fixed seed, so the pattern is the same on each build although the animation is called
    // "random".
    KitRandom random(281);
    Animation& a = data->AddAnimation("random");
    // Two rows of tiles across the whole width, each lighting up in its own colour on the beats.
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 16; ++col) {
        const std::string slot = "tile" + std::to_string(row) + "_" + std::to_string(col);
        // The tiles' centres run from -9.375 to 9.375; the second row lies 0.72 lower and is
        // shifted by 0.3, so the joints of the two rows do not line up.
        data->AddBone(slot, "root", {.X = (col - 7.5f) * 1.25f + (row ? 0.3f : 0), .Y = row * -0.72f});
        data->AddSlot(slot, slot, At(DanceShowArt::FloorTile(), 0, 0, 1.05f));
        std::vector<ColorKey> keys;
        for (int beat = 0; beat <= 8; ++beat) {
          const bool lit = beat == 8 ? keys.front().Value.a > 0.9f : random.Chance(0.45f);
          // The ninth key repeats the first, so the floor does not change colour at the very end
          // of the loop. The list is never empty there, because beat 0 has already been added. A
          // colour added to the array needs the 6 raised with it.
          const Color c = beat == 8 ? keys.front().Value
                                    : (lit ? colours[random.Range(0, 6)] : Palette::WithAlpha(Palette::Lighter(Palette::Violet, -0.2f), 0.85f));
          keys.push_back({0.5f * beat, c, KeyCurve::Stepped()});
        }
        a.ColorKeys(slot, keys);
      }
    a.Duration = 4.0f;
    return SkeletonDataAsset::Create(data);
  });
}

Made Speaker() {
  static Made asset;
  return Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("speaker");
    data->AddBone("root");
    data->AddBone("box", "root");
    // The woofer is a child of the box, so its own pumping comes on top of the box's squash.
    data->AddBone("woofer", "box", {.Y = -0.35f});
    data->AddSlot("box", "box", At(DanceShowArt::SpeakerBox()));
    data->AddSlot("woofer", "woofer", At(DanceShowArt::Woofer()));
    // Pumping on every beat.
    Animation& a = data->AddAnimation("animation");
    // The loop is one beat long and starts at the widest point, so the push falls on the beat and
    // the rest of the half second is the recovery.
    a.ScaleKeys("woofer", {{0, {1.18f, 1.18f}, kEase}, {0.15f, {0.95f, 0.95f}, kEase}, {0.5f, {1.18f, 1.18f}}});
    a.ScaleKeys("box", {{0, {1.04f, 0.97f}, kEase}, {0.2f, {0.99f, 1.01f}, kEase}, {0.5f, {1.04f, 0.97f}}});
    a.Duration = 0.5f;
    return SkeletonDataAsset::Create(data);
  });
}
}  // namespace FlyerShowRigs
