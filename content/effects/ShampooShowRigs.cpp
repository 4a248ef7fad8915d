/*
 * Builds the skeletons of the fish, the worm and the bat from the drawn pictures: bones first,
 * then the slots that hang pictures on them, then the keyed animations, all turned into a shared
 * asset. Once keeps each asset in a static slot. Motions meant to repeat end on the pose they
 * start from, so they run on without a jump.
 */
#include "content/effects/ShampooShowRigs.h"

#include <memory>

#include "content/effects/ShampooShowArt.h"
#include "content/kit/MadeOnce.h"

namespace ShampooShowRigs {
namespace {
// A key's curve shapes the way to the next key, which is why the last key of a track has none.
const KeyCurve kEase = KeyCurve::EaseInOut();
}  // namespace

SkeletonDataAssetPtr Fish(int colour) {
  static SkeletonDataAssetPtr assets[4];
  const int i = ((colour % 4) + 4) % 4;
  return Kit::Once(assets[i], [i] {
    auto data = std::make_shared<SkeletonData>("fish");
    data->AddBone("root");
    data->AddBone("body", "root");
    data->AddBone("tail", "body", {.Y = -0.72f});
    data->AddSlot("tail", "tail", {.Picture = ShampooShowArt::FishTail(i)});
    data->AddSlot("body", "body", {.Picture = ShampooShowArt::FishBody(i)});
    Animation& idle = data->AddAnimation("idle");
    idle.RotateKeys("tail", {{0, -18, kEase}, {0.16f, 18, kEase}, {0.32f, -18}});
    idle.ScaleKeys("body", {{0, {1, 1}, kEase}, {0.16f, {0.95f, 1.05f}, kEase}, {0.32f, {1, 1}}});
    // Kept equal to the time of the last keys; a longer value would add a pause to each wag.
    idle.Duration = 0.32f;
    return SkeletonDataAsset::Create(data);
  });
}

SkeletonDataAssetPtr Worm() {
  static SkeletonDataAssetPtr asset;
  return Kit::Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("little-worm");
    data->AddBone("root");
    data->AddBone("body", "root");
    // A child of the root, not of the body, so the body's squash doesn't distort the hammer.
    data->AddBone("hammer", "root", {.X = 0.75f, .Y = 0.55f});
    data->AddSlot("body", "body", {.Picture = ShampooShowArt::Worm(), .Y = 0});
    data->AddSlot("hammer", "hammer", {.Picture = ShampooShowArt::ToyHammer(), .ScaleX = 0.8f, .ScaleY = 0.8f},
                  Color(1, 1, 1, 0));
    constexpr float kAbove = 7;  // out of sight above its spot
    Animation& waiting = data->AddAnimation("inposition");
    waiting.TranslateKeys("body", {{0, {0, kAbove}}, {0.1f, {0, kAbove}}});
    // The out clip shows the hammer, so this and the other clips key it to 0 themselves rather
    // than rely on the slot's starting colour.
    waiting.AlphaKeys("hammer", {{0, 0}});
    Animation& in = data->AddAnimation("in");
    // Falls (speeding up), lands with a squash, stretches back up and settles.
    in.TranslateKeys("body", {{0, {0, kAbove}, KeyCurve::Bezier(0.5f, 0, 1, 1)}, {0.3f, {0, 0}}});
    // The stretch is held until 0.28, just before the landing at 0.3; the flattest moment comes at
    // 0.36.
    in.ScaleKeys("body", {{0, {0.85f, 1.15f}}, {0.28f, {0.85f, 1.15f}, kEase}, {0.36f, {1.3f, 0.7f}, kEase},
                          {0.48f, {0.9f, 1.12f}, kEase}, {0.6f, {1, 1}}});
    in.AlphaKeys("hammer", {{0, 0}});
    Animation& idle = data->AddAnimation("idle");
    idle.RotateKeys("body", {{0, -5, kEase}, {0.6f, 5, kEase}, {1.2f, -5}});
    idle.ScaleKeys("body", {{0, {1, 1}, kEase}, {0.3f, {1.04f, 0.96f}, kEase}, {0.6f, {0.97f, 1.04f}, kEase},
                            {0.9f, {1.04f, 0.96f}, kEase}, {1.2f, {1, 1}}});
    idle.AlphaKeys("hammer", {{0, 0}});
    Animation& out = data->AddAnimation("out");
    // The toy hammer swings in and bonks: the worm squashes flat and pops away.
    out.AlphaKeys("hammer", {{0, 1}, {0.35f, 1, kEase}, {0.5f, 0}});
    out.RotateKeys("hammer", {{0, 70, KeyCurve::Bezier(0.6f, 0, 1, 1)}, {0.1f, -10, kEase}, {0.2f, 10, kEase}, {0.5f, 40}});
    // The body keeps its shape until 0.1, when the hammer reaches -10 degrees, and is flat at
    // 0.14; moving just one of the two tracks in time parts the blow from its effect.
    out.ScaleKeys("body", {{0, {1, 1}}, {0.1f, {1, 1}, kEase}, {0.14f, {1.5f, 0.35f}, kEase}, {0.3f, {1.3f, 0.4f}, kEase},
                           {0.5f, {0, 0}}});
    out.TranslateKeys("body", {{0, {0, 0}}, {0.5f, {0, -0.2f}}});
    auto made = SkeletonDataAsset::Create(data);
    made->SetDefaultMix(0.1f);
    return made;
  });
}

SkeletonDataAssetPtr Bat() {
  static SkeletonDataAssetPtr asset;
  return Kit::Once(asset, [] {
    auto data = std::make_shared<SkeletonData>("little-bat");
    data->AddBone("root");
    data->AddBone("body", "root");
    data->AddBone("wingLeft", "body", {.X = -0.35f, .Y = 0.05f});
    data->AddBone("wingRight", "body", {.X = 0.35f, .Y = 0.05f, .ScaleX = -1});
    data->AddSlot("wingLeft", "wingLeft", {.Picture = ShampooShowArt::BatWing()});
    data->AddSlot("wingRight", "wingRight", {.Picture = ShampooShowArt::BatWing()});
    data->AddSlot("body", "body", {.Picture = ShampooShowArt::BatBody()});
    Animation& flying = data->AddAnimation("flying");
    flying.RotateKeys("wingLeft", {{0, -30, kEase}, {0.12f, 35, kEase}, {0.24f, -30}});
    // The right wing's bone is mirrored by ScaleX -1, and its angles have the opposite sign so
    // both wings rise and fall together.
    flying.RotateKeys("wingRight", {{0, 30, kEase}, {0.12f, -35, kEase}, {0.24f, 30}});
    flying.TranslateKeys("body", {{0, {0, 0.06f}, kEase}, {0.12f, {0, -0.06f}, kEase}, {0.24f, {0, 0.06f}}});
    flying.Duration = 0.24f;
    return SkeletonDataAsset::Create(data);
  });
}
}  // namespace ShampooShowRigs
