#pragma once
// The skeletons of the five shows' props, with the animation names their shows play: the plane's
// propeller ("idle", "brake") and birds ("green_idle", "green_gone", "pink_idle", "pink_gone"), the
// rocket's flame ("combust", "idle") and planets ("planets_idle", "planets_hit" with six "planet_hit"
// events and one "end"), the rainbow's balloons ("in", "idle", "out") and arcs ("back_in",
// "back_out", "front_in", "front_out"), and the disco's lights and speakers ("animation"), mirror
// ball ("spinning"), floor ("random") and equalizer ("in", "idle", "out"). Pieces that wait for
// their show's entry start hidden: they wake on a short "hidden" loop that the entry's first
// queued animation mixes out of. Each is built once.

#include "platform/animation/SkeletonDataAsset.h"
#include "platform/base/Math.h"

namespace FlyerShowRigs {
// Clouds drifting past the plane, right to left, in a seamless "idle" loop.
SkeletonDataAssetPtr Clouds();
SkeletonDataAssetPtr Propeller();
SkeletonDataAssetPtr Bird(bool green);
SkeletonDataAssetPtr RocketFlame();
SkeletonDataAssetPtr Planets();
// The planets' pinball: its hits, and where each of the four planets sits (about the skeleton's origin).
inline constexpr int kPlanetHits = 6;
inline constexpr int kPlanetCount = 4;
Vector2 PlanetSpot(int planet);
SkeletonDataAssetPtr Balloon(int colour);
SkeletonDataAssetPtr RainbowBack();
SkeletonDataAssetPtr RainbowFront();
SkeletonDataAssetPtr StageLights();
SkeletonDataAssetPtr Equalizer();
SkeletonDataAssetPtr MirrorBall();
SkeletonDataAssetPtr DanceFloor();
SkeletonDataAssetPtr Speaker();
}  // namespace FlyerShowRigs
