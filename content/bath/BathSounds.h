#pragma once
// Sounds of the bath, synthesized once and shared: its music, the shared clips the showers, the
// bouncing toys and the shows use, the snowball's splat and the face's bonk.

#include <vector>

#include "platform/base/AudioClip.h"

namespace BathSounds {
// A bubbly, cheerful loop in a major key.
AudioClipPtr Music();
AudioClipPtr BubbleExplode();
AudioClipPtr BasketBouncing();
AudioClipPtr WaterSplash();
// Three rubber-duck squeaks.
const std::vector<AudioClipPtr>& DucksSound();
// A snowball landing on the screen, and a ball bonking the character's face.
AudioClipPtr SnowballHit();
AudioClipPtr FaceImpact();
}  // namespace BathSounds
