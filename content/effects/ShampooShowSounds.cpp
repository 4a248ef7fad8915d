#include "content/effects/ShampooShowSounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/effects/ShowSound.h"
#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Babble.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Levels.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/Synth.h"

namespace ShampooShowSounds {
namespace {
using ShowSound::Loudness;
// Effects sit at about -16 dBFS RMS; short taps a little under, long textures a little more under.
constexpr float kEffectRms = -16;
constexpr float kSoftRms = -18;

// Evens out a sound whose loudness sits in one sharp peak (a bang): quiet parts are raised more
// than loud ones, so it reaches an effect's loudness without clipping.
Sound& Squash(Sound& sound, float exponent) {
  const float peak = std::max(sound.Peak(), 1e-6f);
  for (float& v : sound.samples()) v = std::copysign(std::pow(std::fabs(v) / peak, exponent), v) * peak;
  return sound;
}

// One clip per recipe, made when first played (or ahead by the background maker) and kept between runs.
#define SHAMPOO_CLIP(Function, recipeName, clipName, rms, body)                                        \
  AudioClipPtr Function() {                                                                            \
    static const AudioClipPtr clip = ShowSound::Later("ShampooShowSounds::" recipeName, clipName, [] { \
      Sound s = body();                                                                                \
      return Loudness(s, rms).ToClip(clipName);                                                        \
    });                                                                                                \
    return clip;                                                                                       \
  }

Sound Slide(float fromHz, float toHz, float seconds, float vibratoCents = 30) {
  return MakeTone({.wave = Waveform::Sine, .fromHz = fromHz, .toHz = toHz, .seconds = seconds, .amplitude = 0.6f,
                   .vibratoHz = 6, .vibratoCents = vibratoCents})
      .Envelope({.attack = 0.01f, .decay = 0.05f, .sustain = 0.85f, .release = 0.06f});
}

Sound FishSplashSound() {
  Sound s = SoundEffects::Splash(41);
  s.Mix(SoundEffects::Bloop(42).Gain(0.5f), 0.04f);
  return s;
}

Sound WormFallSound() { return Slide(1500, 420, 0.3f, 20); }

Sound WormImpactSound() {
  Sound s = SoundEffects::Bloop(51);
  s.Mix(SoundEffects::Thud(52).Gain(0.35f));
  return s;
}

Sound WormYieldSound() {
  Voice v = Voice::Squeaky();
  v.pitchHz = 620;
  return Babble("eek!", 53, v);
}

Sound WormHammerSound() {
  // A wooden toy mallet: a hollow knock with a springy boing after it.
  Sound knock = MakeTone({.wave = Waveform::Triangle, .fromHz = 520, .toHz = 300, .seconds = 0.09f, .amplitude = 0.7f,
                          .softness = 0.5f})
                    .Envelope({.attack = 0.001f, .decay = 0.04f, .sustain = 0.3f, .release = 0.04f});
  Sound click = MakeNoise(NoiseColor::White, 0.03f, 54, 0.4f);
  click.BandPass(2500, 1.5f).FadeOut(0.02f);
  knock.Mix(click);
  knock.Mix(SoundEffects::Boing(55).Gain(0.45f), 0.05f);
  return knock;
}

Sound WormExitSound() {
  Sound zip = Slide(300, 1800, 0.22f, 0);
  zip.Mix(SoundEffects::Pop(56).Gain(0.5f), 0.2f);
  return zip;
}

Sound BallPopSound() {
  Sound s = SoundEffects::Pop(61);
  s.Mix(SoundEffects::Boing(62).Gain(0.4f), 0.03f);
  return s;
}

Sound RocketFlySound() {
  Sound s = SoundEffects::Whoosh(71);
  Sound whistle = Slide(700, 2100, 0.5f, 15).Gain(0.35f);
  return s.Mix(whistle);
}

Sound RocketBangSound() {
  Sound s = SoundEffects::Burst(72);
  // A crackle of little pops trailing after the bang.
  for (int k = 0; k < 6; ++k) s.Mix(SoundEffects::Pop(73 + k).Gain(0.35f - 0.04f * k), 0.12f + 0.07f * k);
  return Squash(s, 0.6f);
}

Sound HeartBangSound() {
  Sound s = SoundEffects::Burst(81);
  s.Mix(SoundEffects::Pop(82).Gain(0.5f), 0.02f);
  return Squash(s, 0.6f);
}

Sound MagicSpellSound() {
  Sound s = SoundEffects::Sparkle(83);
  s.Mix(SoundEffects::Sparkle(84).Gain(0.7f), 0.25f);
  return s;
}

Sound HowlSound() {
  // A cartoon wolf by a small child: "a-woooo" up and down, wobbly and round, never a growl.
  Sound a = MakeTone({.wave = Waveform::Triangle, .fromHz = 330, .toHz = 520, .seconds = 0.25f, .amplitude = 0.5f,
                      .softness = 0.7f, .vibratoHz = 5, .vibratoCents = 20})
                .Envelope({.attack = 0.03f, .decay = 0.05f, .sustain = 0.8f, .release = 0.05f});
  Sound woo = MakeTone({.wave = Waveform::Triangle, .fromHz = 620, .toHz = 380, .seconds = 1.3f, .amplitude = 0.55f,
                        .softness = 0.7f, .vibratoHz = 6, .vibratoCents = 45})
                  .Envelope({.attack = 0.08f, .decay = 0.2f, .sustain = 0.8f, .release = 0.45f});
  woo.LowPass(2200);
  a.Append(woo, 0.02f);
  return a;
}

Sound StringsSound() {
  // Plucked strings tiptoeing down a silly little scale, like a cartoon sneaking up.
  const float notes[] = {76, 75, 74, 73, 72, 71, 64, 67};
  Sound out;
  for (int i = 0; i < 8; ++i) out.Mix(PlayNote(Instrument::Pluck(), notes[i], 0.12f, i % 2 ? 0.7f : 1.0f), 0.18f * i);
  return out;
}

Sound BatWingsSound() {
  // Soft flaps: short puffs of low noise, quick and a little uneven, fading away upwards.
  Sound out;
  for (int k = 0; k < 14; ++k) {
    Sound flap = MakeNoise(NoiseColor::Pink, 0.07f, 90 + k, 0.5f);
    flap.LowPass(1100).Envelope({.attack = 0.005f, .decay = 0.03f, .sustain = 0.4f, .release = 0.03f});
    out.Mix(flap, 0.09f * k + 0.015f * (k % 3), 1.0f - 0.05f * k);
  }
  // Short low puffs leave an offset under them; the flaps have nothing that low.
  return std::move(out.HighPass(40));
}
}  // namespace

SHAMPOO_CLIP(FishSplash, "FishSplash", "fish-splash", kEffectRms, FishSplashSound)
SHAMPOO_CLIP(WormFall, "WormFall", "worm-fall", kSoftRms, WormFallSound)
SHAMPOO_CLIP(WormImpact, "WormImpact", "worm-plop", kEffectRms, WormImpactSound)
SHAMPOO_CLIP(WormYield, "WormYield", "worm-eek", kEffectRms, WormYieldSound)
SHAMPOO_CLIP(WormHammer, "WormHammer", "worm-hammer", kEffectRms, WormHammerSound)
SHAMPOO_CLIP(WormExit, "WormExit", "worm-zip", kSoftRms, WormExitSound)
SHAMPOO_CLIP(BallPop, "BallPop", "ball-pop", kSoftRms, BallPopSound)
SHAMPOO_CLIP(RocketFly, "RocketFly", "rocket-whoosh", kSoftRms, RocketFlySound)
SHAMPOO_CLIP(RocketBang, "RocketBang", "rocket-bang", kEffectRms, RocketBangSound)
SHAMPOO_CLIP(HeartBang, "HeartBang", "heart-bang", kEffectRms, HeartBangSound)
SHAMPOO_CLIP(MagicSpell, "MagicSpell", "magic-spell", kEffectRms, MagicSpellSound)
SHAMPOO_CLIP(Howl, "Howl", "silly-howl", kEffectRms, HowlSound)
SHAMPOO_CLIP(Strings, "Strings", "sneaky-strings", kSoftRms, StringsSound)
SHAMPOO_CLIP(BatWings, "BatWings", "bat-wings", kSoftRms, BatWingsSound)

AudioClipPtr InflateLoop() {
  static const AudioClipPtr clip = ShowSound::Later("ShampooShowSounds::InflateLoop", "balloon-inflate", [] {
    // Puffs of air, each running into the next and the last into the first: the loop blows on
    // without a seam or a silent gap, under the show's music like every loop that plays on.
    std::vector<Sound> puffs;
    for (int k = 0; k < 4; ++k) puffs.push_back(SoundEffects::Inflate(91 + k).Gain(k % 2 ? 0.85f : 1.0f));
    Sound loop = Sound::JoinedLoop(puffs, 0.18f);
    return loop.SetRms(kEffectLoopRmsDb).ToLoopClip("balloon-inflate");
  });
  return clip;
}
}  // namespace ShampooShowSounds
