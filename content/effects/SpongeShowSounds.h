#pragma once
// Sounds of the sponge shows, synthesized: silly farts, a kettle whistle, the calypso tune, and the
// sponges' scrubbing loop.

#include <vector>

#include "platform/base/AudioClip.h"

namespace SpongeShowSounds {
// Three different farts: low, buzzing, wobbling, short.
const std::vector<AudioClipPtr>& Farts();
// A kettle's whistle rising and wobbling, about a second and a half.
AudioClipPtr Whistle();
// A sunny calypso loop: marimba over bass and bongos.
AudioClipPtr Calypso();
// The scrubbing sound a sponge loops while it rubs.
AudioClipPtr ScrubLoop();
}  // namespace SpongeShowSounds
