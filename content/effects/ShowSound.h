#pragma once
// What the shows' sound makers share: a clip made when first played (or ahead by the background
// maker) and kept between runs, a sound brought to a loudness with its peaks capped, and a show's
// tune from the music kit. Internal to content/effects.

#include <cstdint>
#include <functional>
#include <string>

#include "content/kit/sound/MusicLoop.h"
#include "content/kit/sound/Sound.h"
#include "platform/base/AudioClip.h"

namespace ShowSound {
// The highest a show's clip peaks: about -1.4 dBFS.
inline constexpr float kPeakCap = 0.85f;

// Brings a sound to a loudness (RMS, in dBFS), its peaks kept at kPeakCap at most.
Sound& Loudness(Sound& sound, float rmsDb);

// A clip that `make` makes when it is first played (or ahead), kept between runs under `recipe`, a
// name unique in the program.
AudioClipPtr Later(const std::string& recipe, const std::string& name, AudioClip::Recipe make);

// A show's tune as a seamless loop at the music's loudness: the music kit's loop of `style` and
// `seed`, `lead` over drums at `drumGain`, and whatever `arrange` changes in the score then.
AudioClip Tune(const LoopStyle& style, uint64_t seed, const Instrument& lead, float drumGain, const std::string& name,
               const std::function<void(LoopScore&)>& arrange = {});
}  // namespace ShowSound
