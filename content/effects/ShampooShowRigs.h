#pragma once
// Skeletons of the shampoo shows' creatures, made by code: the leaping fish ("idle": a wagging
// tail), the falling worm ("inposition", "in", "idle", "out" with the toy hammer's bonk) and the
// little bat ("flying": flapping wings). Made once per run and shared.

#include "platform/animation/SkeletonDataAsset.h"

namespace ShampooShowRigs {
// One of four fish colours (0..3).
SkeletonDataAssetPtr Fish(int colour);
SkeletonDataAssetPtr Worm();
SkeletonDataAssetPtr Bat();
}  // namespace ShampooShowRigs
