#pragma once
// The showers' sound: a soft rush of water, replayed back to back while a shower is dragged.

#include "platform/base/AudioClip.h"

namespace ShowerSounds {
// Most of its energy lies below 2 kHz and hardly any above 8 kHz, and it sits under the bath's
// music (kEffectLoopRmsDb) so the spray never covers the tune or the voices.
AudioClipPtr Spray();
}  // namespace ShowerSounds
