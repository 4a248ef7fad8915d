/*
 * Fills a buffer sample by sample and moves it into a Sound. MakeTone works out a pitch for each
 * sample, feeds it to an oscillator and, if asked, through two filters in a row; MakeNoise draws a
 * random value and colours it with running sums. That state lives in locals, so each call starts
 * afresh.
 */
#include "content/kit/sound/Synth.h"

#include <algorithm>
#include <cmath>

#include "content/kit/KitRandom.h"
#include "content/kit/sound/Filters.h"

Sound MakeTone(const Tone& tone) {
  int n = Sound::SamplesFor(tone.seconds);
  std::vector<float> out(n);
  Oscillator oscillator(tone.wave);
  Oscillator vibrato(Waveform::Sine);
  float from = std::max(tone.fromHz, 1.0f);
  float to = tone.toHz > 0 ? tone.toHz : from;
  float logRatio = std::log(to / from);
  float softness = std::clamp(tone.softness, 0.0f, 1.0f);
  OnePole mellow, mellower;  // two gentle poles in a row, as for instruments
  for (int i = 0; i < n; ++i) {
    float u = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
    // Equal steps of u multiply the pitch equally: a glide from 440 to 880 Hz passes 622 Hz
    // halfway.
    float hz = from * std::exp(logRatio * u);
    if (tone.vibratoHz > 0 && tone.vibratoCents != 0)
      hz *= std::exp2(vibrato.Next(tone.vibratoHz) * tone.vibratoCents / 1200.0f);
    float s = oscillator.Next(hz);
    // At softness 0.5 the cutoff is 1 + 24 * 0.25 = 7 times the pitch, and the level is raised by
    // 1.5 to make up for the loss.
    if (softness > 0) {
      // The cutoff follows the pitch: from many overtones at softness 0 down to about the fundamental at 1.
      mellow.SetCutoff(hz * (1.0f + 24.0f * (1.0f - softness) * (1.0f - softness)));
      mellower.SetCutoff(hz * (1.0f + 24.0f * (1.0f - softness) * (1.0f - softness)));
      s = mellower.LowPass(mellow.LowPass(s)) * (1.0f + softness);
    }
    out[i] = s * tone.amplitude;
  }
  return Sound(std::move(out));
}

Sound MakeNoise(NoiseColor color, float seconds, uint64_t seed, float amplitude) {
  int n = Sound::SamplesFor(seconds);
  std::vector<float> out(n);
  KitRandom random(seed);
  // Pink by Paul Kellet's economy filter; brown by a leaky sum of white.
  float b0 = 0, b1 = 0, b2 = 0, brown = 0;
  for (int i = 0; i < n; ++i) {
    // Drawn before the colour is looked at, so one seed gives the same white sequence under each
    // colour.
    float white = random.Signed();
    float s = white;
    switch (color) {
      case NoiseColor::White:
        s = white * 0.9f;
        break;
      case NoiseColor::Pink:
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        s = (b0 + b1 + b2 + white * 0.1848f) * 0.28f;
        break;
      case NoiseColor::Brown:
        brown = 0.997f * brown + white * 0.06f;
        s = brown * 1.4f;
        break;
    }
    out[i] = s * amplitude;
  }
  return Sound(std::move(out));
}
