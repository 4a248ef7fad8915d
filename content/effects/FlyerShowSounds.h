#pragma once
// Sounds of the five bath-salt shows that fly and dance (the plane, the rocket, the golden show, the
// rainbow and the disco), synthesized, at the bath's levels: effects about -16 dBFS RMS, loops and
// tunes about -20.

#include <vector>

#include "platform/base/AudioClip.h"

namespace FlyerShowSounds {
// The plane: its propeller's hum (a seamless loop), sputtering engine failures, a slide-whistle fall
// and a startled bird's squawk.
AudioClipPtr EngineLoop();
const std::vector<AudioClipPtr>& EngineFailures();
AudioClipPtr Falling();
AudioClipPtr BirdSquawk();
// The rocket: the countdown beeps over a growing rumble (3.7 s), the launch roar, the pinball's
// bumper hits, its start (a spring let go) and its end (a pop back), and a spacey tune.
AudioClipPtr Countdown();
AudioClipPtr Launch();
const std::vector<AudioClipPtr>& PinballHits();
AudioClipPtr PinballStart();
AudioClipPtr PinballEnd();
AudioClipPtr SpaceTune();
// The golden show's coin jingles, the rainbow's twinkle, and the disco's dance tune.
const std::vector<AudioClipPtr>& Coins();
AudioClipPtr Twinkle();
AudioClipPtr DiscoTune();
}  // namespace FlyerShowSounds
