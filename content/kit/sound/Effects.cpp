/*
 * Builds short game sounds from synthesised tones, noise and notes. Layers are shaped by filters
 * and envelopes, mixed at offsets in seconds, and brought to a chosen peak by Leveled as the last
 * step, so gains inside an effect only set the balance between its layers. Variation comes from
 * the seed, either through a generator from RandomFor or passed straight to the noise. Splash is
 * partly made of Bloop, and Burst, Success and Fanfare of Sparkle, so a change to either of those
 * is heard in them too.
 */
#include "content/kit/sound/Effects.h"

#include <cmath>

#include "content/kit/KitRandom.h"
#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/Synth.h"

namespace SoundEffects {
namespace {
// A seeded generator per effect, so that two effects with the same seed still differ from each other.
KitRandom RandomFor(const char* effect, uint64_t seed) { return KitRandom(KitRandom::Combine(KitRandom::Hash(effect), seed)); }

// Effects are levelled by their peak so that none needs the limiter and their loudness matches.
Sound Leveled(Sound sound, float peak) { return std::move(sound.Normalize(peak)); }
}  // namespace

Sound Pop(uint64_t seed) {
  KitRandom r = RandomFor("pop", seed);
  float top = r.Range(700, 1000);
  // The pitch drops to about a third within 0.07 seconds: a start of 1000 Hz ends at 350 Hz. The
  // short noise mixed in below adds the click at the front.
  Sound body = MakeTone({.fromHz = top, .toHz = top * 0.35f, .seconds = 0.07f, .amplitude = 0.7f})
                   .Envelope({0.001f, 0.02f, 0.4f, 0.04f});
  Sound snap = MakeNoise(NoiseColor::White, 0.02f, seed, 0.5f).BandPass(3000, 1.0f).Envelope({0.001f, 0.004f, 0.3f, 0.012f});
  return Leveled(body.Mix(snap, 0, 0.6f), 0.7f);
}

Sound Bloop(uint64_t seed) {
  KitRandom r = RandomFor("bloop", seed);
  float low = r.Range(280, 420);
  // Tripling the frequency lifts the pitch by an octave and a fifth, for example from 300 to 900
  // Hz.
  return Leveled(MakeTone({.fromHz = low, .toHz = low * 3.0f, .seconds = 0.12f, .amplitude = 0.6f})
      .Envelope({0.004f, 0.04f, 0.6f, 0.06f}), 0.6f);
}

// Droplets take the seeds seed * 31 + i, so the four differ and neighbouring splashes share none:
// seed 2 uses 62 to 65, seed 3 uses 93 to 96.
Sound Splash(uint64_t seed) {
  KitRandom r = RandomFor("splash", seed);
  Sound wash = MakeNoise(NoiseColor::Pink, 0.55f, seed, 0.7f)
                   .BandPassSweep(r.Range(2800, 3600), 500, 0.7f)
                   .Envelope({0.008f, 0.12f, 0.35f, 0.35f});
  // A few droplets falling back after the wave.
  for (int i = 0; i < 4; ++i) wash.Mix(Bloop(seed * 31 + i).Gain(0.35f), r.Range(0.08f, 0.4f));
  return Leveled(wash, 0.6f);
}

Sound Squeak(uint64_t seed) {
  KitRandom r = RandomFor("squeak", seed);
  float base = r.Range(900, 1150);
  Sound up = MakeTone({.wave = Waveform::Square, .fromHz = base, .toHz = base * 1.5f, .seconds = 0.09f,
                       .amplitude = 0.35f, .softness = 0.7f, .vibratoHz = 28, .vibratoCents = 40});
  // Starts at the frequency where the first part ended, so the join has no jump in pitch: a base
  // of 1000 Hz goes to 1500 and back to 1200. Keep the two factors of 1.5 equal.
  Sound down = MakeTone({.wave = Waveform::Square, .fromHz = base * 1.5f, .toHz = base * 1.2f, .seconds = 0.13f,
                         .amplitude = 0.35f, .softness = 0.7f, .vibratoHz = 28, .vibratoCents = 40});
  // The envelope comes after Append so that both parts swell and fade as one squeak.
  return Leveled(up.Append(down).BandPass(base * 1.3f, 0.8f).Gain(2.0f).Envelope({0.01f, 0.05f, 0.8f, 0.06f}), 0.6f);
}

Sound Scrub(uint64_t seed) {
  KitRandom r = RandomFor("scrub", seed);
  Sound out;
  // Two strokes, back and forth.
  for (int i = 0; i < 2; ++i) {
    float from = i == 0 ? 1400.0f : 2400.0f, to = i == 0 ? 2400.0f : 1400.0f;
    Sound stroke = MakeNoise(NoiseColor::Pink, 0.16f, seed + i, 0.5f).BandPassSweep(from, to, 1.6f).Envelope({0.04f, 0.03f, 0.8f, 0.07f});
    // The first stroke starts at 0 whatever is drawn, as i is 0; the second starts 0.16 to 0.19
    // seconds in.
    out.Mix(stroke, i * r.Range(0.16f, 0.19f));
  }
  return Leveled(out, 0.4f);
}

Sound Spray(float seconds, uint64_t seed) {
  // Water, not hiss: pink noise for the rush and brown noise for its body, rounded off well below the
  // hiss range, with a slow swell (a few bubbles' worth) so it does not sound like a steady fan.
  Sound rush = MakeNoise(NoiseColor::Pink, seconds, seed, 0.5f).HighPass(180).LowPass(2600).LowPass(3200);
  // The second layer uses seed + 1 so that it is not built from the same random numbers as the
  // first.
  rush.Mix(MakeNoise(NoiseColor::Brown, seconds, seed + 1, 0.5f).HighPass(90).LowPass(900), 0, 0.8f);
  // A reference into rush: the loop changes the sound in place, and the fades below work on the
  // result.
  std::vector<float>& s = rush.samples();
  constexpr float kTwoPi = 6.2831853f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // The product of the sines stays within -1 and 1, so the gain stays between 0.7 and 1. The
    // slower sine makes the 5 Hz ripple come and go, and the pattern repeats every 0.8 seconds.
    s[i] *= 0.85f + 0.15f * std::sin(kTwoPi * 5.0f * t) * std::sin(kTwoPi * 1.25f * t);
  }
  // Soft ends: played back to back, the joins breathe instead of clicking.
  return Leveled(rush.FadeIn(0.03f).FadeOut(0.05f), 0.35f);
}

Sound Boing(uint64_t seed) {
  KitRandom r = RandomFor("boing", seed);
  float base = r.Range(170, 220);
  // The vibrato makes the spring: 14 Hz over 0.35 seconds is about five wobbles, each nearly a
  // semitone (100 cents) deep.
  return Leveled(MakeTone({.wave = Waveform::Triangle, .fromHz = base, .toHz = base * 2.2f, .seconds = 0.35f,
                   .amplitude = 0.6f, .softness = 0.4f, .vibratoHz = 14, .vibratoCents = 90})
      .Envelope({0.004f, 0.1f, 0.55f, 0.2f}), 0.65f);
}

Sound Whoosh(uint64_t seed) {
  // Attack and release are equally long and together fill most of the half second, so the noise
  // swells and dies away instead of striking.
  return Leveled(MakeNoise(NoiseColor::Pink, 0.5f, seed, 0.6f).BandPassSweep(400, 2400, 1.4f).Envelope({0.22f, 0.05f, 0.8f, 0.22f}), 0.45f);
}

Sound Thud(uint64_t seed) {
  // Falls one octave, from 110 to 55 Hz, which stays above the 30 Hz high-pass applied at the end.
  Sound body = MakeTone({.fromHz = 110, .toHz = 55, .seconds = 0.3f, .amplitude = 0.7f}).Envelope({0.003f, 0.08f, 0.3f, 0.2f});
  Sound squelch = MakeNoise(NoiseColor::Brown, 0.35f, seed, 0.6f).LowPassSweep(1200, 250).Envelope({0.005f, 0.1f, 0.4f, 0.2f});
  // The falling tone leaves its swing lopsided: what would sit as an offset is filtered away.
  return Leveled(body.Mix(squelch, 0.01f).HighPass(30), 0.7f);
}

Sound Inflate(uint64_t seed) {
  KitRandom r = RandomFor("inflate", seed);
  Sound air = MakeNoise(NoiseColor::Pink, 0.45f, seed, 0.5f).BandPassSweep(500, 1600, 1.2f).Envelope({0.06f, 0.1f, 0.7f, 0.15f});
  float base = r.Range(260, 320);
  // Lasts as long as the air and rises with it, so the two are heard as one stretching skin.
  Sound stretch = MakeTone({.wave = Waveform::Triangle, .fromHz = base, .toHz = base * 1.6f, .seconds = 0.45f,
                            .amplitude = 0.2f, .softness = 0.6f, .vibratoHz = 9, .vibratoCents = 25})
                      .Envelope({0.08f, 0.1f, 0.7f, 0.15f});
  return Leveled(air.Mix(stretch), 0.5f);
}

Sound Burst(uint64_t seed) {
  Sound bang = MakeNoise(NoiseColor::Pink, 0.4f, seed, 0.9f).LowPassSweep(6000, 400).Envelope({0.001f, 0.05f, 0.25f, 0.3f});
  Sound thump = MakeTone({.fromHz = 160, .toHz = 50, .seconds = 0.2f, .amplitude = 0.6f}).Envelope({0.001f, 0.05f, 0.3f, 0.12f});
  // Sparkle arrives already levelled to 0.45, so half gain puts it at a peak of 0.225 under the
  // bang.
  return Leveled(bang.Mix(thump).Mix(Sparkle(seed).Gain(0.5f), 0.08f), 0.85f);
}

Sound Tap(uint64_t seed) {
  KitRandom r = RandomFor("tap", seed);
  // The upper bound of a whole-number Range is left out, so the note is 84 or 86.
  return Leveled(PlayNote(Instrument::Marimba(), 84 + r.Range(0, 2) * 2.0f, 0.03f, 0.8f), 0.45f);
}

Sound Coin(uint64_t seed) {
  KitRandom r = RandomFor("coin", seed);
  Instrument chime = Instrument::SoftSquare();
  chime.softness = 0.35f;
  chime.vibratoCents = 0;
  chime.envelope = {0.002f, 0.15f, 0.35f, 0.2f};
  float root = 83 + static_cast<float>(r.Range(0, 2));  // B5 then E6, the coin's classic leap
  Sound out = PlayNote(chime, root, 0.07f);
  out.Mix(PlayNote(chime, root + 5, 0.3f), 0.075f);
  // The quiet music box note is root + 5 + 12, an octave above the second note, and starts
  // together with it.
  return Leveled(out.Mix(PlayNote(Instrument::MusicBox(), root + 17, 0.3f, 0.4f), 0.075f), 0.6f);
}

Sound Sparkle(uint64_t seed) {
  KitRandom r = RandomFor("sparkle", seed);
  // Notes of a C major pentatonic scale, so whichever ones are drawn sound well together.
  constexpr int kHigh[] = {84, 86, 88, 91, 93, 96, 98, 100};
  Instrument bell = Instrument::MusicBox();
  bell.envelope = {0.002f, 0.25f, 0.0f, 0.15f};
  bell.gain = 0.25f;
  Sound out;
  for (int i = 0; i < 7; ++i) {
    // The random delay is shorter than the 0.045 second step, so the notes keep their order; the
    // last starts at 0.27 to 0.29 seconds.
    out.Mix(PlayNote(bell, static_cast<float>(kHigh[r.Range(0, 8)]), 0.05f, r.Range(0.5f, 1.0f)), i * 0.045f + r.Range(0.0f, 0.02f));
  }
  return Leveled(out.Echo(0.09f, 0.35f, 2), 0.45f);
}

Sound Success(uint64_t seed) {
  KitRandom r = RandomFor("success", seed);
  // The root is 72, 74 or 76, and the tune climbs its major chord to the octave.
  float root = 72 + static_cast<float>(r.Range(0, 3)) * 2;
  Sound tune = Jingle({root, root + 4, root + 7, root + 12}, 0.09f, Instrument::Marimba());
  // The sparkle's 0.27 is three times the 0.09 given to Jingle; change them together.
  return Leveled(tune.Mix(Sparkle(seed).Gain(0.4f), 0.27f), 0.7f);
}

Sound Fanfare(uint64_t seed) {
  KitRandom r = RandomFor("fanfare", seed);
  float root = 67 + static_cast<float>(r.Range(0, 3));
  Instrument lead = Instrument::SoftSquare();
  lead.gain = 0.2f;
  Sound out;
  // Read in step with starts, so both need one entry per note. A root of 67 gives G G G C E G, a
  // call that opens into a C major chord.
  const float pitches[] = {root, root, root, root + 5, root + 9, root + 12};
  const float starts[] = {0, 0.12f, 0.24f, 0.36f, 0.6f, 0.84f};
  for (int i = 0; i < 6; ++i) out.Mix(PlayNote(lead, pitches[i], i == 5 ? 0.6f : 0.1f), starts[i]);
  // The bass moves from the low root up a fourth, from G to C for a root of 67, and reaches it at
  // 0.84 with the long last note and the sparkle.
  out.Mix(PlayNote(Instrument::Bass(), root - 12, 0.3f), 0).Mix(PlayNote(Instrument::Bass(), root - 7, 0.6f), 0.84f);
  return Leveled(out.Mix(Sparkle(seed).Gain(0.35f), 0.84f), 0.75f);
}
}  // namespace SoundEffects
