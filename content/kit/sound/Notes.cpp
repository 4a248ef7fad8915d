/*
 * Turns pitches and instrument settings into sampled sound. PlayNote does the synthesis:
 * oscillators feed an optional mellowing filter, bell overtones join after it, and the envelope
 * shapes the sum. PlaySequence and Jingle call it for each note and mix the results at their start
 * times, so release tails overlap the notes that follow. Arpeggio only builds a pitch list and
 * hands it to Jingle.
 */
#include "content/kit/sound/Notes.h"

#include <algorithm>
#include <cmath>

#include "content/kit/sound/Filters.h"

float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
// The floor keeps the logarithm finite when hz is zero or negative.
float HzToMidi(float hz) { return 69.0f + 12.0f * std::log2(std::max(hz, 1e-3f) / 440.0f); }

Instrument Instrument::MusicBox() {
  Instrument i;
  i.wave = Waveform::Sine;
  i.envelope = {0.002f, 0.6f, 0.0f, 0.3f};
  i.gain = 0.35f;
  i.softness = 0;
  i.bell = 0.6f;
  return i;
}

Instrument Instrument::Marimba() {
  Instrument i;
  i.wave = Waveform::Sine;
  i.envelope = {0.002f, 0.35f, 0.0f, 0.15f};
  i.gain = 0.45f;
  i.softness = 0;
  i.bell = 0.35f;
  i.pitchDropCents = 30;
  return i;
}

Instrument Instrument::Flute() {
  Instrument i;
  i.wave = Waveform::Triangle;
  i.envelope = {0.04f, 0.1f, 0.8f, 0.12f};
  i.gain = 0.35f;
  i.softness = 0.6f;
  i.vibratoHz = 5.5f;
  i.vibratoCents = 14;
  return i;
}

Instrument Instrument::Pluck() {
  Instrument i;
  i.wave = Waveform::Triangle;
  i.envelope = {0.002f, 0.25f, 0.0f, 0.12f};
  i.gain = 0.45f;
  i.softness = 0.2f;
  i.detuneCents = 6;
  i.pitchDropCents = 40;
  return i;
}

Instrument Instrument::SoftSquare() {
  Instrument i;
  i.wave = Waveform::Square;
  i.envelope = {0.006f, 0.08f, 0.6f, 0.1f};
  i.gain = 0.22f;
  i.softness = 0.55f;
  i.vibratoHz = 6;
  i.vibratoCents = 8;
  return i;
}

Instrument Instrument::Bass() {
  Instrument i;
  i.wave = Waveform::Triangle;
  i.envelope = {0.006f, 0.2f, 0.6f, 0.1f};
  i.gain = 0.5f;
  i.softness = 0.5f;
  return i;
}

// Softness 0.75 puts the filter cutoff in PlayNote at 1 + 24 * 0.0625 = 2.5 times the note's
// frequency, which takes the edge off the saw.
Instrument Instrument::Pad() {
  Instrument i;
  i.wave = Waveform::Saw;
  i.envelope = {0.25f, 0.3f, 0.7f, 0.5f};
  i.gain = 0.12f;
  i.softness = 0.75f;
  i.detuneCents = 10;
  return i;
}

Sound PlayNote(const Instrument& instrument, float pitch, float held, float velocity) {
  const Adsr& env = instrument.envelope;
  float total = env.Duration(held);
  int n = Sound::SamplesFor(total);
  std::vector<float> out(n);
  float hz = MidiToHz(pitch);
  Oscillator main(instrument.wave), second(instrument.wave, 0.37f), vibrato(Waveform::Sine);
  Oscillator partialA(Waveform::Sine), partialB(Waveform::Sine);
  // Two gentle poles in a row: mellow without the hiss a single pole lets through.
  OnePole mellow, mellower;
  float softness = std::clamp(instrument.softness, 0.0f, 1.0f);
  // The cutoff follows the pitch, so high and low notes are dulled alike: 25 times the note's
  // frequency near softness 0, the frequency itself at 1.
  mellow.SetCutoff(hz * (1.0f + 24.0f * (1.0f - softness) * (1.0f - softness)));
  mellower = mellow;
  float detune = std::exp2(instrument.detuneCents / 1200.0f);
  // Two voices at half level together peak no higher than one.
  float voices = instrument.detuneCents != 0 ? 0.5f : 1.0f;
  float bell = std::clamp(instrument.bell, 0.0f, 1.0f);
  // Decays run as per-sample products rather than an exp() per sample.
  auto stepFor = [](float seconds) { return static_cast<float>(std::exp(-1.0 / (seconds * kSampleRate))); };
  float bend = instrument.pitchDropCents, bendStep = stepFor(0.012f);
  float ringA = 0.5f * bell, ringAStep = stepFor(0.08f), ringB = 0.25f * bell, ringBStep = stepFor(0.035f);
  bool wobbles = instrument.vibratoHz > 0 && instrument.vibratoCents != 0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    float cents = bend;
    if (wobbles) cents += instrument.vibratoCents * std::min(t / 0.15f, 1.0f) * vibrato.Next(instrument.vibratoHz);
    float f = cents != 0 ? hz * std::exp2(cents / 1200.0f) : hz;
    // The bend shrinks with a 12 ms time constant, so 40 cents falls below 0.01 after about 0.1 s.
    // Snapping it to 0 then lets a note without vibrato skip exp2.
    bend = std::fabs(bend) > 0.01f ? bend * bendStep : 0.0f;
    float s = main.Next(f);
    if (instrument.detuneCents != 0) s += second.Next(f * detune);
    s *= voices;
    if (softness > 0) s = mellower.LowPass(mellow.LowPass(s)) * (1.0f + softness);
    // ringB starts lower and fades faster than ringA, so testing ringA covers both. Adding the
    // overtones after the filter keeps softness from dulling them.
    if (bell > 0 && ringA > 1e-5f) {
      // Overtones at the ratios of a struck bar; they fade much faster than the note itself.
      s += ringA * partialA.Next(f * 2.76f) + ringB * partialB.Next(f * 5.4f);
      ringA *= ringAStep, ringB *= ringBStep;
    }
    // The envelope is read one sample ahead, so the last sample falls at the note's full length,
    // where the release ends.
    out[i] = s * env.LevelAt(t + 1.0f / kSampleRate, held) * instrument.gain * velocity;
  }
  return Sound(std::move(out));
}

// At 120 bpm a beat is 0.5 s, so a note at beat 3 starts at 1.5 s. Notes may overlap and come in
// any order, because Mix adds them and grows the sound as needed.
Sound PlaySequence(const std::vector<Note>& notes, const Instrument& instrument, float bpm) {
  float beat = 60.0f / std::max(bpm, 1.0f);
  Sound out;
  for (const Note& note : notes) {
    out.Mix(PlayNote(instrument, note.pitch, note.length * beat, note.velocity), note.start * beat);
  }
  return out;
}

Sound Jingle(const std::vector<float>& pitches, float noteSeconds, const Instrument& instrument) {
  Sound out;
  for (size_t i = 0; i < pitches.size(); ++i) {
    bool last = i + 1 == pitches.size();
    out.Mix(PlayNote(instrument, pitches[i], last ? noteSeconds * 2.5f : noteSeconds), noteSeconds * i);
  }
  return out;
}

// Root 60 with {0, 4, 7} over two octaves gives 60, 64, 67, 72, 76, 79 and the closing 84. Octave
// counts below 1 are treated as 1.
Sound Arpeggio(float rootPitch, const std::vector<int>& intervals, float noteSeconds, const Instrument& instrument,
               int octaves) {
  std::vector<float> pitches;
  for (int octave = 0; octave < std::max(octaves, 1); ++octave)
    for (int interval : intervals) pitches.push_back(rootPitch + 12.0f * octave + interval);
  pitches.push_back(rootPitch + 12.0f * std::max(octaves, 1));
  return Jingle(pitches, noteSeconds, instrument);
}
