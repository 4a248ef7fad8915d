/*
 * Brings synthesized sounds to a set level and turns them into clips. Later only hands a recipe to
 * the sound store; Loudness and Tune do their work inside such recipes. Tune itself ends with
 * Loudness.
 */
#include "content/effects/ShowSound.h"

#include <cmath>

#include "content/kit/sound/Levels.h"
#include "content/kit/sound/SoundStore.h"

namespace ShowSound {
Sound& Loudness(Sound& sound, float rmsDb) {
  double sum = 0;
  for (float v : sound.samples()) sum += static_cast<double>(v) * v;
  const double rms = sound.empty() ? 0 : std::sqrt(sum / sound.size());
  // -20 dB asks for an RMS of 0.1, so a sound at 0.05 is doubled; silence is skipped to avoid
  // dividing by zero.
  if (rms > 0) sound.Gain(static_cast<float>(std::pow(10.0, rmsDb / 20.0) / rms));
  if (sound.Peak() > kPeakCap) sound.Normalize(kPeakCap);
  return sound;
}

AudioClipPtr Later(const std::string& recipe, const std::string& name, AudioClip::Recipe make) {
  return SoundStore::Lazy(SoundStore::KeyOf(recipe), std::move(make), name);
}

AudioClip Tune(const LoopStyle& style, uint64_t seed, const Instrument& lead, float drumGain, const std::string& name,
               const std::function<void(LoopScore&)>& arrange) {
  LoopScore score = ComposeLoop(style, seed);
  score.lead = lead;
  score.drumGain = drumGain;
  if (arrange) arrange(score);
  Sound loop = RenderLoop(score);
  // Music sits under the effects and the voices.
  Loudness(loop, kMusicRmsDb);
  return loop.ToLoopClip(name);
}
}  // namespace ShowSound
