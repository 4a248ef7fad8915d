#pragma once
// A mono sound being made: float samples at 48000 Hz. Effects change it in place and return it, so
// recipes read as chains:  MakeNoise(NoiseColor::Pink, 0.4f, seed).BandPass(1200, 1.5f).Envelope({...}).
// ToClip finishes it into an AudioClip that never clips and starts and ends at silence.

#include <string>
#include <vector>

#include "content/kit/sound/Adsr.h"
#include "platform/base/AudioClip.h"

constexpr int kSampleRate = 48000;

class Sound {
 public:
  Sound() = default;
  explicit Sound(std::vector<float> samples) : samples_(std::move(samples)) {}
  static Sound Silence(float seconds);
  // Sample count for a duration (negative durations give 0).
  static int SamplesFor(float seconds);

  int size() const { return static_cast<int>(samples_.size()); }
  bool empty() const { return samples_.empty(); }
  float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }
  float operator[](int i) const { return samples_[i]; }
  float Peak() const;
  // Loudness as RMS over the whole sound, in dBFS (-200 for silence).
  float RmsDb() const;

  Sound& Gain(float factor);
  // Scales so that the loudest sample is `peak` (a silent sound stays silent).
  Sound& Normalize(float peak = 0.9f);
  // Scales to an RMS of `rmsDb` dBFS, then down again if that would lift a peak above `peakCap`.
  Sound& SetRms(float rmsDb, float peakCap = 0.85f);
  // Shapes the whole sound with an envelope whose release ends with the sound.
  Sound& Envelope(const Adsr& envelope);
  // Smooth (raised-cosine) fades at the start and at the end.
  Sound& FadeIn(float seconds);
  Sound& FadeOut(float seconds);
  Sound& LowPass(float hz, float q = 0.707f);
  Sound& HighPass(float hz, float q = 0.707f);
  Sound& BandPass(float hz, float q = 1.0f);
  // A low-pass or band-pass whose frequency glides exponentially from one value to another over the sound.
  Sound& LowPassSweep(float fromHz, float toHz, float q = 0.707f);
  Sound& BandPassSweep(float fromHz, float toHz, float q = 1.0f);
  // Quieter copies of the sound after itself, each `delaySeconds` later and `feedback` times softer.
  Sound& Echo(float delaySeconds, float feedback, int repeats = 3);
  // Adds another sound starting `atSeconds` in, growing this one if needed.
  Sound& Mix(const Sound& other, float atSeconds = 0, float gain = 1);
  Sound& Append(const Sound& other, float gapSeconds = 0);
  // Keeps only the first `seconds` (a short fade-out avoids a click at the cut).
  Sound& Trim(float seconds);

  static Sound Concatenate(const std::vector<Sound>& parts, float gapSeconds = 0);
  // A loop of the parts one after the other, each running `overlapSeconds` into the next and the
  // last into the first (what runs past the end is folded onto the start): a sound that goes on
  // and on without a seam or a hole, as long as the parts overlap more than their fades.
  static Sound JoinedLoop(const std::vector<Sound>& parts, float overlapSeconds);

  // A finished clip: softly limited below 1, with the first and last samples faded to 0.
  AudioClip ToClip(std::string name) const;
  // A finished clip meant to loop: softly limited, ends left untouched so the loop stays seamless.
  AudioClip ToLoopClip(std::string name) const;

 private:
  std::vector<float> samples_;
};

// Bends samples smoothly towards the ceiling once they pass a knee, so no sample reaches 1. Memoryless,
// so a seamless loop stays seamless.
float SoftLimit(float sample);
