/*
 * Synthesises the lobby's music, effects and voices in code, with no recordings. Each public
 * function gives a static pointer and a building lambda to Once, so the work is not repeated on
 * later calls. Effects are mixed from kit sounds, tones and noise, and go through Finished for a
 * common treatment of level and ends. Voices start as lists of VoicePoint, which Sing turns into
 * sound; Laugh only writes such a list. The music loop alone bypasses Finished.
 */
#include "content/shell/LobbySounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "content/kit/KitRandom.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Filters.h"
#include "content/kit/sound/Levels.h"
#include "content/kit/sound/MusicLoop.h"
#include "content/kit/sound/Notes.h"
#include "content/kit/sound/Oscillator.h"
#include "content/kit/sound/Synth.h"

namespace LobbySounds {
namespace {
using Kit::Once;

// One moment of a sung line: pitch, the three formants of the vowel, loudness and breath.
struct VoicePoint {
  // Seconds from the start of the line. Points must be in rising order, and the last one sets the
  // length of the sound.
  float t;
  float hz;
  float f1, f2, f3;
  float level;
  float breath = 0.08f;
};
// Vowels of a child's voice.
constexpr float kA[] = {1000, 1500, 3100};
// Like the others, three formant frequencies in hertz, lowest first; At copies them into f1, f2
// and f3.
constexpr float kE[] = {650, 2200, 3200};
constexpr float kI[] = {420, 2800, 3600};
constexpr float kO[] = {620, 1000, 2900};
constexpr float kU[] = {450, 900, 2700};

VoicePoint At(float t, float hz, const float (&vowel)[3], float level, float breath = 0.08f) {
  return {t, hz, vowel[0], vowel[1], vowel[2], level, breath};
}

// A voiced source (a soft saw with a little breath noise) through three moving band-passes.
Sound Sing(const std::vector<VoicePoint>& points, uint64_t seed, float vibratoCents = 35) {
  // Interpolation needs a pair of points, so a shorter list gives an empty sound.
  if (points.size() < 2) return {};
  const float seconds = points.back().t;
  const int n = Sound::SamplesFor(seconds);
  std::vector<float> out(static_cast<size_t>(n));
  Oscillator source(Waveform::Saw);
  KitRandom noise(seed);
  Biquad band[3];
  OnePole soften;
  soften.SetCutoff(5000);
  size_t k = 0;
  VoicePoint p = points[0];
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Pitch, formants and level are refreshed every 32 samples, which saves recomputing the filter
    // coefficients for each one. The search for the segment only moves forward and stops at the
    // last pair, so k + 1 stays a valid index.
    if (i % 32 == 0) {
      while (k + 2 < points.size() && points[k + 1].t <= t) ++k;
      const VoicePoint& a = points[k];
      const VoicePoint& b = points[k + 1];
      // The lower limit avoids dividing by zero when two points share a time, and the clamp holds
      // the end values outside the segment.
      const float u = std::clamp((t - a.t) / std::max(1e-4f, b.t - a.t), 0.0f, 1.0f);
      auto mix = [u](float x, float y) { return x + (y - x) * u; };
      p = {t, mix(a.hz, b.hz), mix(a.f1, b.f1), mix(a.f2, b.f2), mix(a.f3, b.f3), mix(a.level, b.level),
           mix(a.breath, b.breath)};
      band[0].SetBandPass(p.f1, 5);
      band[1].SetBandPass(p.f2, 7);
      band[2].SetBandPass(p.f3, 9);
    }
    // Cents are 1200ths of an octave: 35 of them swing the pitch by about 2 percent each way, six
    // times a second.
    const float vibrato = std::pow(2.0f, vibratoCents / 1200 * std::sin(6.0f * 6.2831853f * t));
    const float voiced = source.Next(p.hz * vibrato) * 0.6f;
    const float breath = (noise.Range(-1.0f, 1.0f)) * p.breath;
    // Breath replaces voice instead of adding to it: at 0.08 the mix is 92 percent of the voiced
    // source, at 0.7 mostly noise.
    const float x = voiced * (1 - p.breath) + breath;
    // The three bands run side by side on the same input, and the higher formants are weaker. The
    // level is applied after the filters, so a point with level 0 is silent.
    const float shaped = band[0].Process(x) + band[1].Process(x) * 0.55f + band[2].Process(x) * 0.22f;
    out[static_cast<size_t>(i)] = soften.LowPass(shaped) * p.level;
  }
  return Sound(std::move(out));
}

// "ha", "hi" or "ho" syllables one after another, falling in pitch: a laugh.
Sound Laugh(int syllables, float startHz, float endHz, const float (&vowel)[3], float syllable, float gap, uint64_t seed) {
  std::vector<VoicePoint> pts;
  float t = 0;
  for (int i = 0; i < syllables; ++i) {
    // Six syllables from 720 to 560 Hz fall by 32 each: 720, 688, 656 and so on. The max keeps a
    // single syllable from dividing by zero.
    const float hz = startHz + (endHz - startHz) * static_cast<float>(i) / std::max(1, syllables - 1);
    // The "h" is a breathy start, 0.7 falling to 0.1 within 0.06 s while the vowel opens. The
    // points stay in order only if `syllable` is longer than 0.09 s; the shortest used is 0.11.
    pts.push_back(At(t, hz * 1.04f, vowel, 0, 0.7f));
    pts.push_back(At(t + 0.035f, hz * 1.06f, vowel, 0.6f, 0.45f));
    pts.push_back(At(t + 0.06f, hz, vowel, 1, 0.1f));
    pts.push_back(At(t + syllable - 0.03f, hz * 0.94f, vowel, 0.7f, 0.12f));
    pts.push_back(At(t + syllable, hz * 0.9f, vowel, 0, 0.2f));
    t += syllable + gap;
    // Holds the silent end through the gap, so the pitch does not start gliding early. It sits 1
    // ms before the next syllable to keep the times rising, and after the last one it adds a
    // silent tail.
    pts.push_back(At(t - 0.001f, hz * 0.9f, vowel, 0, 0.2f));
  }
  return Sing(pts, seed, 20);
}

// Levels every effect by its peak, with its ends faded so it never clicks.
AudioClip Finished(Sound sound, float peak, const char* name) {
  // The fades come after the levelling, so they do not influence the gain.
  sound.Normalize(peak).FadeIn(0.004f).FadeOut(0.02f);
  return sound.ToClip(name);
}
}  // namespace

AudioClipPtr Music() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    LoopScore score = ComposeLoop({.mood = Mood::Happy, .rootPitch = 60, .bpm = 116, .bars = 4}, 31);
    // A fade at the ends would be heard as a dip each time the loop comes round, so the music is
    // levelled by its average loudness and left unfaded.
    Sound loop = RenderLoop(score);
    // Music sits under the effects and voices.
    loop.SetRms(kMusicRmsDb);
    return loop.ToLoopClip("lobby-music");
  });
}

AudioClipPtr TouchBubble() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound s = SoundEffects::Bloop(7);
    s.Mix(SoundEffects::Pop(8).Gain(0.25f));
    return Finished(std::move(s), 0.6f, "touch-bubble");
  });
}

AudioClipPtr Boing() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(SoundEffects::Boing(5), 0.7f, "boing"); });
}

AudioClipPtr Explode() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound s = SoundEffects::Pop(21).Gain(1.2f);
    s.Mix(SoundEffects::Pop(22).Gain(0.6f), 0.03f);
    s.Mix(SoundEffects::Sparkle(4).Gain(0.7f), 0.04f);
    // Three quieter bubbles follow the burst at 0.1, 0.17 and 0.24 s.
    for (int i = 0; i < 3; ++i) s.Mix(SoundEffects::Bloop(40 + i).Gain(0.3f), 0.1f + 0.07f * i);
    return Finished(std::move(s), 0.85f, "bubble-burst");
  });
}

AudioClipPtr UnicornJump() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound spring = MakeTone({.wave = Waveform::Triangle, .fromHz = 260, .toHz = 900, .seconds = 0.32f, .amplitude = 0.5f,
                             .softness = 0.5f, .vibratoHz = 18, .vibratoCents = 60})
                       .Envelope({0.01f, 0.08f, 0.7f, 0.12f});
    Sound air = SoundEffects::Whoosh(12).Gain(0.6f);
    return Finished(std::move(spring.Mix(air)), 0.7f, "unicorn-jump");
  });
}

AudioClipPtr MudFall() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    Sound s = SoundEffects::Thud(3);
    Sound squelch = MakeNoise(NoiseColor::Brown, 0.45f, 9, 0.7f).BandPassSweep(900, 220, 2.0f).Envelope({0.01f, 0.1f, 0.5f, 0.25f});
    s.Mix(squelch, 0.02f);
    // Four short rising blobs follow the thud at 0.18, 0.27, 0.36 and 0.45 s, each starting 40 Hz
    // higher than the one before.
    for (int i = 0; i < 4; ++i) {
      Sound blob = MakeTone({.fromHz = 160.0f + 40 * i, .toHz = 420.0f + 50 * i, .seconds = 0.09f, .amplitude = 0.4f})
                       .Envelope({0.004f, 0.03f, 0.5f, 0.04f});
      s.Mix(blob, 0.18f + 0.09f * i, 0.5f);
    }
    return Finished(std::move(s), 0.8f, "mud-fall");
  });
}

AudioClipPtr OhNo() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    // "Oh" rises a little, "no" falls a long way: the melody says it in any language.
    std::vector<VoicePoint> pts = {
        At(0, 470, kO, 0, 0.5f),      At(0.04f, 480, kO, 0.8f), At(0.2f, 530, kO, 1),  At(0.3f, 520, kU, 0.6f),
        At(0.36f, 500, kU, 0.15f, 0.05f), At(0.42f, 500, kU, 0.3f, 0.05f),  // the "n"
        At(0.48f, 520, kO, 1),        At(0.75f, 420, kO, 0.95f), At(1.0f, 330, kU, 0.7f), At(1.15f, 300, kU, 0)};
    Sound voice = Sing(pts, 5, 40);
    // A soft "wah-wah" under it.
    Instrument horn = Instrument::Flute();
    // The horn is turned down and mixed in at 0.35 from 0.1 s on, so its three falling semitones
    // stay behind the voice.
    horn.gain = 0.25f;
    Sound sting = Jingle({62, 61, 60}, 0.3f, horn);
    voice.Mix(sting, 0.1f, 0.35f);
    return Finished(std::move(voice), 0.85f, "oh-no");
  });
}

AudioClipPtr Yeah() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    // The word comes from gliding through the vowels kI, kE and kA while the pitch climbs from 480
    // to 760 Hz; Sing blends the formants between the points.
    std::vector<VoicePoint> pts = {At(0, 480, kI, 0, 0.3f), At(0.05f, 500, kI, 0.9f), At(0.14f, 560, kE, 1),
                                   At(0.3f, 700, kA, 1),    At(0.5f, 760, kA, 0.8f), At(0.62f, 720, kA, 0)};
    return Finished(Sing(pts, 11, 50), 0.85f, "yeah");
  });
}

AudioClipPtr Laugh1() {
  static AudioClipPtr clip;
  // Six quick, high syllables of 0.11 s with gaps of 0.05 s last about 0.96 s. Laugh2 has five
  // slower ones at less than half the pitch and takes about 1.15 s.
  return Once(clip, [] { return Finished(Laugh(6, 720, 560, kI, 0.11f, 0.05f, 17), 0.8f, "laugh-rabbit"); });
}

AudioClipPtr Laugh2() {
  static AudioClipPtr clip;
  return Once(clip, [] { return Finished(Laugh(5, 330, 250, kO, 0.16f, 0.07f, 23), 0.85f, "laugh-elephant"); });
}

AudioClipPtr Theme() {
  static AudioClipPtr clip;
  return Once(clip, [] {
    // A bouncy tune in C major with a bass and a sparkle on the last chord.
    const std::vector<Note> tune = {{72, 0, 0.5f}, {76, 0.5f, 0.5f}, {79, 1, 0.5f}, {84, 1.5f, 0.75f},
                                    {81, 2.5f, 0.5f}, {84, 3, 0.5f}, {88, 3.5f, 2.0f}};
    const std::vector<Note> bass = {{48, 0, 1.5f}, {53, 1.5f, 1}, {55, 2.5f, 1}, {48, 3.5f, 2}};
    const std::vector<Note> chord = {{64, 3.5f, 2, 0.6f}, {67, 3.5f, 2, 0.6f}, {72, 3.5f, 2, 0.6f}};
    Sound s = PlaySequence(tune, Instrument::Marimba(), 150);
    // The same tune again on a second instrument, at 0.35, only colours the marimba.
    s.Mix(PlaySequence(tune, Instrument::MusicBox(), 150), 0, 0.35f);
    s.Mix(PlaySequence(bass, Instrument::Bass(), 150), 0, 0.8f);
    s.Mix(PlaySequence(chord, Instrument::Pad(), 150), 0, 0.7f);
    // At 150 beats a minute a beat lasts 0.4 s, so 1.4 s is beat 3.5, where the last chord starts.
    // The sparkle's time is in seconds and the notes are in beats, so a new tempo needs a new
    // value here.
    s.Mix(SoundEffects::Sparkle(14), 1.4f, 0.6f);
    return Finished(std::move(s), 0.85f, "flumbits-theme");
  });
}

}  // namespace LobbySounds
