#include "content/effects/SpongeShowSounds.h"

#include <vector>

#include "content/effects/ShowSound.h"
#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Levels.h"
#include "content/kit/sound/MusicLoop.h"
#include "content/kit/sound/Synth.h"

namespace SpongeShowSounds {
namespace {
using ShowSound::Later;
using ShowSound::Loudness;
constexpr float kEffectRms = kEffectRmsDb;
// How far one rub of the scrub runs into the next.
constexpr float kRubOverlap = 0.08f;

// A fart: a low square buzz that sags in pitch, shaken by a fast flutter, muffled, with a puff of
// noise at its start.
Sound Fart(float fromHz, float toHz, float seconds, float flutterHz, uint64_t seed) {
  Sound buzz = MakeTone({.wave = Waveform::Square, .fromHz = fromHz, .toHz = toHz, .seconds = seconds, .amplitude = 0.6f,
                         .softness = 0.4f, .vibratoHz = flutterHz, .vibratoCents = 260});
  buzz.LowPass(900).Envelope({.attack = 0.01f, .decay = 0.12f, .sustain = 0.75f, .release = seconds * 0.3f});
  Sound puff = MakeNoise(NoiseColor::Pink, 0.12f, seed, 0.35f);
  puff.LowPass(1400).FadeOut(0.1f);
  buzz.Mix(puff, 0);
  return buzz;
}
}  // namespace

const std::vector<AudioClipPtr>& Farts() {
  static const std::vector<AudioClipPtr> clips = {
      Later("SpongeShowSounds::Farts/1", "fart-1", [] {
        Sound one = Fart(130, 70, 0.55f, 28, 3);
        return Loudness(one, kEffectRms).ToClip("fart-1");
      }),
      Later("SpongeShowSounds::Farts/2", "fart-2", [] {
        Sound other = Fart(180, 95, 0.4f, 34, 4);
        return Loudness(other, kEffectRms).ToClip("fart-2");
      }),
      Later("SpongeShowSounds::Farts/3", "fart-3", [] {
        Sound two = Fart(150, 110, 0.22f, 30, 5);
        two.Append(Fart(120, 65, 0.42f, 24, 6), 0.05f);
        return Loudness(two, kEffectRms).ToClip("fart-3");
      })};
  return clips;
}

AudioClipPtr Whistle() {
  static const AudioClipPtr clip = Later("SpongeShowSounds::Whistle", "kettle-whistle", [] {
    Sound whistle = MakeTone({.wave = Waveform::Sine, .fromHz = 1100, .toHz = 1750, .seconds = 1.5f, .amplitude = 0.5f,
                              .vibratoHz = 7, .vibratoCents = 40});
    Sound breath = MakeNoise(NoiseColor::White, 1.5f, 11, 0.12f);
    breath.BandPass(2500, 2);
    whistle.Mix(breath).Envelope({.attack = 0.15f, .decay = 0.2f, .sustain = 0.85f, .release = 0.25f});
    return Loudness(whistle, kEffectRms).ToClip("kettle-whistle");
  });
  return clip;
}

AudioClipPtr Calypso() {
  static const AudioClipPtr clip = Later("SpongeShowSounds::Calypso", "calypso", [] {
    return ShowSound::Tune({.mood = Mood::Playful, .rootPitch = 67, .bpm = 118, .bars = 4}, 4417, Instrument::Marimba(), 0.45f,
                           "calypso");
  });
  return clip;
}

AudioClipPtr ScrubLoop() {
  static const AudioClipPtr clip = Later("SpongeShowSounds::ScrubLoop", "sponge-scrub", [] {
    // Four rubs back and forth, each running into the next, over a soft bed of foam: the loop
    // scrubs on without a seam or a hole.
    std::vector<Sound> rubs;
    for (int k = 0; k < 4; ++k) rubs.push_back(SoundEffects::Scrub(31 + k).Gain(k % 2 ? 0.85f : 1.0f));
    std::vector<float> loop = Sound::JoinedLoop(rubs, kRubOverlap).samples();
    const float length = static_cast<float>(loop.size()) / kSampleRate;
    Sound foam = MakeNoise(NoiseColor::Pink, length + 0.2f, 35, 0.5f).HighPass(300).LowPass(2500);
    foam.SetRms(-36);
    // The foam's own ends overlap by 0.2 s and are crossfaded into one another.
    const size_t n = loop.size(), tail = foam.samples().size() - n;
    for (size_t i = 0; i < n; ++i) {
      float v = foam.samples()[i];
      if (i < tail) {
        const float u = static_cast<float>(i) / tail;
        v = v * u + foam.samples()[n + i] * (1 - u);
      }
      loop[i] += v;
    }
    Sound scrub(std::move(loop));
    scrub.SetRms(kEffectLoopRmsDb);
    return scrub.ToLoopClip("sponge-scrub");
  });
  return clip;
}
}  // namespace SpongeShowSounds
