#pragma once
// Sounds of the opening and the transition, synthesized at start.

#include "platform/base/AudioClip.h"

namespace BrandSounds {
// The maker's jingle with the first panel ("wobble-crest, yeah!").
AudioClipPtr MakerJingle();
// The swoosh when a transition begins.
AudioClipPtr TransitionSwoosh();
// The buzz of a wrong answer.
AudioClipPtr WrongAnswer();
}  // namespace BrandSounds
