#pragma once
// The skeletons of the scenery shows' animals and props, with the animations the shows play:
//
//   toucan   "in", "idle", "action" (scream), "action2" (preen), "attack" (event "ToucanAttack"), "out"
//   snake    "in", "idle", "action" (gulp), "scare" (event "scare"), "out"
//   leaves   "in", "idle", "out"
//   bee      "in", "flying_still_tree", "sting_stays"
//   worm     "idle", "hit"
//   slime    "in", "idle", "out" (a hanging one and one on the floor)
//
// Made once; every show that shows one shares it.

#include "platform/animation/SkeletonDataAsset.h"

namespace SceneryCritters {
SkeletonDataAssetPtr Toucan();
SkeletonDataAssetPtr Snake();
SkeletonDataAssetPtr Leaves(int shape);
SkeletonDataAssetPtr Bee();
SkeletonDataAssetPtr Worm();
SkeletonDataAssetPtr Slime(bool hanging);

// When the toucan's peck reaches the character, and the snake's lunge.
constexpr float kToucanPeckAt = 0.45f;
constexpr float kSnakeLungeAt = 0.45f;
}  // namespace SceneryCritters
