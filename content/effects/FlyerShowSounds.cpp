#include "content/effects/FlyerShowSounds.h"

#include <cmath>
#include <string>

#include "content/effects/ShowSound.h"
#include "content/kit/KitRandom.h"
#include "content/kit/sound/Drums.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/MusicLoop.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/Synth.h"

namespace FlyerShowSounds {
namespace {
using ShowSound::Later;
using ShowSound::Loudness;
constexpr float kEffectRms = -16;
// The engine hums under the music, and after a power loss the show brings its channel back to full
// volume (twice an effect's): low enough then that a squawk over it stays clear of the mixer's clipper.
constexpr float kLoopRms = -24;
constexpr double kTwoPi = 6.283185307179586;

// The propeller's hum as a loop of `seconds` (a whole number of cycles of everything in it, so the
// end meets the start): a buzzy drone at `hz` chopped by the blades at `chopHz`, over a soft rumble of
// sines at whole frequencies (a noise that repeats exactly with the loop).
Sound Propeller(float seconds, float hz, float chopHz, uint64_t seed) {
  const int n = Sound::SamplesFor(seconds);
  std::vector<float> out(static_cast<size_t>(n), 0.0f);
  KitRandom random(seed);
  std::vector<std::pair<double, double>> rumble;  // frequency, phase
  for (int f = 30; f < 420; f += 3) rumble.push_back({static_cast<double>(f), random.Range(0.0f, 6.28f)});
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double drone = 0;
    for (int h = 1; h <= 8; ++h) drone += std::sin(kTwoPi * hz * h * t) / (h * 1.3);
    const double chop = 0.55 + 0.45 * std::sin(kTwoPi * chopHz * t);
    double noise = 0;
    for (const auto& [f, phase] : rumble) noise += std::sin(kTwoPi * f * t + phase) * (40.0 / f);
    out[static_cast<size_t>(i)] = static_cast<float>(drone * chop * 0.5 + noise * 0.05);
  }
  return Sound(std::move(out));
}

// An engine that coughs: short chopped bursts with gaps, sinking in pitch, and a pop or two.
Sound Sputter(float fromHz, int coughs, uint64_t seed) {
  Sound out;
  float hz = fromHz;
  for (int k = 0; k < coughs; ++k) {
    Sound cough = MakeTone({.wave = Waveform::Saw, .fromHz = hz, .toHz = hz * 0.8f, .seconds = 0.12f, .amplitude = 0.5f,
                            .softness = 0.5f, .vibratoHz = 24, .vibratoCents = 120});
    cough.Mix(MakeNoise(NoiseColor::Brown, 0.12f, seed + k, 0.4f)).LowPass(1500).Envelope(
        {.attack = 0.005f, .decay = 0.05f, .sustain = 0.6f, .release = 0.05f});
    out.Append(cough, k == 0 ? 0 : 0.05f + 0.03f * (k % 2));
    hz *= 0.86f;
  }
  Sound pop = MakeNoise(NoiseColor::Pink, 0.09f, seed + 40, 0.8f);
  pop.LowPass(900).Envelope({.attack = 0.002f, .decay = 0.05f, .sustain = 0.2f, .release = 0.03f});
  out.Mix(pop, out.seconds() * 0.55f).Mix(pop, out.seconds() - 0.05f, 0.7f);
  // Short saw coughs leave an offset under them; nothing of the sputter lies that low.
  return std::move(out.HighPass(40));
}

// A bumper of the planets' pinball: a round bell-like "bloing" with a quick pitch drop.
Sound Bumper(float pitch, uint64_t seed) {
  Instrument bell = Instrument::Marimba();
  bell.pitchDropCents = 500;
  bell.bell = 0.6f;
  Sound s = PlayNote(bell, pitch, 0.25f);
  s.Mix(SoundEffects::Boing(seed).Gain(0.5f), 0);
  return s;
}
}  // namespace

AudioClipPtr EngineLoop() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::EngineLoop", "plane-engine", [] {
    Sound loop = Propeller(2, 92, 19, 251);
    loop.LowPass(2600);
    // The filter's first samples have not heard the end: build the loop twice and keep the second.
    Sound twice = Propeller(4, 92, 19, 251);
    twice.LowPass(2600);
    std::vector<float> second(twice.samples().begin() + loop.size(), twice.samples().end());
    Sound seamless(std::move(second));
    Loudness(seamless, kLoopRms);
    return seamless.ToLoopClip("plane-engine");
  });
  return clip;
}

const std::vector<AudioClipPtr>& EngineFailures() {
  static const std::vector<AudioClipPtr> clips = [] {
    std::vector<AudioClipPtr> made;
    const struct {
      float hz;
      int coughs;
    } kinds[] = {{150, 5}, {130, 4}, {170, 6}};
    for (int k = 0; k < 3; ++k) {
      const std::string name = "plane-sputter-" + std::to_string(k + 1);
      const float hz = kinds[k].hz;
      const int coughs = kinds[k].coughs;
      made.push_back(Later("FlyerShowSounds::EngineFailures/" + std::to_string(k), name, [hz, coughs, k, name] {
        Sound s = Sputter(hz, coughs, 300 + static_cast<uint64_t>(k) * 11);
        // A sputter always comes with the character's scared voice: a little under the other effects
        // so that the two together stay clear of the mixer's clipper.
        return Loudness(s, kEffectRms - 2).ToClip(name);
      }));
    }
    return made;
  }();
  return clips;
}

AudioClipPtr Falling() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::Falling", "plane-fall", [] {
    // A slide whistle all the way down, and a soft far-away plop at the bottom.
    Sound whistle = MakeTone({.wave = Waveform::Sine, .fromHz = 1500, .toHz = 260, .seconds = 1.6f, .amplitude = 0.5f,
                              .vibratoHz = 6, .vibratoCents = 30});
    whistle.Mix(MakeNoise(NoiseColor::White, 1.6f, 77, 0.05f).BandPass(1800, 2));
    whistle.Envelope({.attack = 0.04f, .decay = 0.2f, .sustain = 0.9f, .release = 0.3f});
    whistle.Append(SoundEffects::Thud(78).Gain(0.5f), 0.05f);
    return Loudness(whistle, kEffectRms).ToClip("plane-fall");
  });
  return clip;
}

AudioClipPtr BirdSquawk() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::BirdSquawk", "bird-squawk", [] {
    // Two startled chirps, the second higher, and a flutter of wings.
    Sound s;
    for (int k = 0; k < 2; ++k) {
      Sound chirp = MakeTone({.wave = Waveform::Triangle, .fromHz = 1300.0f + 500 * k, .toHz = 2300.0f + 400 * k,
                              .seconds = 0.12f, .amplitude = 0.5f, .softness = 0.3f, .vibratoHz = 30, .vibratoCents = 150});
      chirp.Envelope({.attack = 0.004f, .decay = 0.04f, .sustain = 0.7f, .release = 0.04f});
      s.Append(chirp, k ? 0.04f : 0);
    }
    Sound flutter = MakeNoise(NoiseColor::Pink, 0.35f, 91, 0.3f);
    flutter.BandPass(900, 1.2f);
    for (int i = 0; i < flutter.size(); ++i)
      flutter.samples()[static_cast<size_t>(i)] *= 0.5f + 0.5f * std::sin(static_cast<float>(kTwoPi) * 22 * i / kSampleRate);
    flutter.FadeIn(0.02f).FadeOut(0.15f);
    s.Mix(flutter, 0.1f);
    // The show plays it on a channel of its own at full volume (fading it out from there), over the
    // engine's hum: so it is made under the other effects.
    return Loudness(s, kEffectRms - 3.5f).ToClip("bird-squawk");
  });
  return clip;
}

AudioClipPtr Countdown() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::Countdown", "rocket-countdown", [] {
    // Three beeps a second apart and a higher fourth, over a rumble that grows until the launch.
    Sound rumble = MakeNoise(NoiseColor::Brown, 3.7f, 121, 0.5f);
    rumble.LowPass(300);
    for (int i = 0; i < rumble.size(); ++i) {
      const float k = static_cast<float>(i) / rumble.size();
      rumble.samples()[static_cast<size_t>(i)] *= 0.1f + 0.9f * k * k;
    }
    rumble.FadeIn(0.05f).FadeOut(0.05f);
    Instrument beep = Instrument::SoftSquare();
    for (int k = 0; k < 4; ++k) rumble.Mix(PlayNote(beep, k < 3 ? 81 : 88, k < 3 ? 0.15f : 0.35f), 0.3f + 0.95f * k, 0.9f);
    return Loudness(rumble, kEffectRms).ToClip("rocket-countdown");
  });
  return clip;
}

AudioClipPtr Launch() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::Launch", "rocket-launch", [] {
    // A roar that swells at once and fades away as the rocket leaves, with a whoosh on top.
    Sound roar = MakeNoise(NoiseColor::Brown, 2.2f, 131, 0.6f);
    roar.LowPassSweep(900, 250).Envelope({.attack = 0.05f, .decay = 0.4f, .sustain = 0.6f, .release = 1.2f});
    roar.Mix(SoundEffects::Whoosh(132), 0.05f, 0.8f);
    return Loudness(roar, kEffectRms).ToClip("rocket-launch");
  });
  return clip;
}

const std::vector<AudioClipPtr>& PinballHits() {
  static const std::vector<AudioClipPtr> clips = [] {
    std::vector<AudioClipPtr> made;
    const float pitches[] = {76, 79, 83};
    for (int k = 0; k < 3; ++k) {
      const std::string name = "pinball-hit-" + std::to_string(k + 1);
      const float pitch = pitches[k];
      made.push_back(Later("FlyerShowSounds::PinballHits/" + std::to_string(k), name, [pitch, k, name] {
        Sound s = Bumper(pitch, 140 + static_cast<uint64_t>(k));
        return Loudness(s, kEffectRms).ToClip(name);
      }));
    }
    return made;
  }();
  return clips;
}

AudioClipPtr PinballStart() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::PinballStart", "pinball-start", [] {
    // The plunger let go: a springy twang that zips up.
    Sound zip = MakeTone({.wave = Waveform::Triangle, .fromHz = 220, .toHz = 1400, .seconds = 0.3f, .amplitude = 0.5f,
                          .softness = 0.2f, .vibratoHz = 28, .vibratoCents = 90});
    zip.Envelope({.attack = 0.003f, .decay = 0.08f, .sustain = 0.7f, .release = 0.08f});
    zip.Mix(SoundEffects::Whoosh(151).Gain(0.6f), 0);
    return Loudness(zip, kEffectRms).ToClip("pinball-start");
  });
  return clip;
}

AudioClipPtr PinballEnd() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::PinballEnd", "pinball-end", [] {
    // Popping back out: a pop and a little three-note "ta-da-da" down.
    Sound s = SoundEffects::Pop(161);
    s.Mix(Jingle({84, 79, 76}, 0.09f, Instrument::Marimba()), 0.05f, 0.9f);
    return Loudness(s, kEffectRms).ToClip("pinball-end");
  });
  return clip;
}

AudioClipPtr SpaceTune() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::SpaceTune", "space-tune", [] {
    return ShowSound::Tune({.mood = Mood::Dreamy, .rootPitch = 62, .bpm = 104, .bars = 4}, 7107, Instrument::MusicBox(), 0.3f,
                           "space-tune");
  });
  return clip;
}

const std::vector<AudioClipPtr>& Coins() {
  static const std::vector<AudioClipPtr> clips = [] {
    std::vector<AudioClipPtr> made;
    for (int k = 0; k < 3; ++k) {
      const std::string name = "gold-coin-" + std::to_string(k + 1);
      made.push_back(Later("FlyerShowSounds::Coins/" + std::to_string(k), name, [k, name] {
        Sound s = SoundEffects::Coin(170 + static_cast<uint64_t>(k));
        if (k == 2) s.Mix(SoundEffects::Coin(175), 0.08f, 0.7f);  // two coins at once
        return Loudness(s, kEffectRms).ToClip(name);
      }));
    }
    return made;
  }();
  return clips;
}

AudioClipPtr Twinkle() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::Twinkle", "rainbow-twinkle", [] {
    Sound s = SoundEffects::Sparkle(181);
    s.Mix(Arpeggio(72, {4, 7}, 0.07f, Instrument::MusicBox(), 2), 0.05f, 0.8f);
    return Loudness(s, kEffectRms).ToClip("rainbow-twinkle");
  });
  return clip;
}

AudioClipPtr DiscoTune() {
  static const AudioClipPtr clip = Later("FlyerShowSounds::DiscoTune", "disco-tune", [] {
    return ShowSound::Tune({.mood = Mood::Happy, .rootPitch = 65, .bpm = 120, .bars = 4}, 9119, Instrument::SoftSquare(), 0.5f,
                           "disco-tune", [](LoopScore& score) {
                             // Four on the floor, claps on two and four, hi-hats between the beats.
                             score.drums.clear();
                             for (int beat = 0; beat < score.beats; ++beat) {
                               score.drums.push_back({Drum::Kick, static_cast<float>(beat), 1});
                               score.drums.push_back({Drum::HiHat, beat + 0.5f, 0.7f});
                               if (beat % 2 == 1) score.drums.push_back({Drum::Clap, static_cast<float>(beat), 0.8f});
                             }
                           });
  });
  return clip;
}
}  // namespace FlyerShowSounds
