#pragma once
// Raw material for sounds: tones with glides and vibrato, and noises.

#include <cstdint>

#include "content/kit/sound/Oscillator.h"
#include "content/kit/sound/Sound.h"

struct Tone {
  Waveform wave = Waveform::Sine;
  float fromHz = 440;
  float toHz = 0;  // where an exponential glide ends; 0 keeps fromHz
  float seconds = 0.25f;
  float amplitude = 0.5f;
  // 0 keeps the wave bright; towards 1 a low-pass that follows the pitch rounds it towards a sine.
  float softness = 0;
  float vibratoHz = 0;
  float vibratoCents = 0;
};

// The tone at full level throughout; give it an Envelope (or FadeIn/FadeOut) before use.
Sound MakeTone(const Tone& tone);

enum class NoiseColor {
  White,  // flat: hiss, sprays
  Pink,   // softer, every octave equally loud: splashes, wind
  Brown,  // deep rumble: rushing water, thuds
};

// A noise of the given colour, peaking near `amplitude`; the same seed gives the same noise.
Sound MakeNoise(NoiseColor color, float seconds, uint64_t seed, float amplitude = 0.5f);
