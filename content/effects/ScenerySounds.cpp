/*
 * Synthesises the scenery shows' sounds from short recipes of tones, filtered noise and ready-made
 * effects. Each public function keeps its clip in a local static, so every caller shares one clip,
 * and the recipe itself runs only when the sound is needed. Effects pass through one step that
 * evens out their loudness and softens their ends; tunes take a separate path through the music
 * loop maker. The recipes use fixed seeds, so a sound does not change from one making to the next.
 */
#include "content/effects/ScenerySounds.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/effects/ShowSound.h"
#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/MusicLoop.h"
#include "content/kit/sound/Synth.h"

namespace ScenerySounds {
namespace {
// Decibels, applied after the recipe has run. Amplitudes inside a recipe therefore set only the
// balance between its parts; making a whole effect louder there changes nothing lasting.
constexpr float kEffectRms = -16;

// One clip per recipe, made when first played (or ahead by the background maker).
AudioClipPtr Effect(const char* name, Sound (*make)()) {
  // The work may run long after this call, and the lambda holds `name` as a bare pointer, so pass
  // a string literal and never a temporary's text. `make` is a plain function pointer, which means
  // a recipe cannot capture anything. The prefix keeps these keys apart from clips of the same
  // name made elsewhere, but two effects here must not share a name.
  return ShowSound::Later(std::string("ScenerySounds::") + name, name, [name, make] {
    Sound s = make();
    // The fades come after the loudness step and are only 2 and 6 milliseconds long: enough to
    // avoid a click at either end without dulling a sharp attack.
    return ShowSound::Loudness(s, kEffectRms).FadeIn(0.002f).FadeOut(0.006f).ToClip(name);
  });
}
// One effect clip: its name and the recipe's body.
#define SCENERY_EFFECT(Fn, name, ...)                                         \
  AudioClipPtr Fn() {                                                         \
    static const AudioClipPtr clip = Effect(name, []() -> Sound __VA_ARGS__); \
    return clip;                                                              \
  }

// A tune of the scenery, over drums a little under its lead.
AudioClipPtr Tune(const char* name, LoopStyle style, uint64_t seed, Instrument (*lead)()) {
  // `lead` is passed as a function and called inside the lambda, so the instrument is built only
  // when the tune is. The style is captured by value and may be a temporary.
  return ShowSound::Later(std::string("ScenerySounds::") + name, name,
                          [name, style, seed, lead] { return ShowSound::Tune(style, seed, lead(), 0.4f, name); });
}

// A soft flap of a wing: a short puff of filtered noise.
Sound Flap(uint64_t seed, float hz) {
  // Attack, decay and release add up to 0.085 seconds, just inside the 0.09 of noise. `hz` is the
  // middle of the band that is let through, so a higher value gives a lighter flap.
  Sound s = MakeNoise(NoiseColor::Pink, 0.09f, seed, 0.6f);
  s.BandPass(hz, 1.2f).Envelope({.attack = 0.005f, .decay = 0.05f, .sustain = 0.3f, .release = 0.03f});
  return s;
}
// A silly bird call: a bright tone that leaps up and falls, with a wobble.
Sound Call(float fromHz, float toHz, float seconds) {
  Sound s = MakeTone({.wave = Waveform::Square, .fromHz = fromHz, .toHz = toHz, .seconds = seconds, .amplitude = 0.5f,
                      .softness = 0.6f, .vibratoHz = 22, .vibratoCents = 120});
  // The release grows with the length so that short calls keep their shape: 0.048 seconds for a
  // call of 0.16, 0.072 for one of 0.24.
  s.Envelope({.attack = 0.008f, .decay = 0.05f, .sustain = 0.7f, .release = seconds * 0.3f});
  return s;
}
// Lays a faint, even bed of noise under a chain of swells. Both parts last `seconds`, so they end
// together.
Sound Rustle(uint64_t seed, float seconds) {
  Sound s = MakeNoise(NoiseColor::Pink, seconds, seed, 0.5f);
  s.BandPass(2400, 0.8f).LowPass(5000);
  // Leaves shaking: the rustle comes in a few quick swells.
  Sound shaped = Sound::Silence(0);
  const int swells = 4;
  for (int k = 0; k < swells; ++k) {
    // For 0.35 seconds each swell lasts 0.0875, with its band rising from 2000 to 2900 Hz over the
    // four. Seeds from seed + 10 to seed + 13 keep the swells different from each other and from
    // the bed.
    Sound part = MakeNoise(NoiseColor::Pink, seconds / swells, seed + 10 + k, 0.5f);
    part.BandPass(2000 + 300 * k, 0.9f).Envelope({.attack = 0.01f, .decay = 0.04f, .sustain = 0.5f, .release = 0.03f});
    shaped.Append(part);
  }
  // At 0.3 the bed only fills the dips between swells; at full level it would cover them.
  s.Gain(0.3f).Mix(shaped);
  return s;
}
}  // namespace

// Six flaps start 0.12 seconds apart, the last at 0.6, and end by 0.69, inside the 0.75 of silence
// laid down first. Every second one is quieter and the band steps through 900, 980 and 1060 Hz, so
// the beats do not sound like copies. As with the other recipes, commas in the body split it into
// several macro arguments, which __VA_ARGS__ joins again.
SCENERY_EFFECT(WingFlaps, "toucan-flaps", {
  Sound s = Sound::Silence(0.75f);
  for (int k = 0; k < 6; ++k) s.Mix(Flap(40 + k, 900 + 80 * (k % 3)), 0.12f * k, k % 2 ? 0.8f : 1.0f);
  s.Mix(SoundEffects::Whoosh(7), 0, 0.5f);
  return s;
})

SCENERY_EFFECT(BranchCreak, "branch-creak", {
  Sound creak = MakeTone({.wave = Waveform::Saw, .fromHz = 180, .toHz = 120, .seconds = 0.35f, .amplitude = 0.4f,
                          .softness = 0.7f, .vibratoHz = 30, .vibratoCents = 90});
  creak.LowPass(1400).Envelope({.attack = 0.02f, .decay = 0.1f, .sustain = 0.5f, .release = 0.12f});
  creak.Mix(Rustle(51, 0.4f), 0.05f, 0.8f);
  return creak;
})

SCENERY_EFFECT(ToucanSquawk, "toucan-squawk", {
  Sound s = Call(700, 1400, 0.16f);
  s.Append(Call(1300, 600, 0.24f), 0.03f);
  s.Append(Call(900, 1600, 0.14f), 0.04f);
  return s;
})

SCENERY_EFFECT(ToucanPreen, "toucan-preen", {
  Sound s = SoundEffects::Scrub(60).Gain(0.8f);
  for (int k = 1; k < 3; ++k) s.Append(SoundEffects::Scrub(60 + k).Gain(0.8f), 0.06f);
  s.HighPass(600);
  s.Mix(Call(1200, 1500, 0.1f).Gain(0.5f), s.seconds() * 0.6f);
  return s;
})

SCENERY_EFFECT(ToucanPeck, "toucan-peck", {
  Sound s;
  for (int k = 0; k < 3; ++k) {
    // Each knock starts lower than the one before, at 1500, 1350 and 1200 Hz, and all fall to 700.
    Sound tok = MakeTone({.wave = Waveform::Triangle, .fromHz = 1500.0f - 150.0f * static_cast<float>(k), .toHz = 700, .seconds = 0.06f,
                          .amplitude = 0.7f});
    // A click of 0.02 seconds gives the knock its hard edge. It is mixed in before the envelope so
    // that tone and click fade as one.
    tok.Mix(MakeNoise(NoiseColor::White, 0.02f, 70 + k, 0.3f).HighPass(2000));
    tok.Envelope({.attack = 0.001f, .decay = 0.03f, .sustain = 0.2f, .release = 0.02f});
    // The first knock becomes the sound itself, so the 0.07 spacing applies only between knocks
    // and not before the first.
    if (k == 0) {
      s = tok;
    } else {
      s.Append(tok, 0.07f);
    }
  }
  return s;
})

SCENERY_EFFECT(SnakeHiss, "snake-hiss", {
  // A soft "sss" that wobbles like a giggle, not a threat.
  Sound hiss = MakeNoise(NoiseColor::White, 0.8f, 81, 0.4f);
  hiss.BandPass(4200, 1.4f).LowPass(7000);
  hiss.Envelope({.attack = 0.06f, .decay = 0.2f, .sustain = 0.6f, .release = 0.3f});
  Sound wobble = MakeTone({.wave = Waveform::Sine, .fromHz = 520, .toHz = 430, .seconds = 0.8f, .amplitude = 0.15f,
                           .vibratoHz = 9, .vibratoCents = 80});
  wobble.Envelope({.attack = 0.05f, .decay = 0.2f, .sustain = 0.6f, .release = 0.3f});
  hiss.Mix(wobble);
  return hiss;
})

SCENERY_EFFECT(SnakeGulp, "snake-gulp", {
  Sound gulp = MakeTone({.wave = Waveform::Sine, .fromHz = 420, .toHz = 120, .seconds = 0.22f, .amplitude = 0.7f});
  gulp.Envelope({.attack = 0.01f, .decay = 0.08f, .sustain = 0.6f, .release = 0.08f});
  Sound second = SoundEffects::Bloop(83);
  gulp.Append(second.LowPass(1500), 0.04f);
  return gulp;
})

SCENERY_EFFECT(BeeSting, "bee-sting", {
  Sound buzz = MakeTone({.wave = Waveform::Saw, .fromHz = 210, .toHz = 320, .seconds = 0.7f, .amplitude = 0.4f,
                         .softness = 0.5f, .vibratoHz = 18, .vibratoCents = 70});
  buzz.LowPass(2200).Envelope({.attack = 0.05f, .decay = 0.2f, .sustain = 0.8f, .release = 0.1f});
  Sound zip = MakeTone({.wave = Waveform::Triangle, .fromHz = 900, .toHz = 2200, .seconds = 0.12f, .amplitude = 0.6f});
  zip.Envelope({.attack = 0.005f, .decay = 0.04f, .sustain = 0.6f, .release = 0.04f});
  buzz.Append(zip, 0);
  return buzz;
})

SCENERY_EFFECT(LemonBump, "lemon-bump", {
  Sound s = SoundEffects::Boing(91);
  s.Mix(SoundEffects::Tap(92), 0, 0.6f);
  return s.Trim(0.28f);
})

SCENERY_EFFECT(LemonFall, "lemon-fall", {
  Sound fall = MakeTone({.wave = Waveform::Sine, .fromHz = 1200, .toHz = 400, .seconds = 0.35f, .amplitude = 0.5f,
                         .vibratoHz = 6, .vibratoCents = 30});
  fall.Envelope({.attack = 0.01f, .decay = 0.1f, .sustain = 0.7f, .release = 0.1f});
  fall.Mix(Rustle(93, 0.25f), 0, 0.7f);
  return fall;
})

SCENERY_EFFECT(LemonBurst, "lemon-burst", {
  Sound s = SoundEffects::Pop(94);
  s.Mix(SoundEffects::Splash(95), 0.02f, 0.7f);
  s.Mix(SoundEffects::Sparkle(96), 0.05f, 0.3f);
  return s;
})

SCENERY_EFFECT(BushRustle, "bush-rustle", { return Rustle(101, 0.35f); })

SCENERY_EFFECT(WormWhack, "worm-whack", {
  Sound s = SoundEffects::Thud(102);
  s.Mix(SoundEffects::Boing(103), 0.01f, 0.5f);
  return s;
})

SCENERY_EFFECT(WormSqueak, "worm-squeak", {
  Sound s = MakeTone({.wave = Waveform::Triangle, .fromHz = 900, .toHz = 1700, .seconds = 0.12f, .amplitude = 0.6f,
                      .vibratoHz = 14, .vibratoCents = 60});
  s.Envelope({.attack = 0.005f, .decay = 0.04f, .sustain = 0.7f, .release = 0.04f});
  Sound down = MakeTone({.wave = Waveform::Triangle, .fromHz = 1600, .toHz = 800, .seconds = 0.2f, .amplitude = 0.6f,
                         .vibratoHz = 14, .vibratoCents = 60});
  down.Envelope({.attack = 0.005f, .decay = 0.06f, .sustain = 0.6f, .release = 0.08f});
  s.Append(down, 0.01f);
  return s;
})

SCENERY_EFFECT(BallThrow, "ball-throw", { return SoundEffects::Whoosh(111); })

SCENERY_EFFECT(SnowballSplat, "snowball-splat", {
  Sound crunch = MakeNoise(NoiseColor::Pink, 0.25f, 112, 0.6f);
  crunch.LowPass(3000).Envelope({.attack = 0.002f, .decay = 0.08f, .sustain = 0.3f, .release = 0.1f});
  crunch.Mix(SoundEffects::Thud(113), 0, 0.8f);
  return crunch;
})

SCENERY_EFFECT(SlimeSplat, "slime-splat", {
  Sound s = SoundEffects::Splash(114);
  Sound squelch = MakeTone({.wave = Waveform::Sine, .fromHz = 300, .toHz = 90, .seconds = 0.25f, .amplitude = 0.6f,
                            .vibratoHz = 25, .vibratoCents = 150});
  squelch.Envelope({.attack = 0.005f, .decay = 0.1f, .sustain = 0.5f, .release = 0.1f});
  s.LowPass(2500).Mix(squelch, 0);
  return s;
})

AudioClipPtr JungleTune() {
  // Goes through Tune rather than the effect macro, so the effects' loudness target is not
  // applied. The static is set up once, even if two threads ask at the same time.
  static const AudioClipPtr clip =
      Tune("jungle-tune", {.mood = Mood::Playful, .rootPitch = 62, .bpm = 112, .bars = 4}, 2601, &Instrument::Marimba);
  return clip;
}

AudioClipPtr GroveTune() {
  // Only the style, seed and lead instrument set this apart from the jungle's tune. Changing any
  // of them gives different music, while the name must stay unique because it forms the clip's
  // key.
  static const AudioClipPtr clip =
      Tune("grove-tune", {.mood = Mood::Happy, .rootPitch = 65, .bpm = 104, .bars = 4}, 2611, &Instrument::Flute);
  return clip;
}
}  // namespace ScenerySounds
