#pragma once
// The small sounds the bathroom's decor makes when touched: short, soft and starting at once.

#include "platform/base/AudioClip.h"

namespace DecorSounds {
AudioClipPtr BottleTink();     // a glass bottle rocking on the shelf: two little marimba notes
AudioClipPtr PlantRustle();    // the plant's leaves shaking: a soft bloop
AudioClipPtr WindowSwish();    // the curtains swaying: a soft whoosh
}  // namespace DecorSounds
