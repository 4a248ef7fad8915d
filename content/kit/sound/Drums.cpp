/*
 * Renders one drum hit from short generated sounds: a falling tone for the kick and tom, filtered
 * noise for the hi-hat, shaker and clap, and both together for the snare. The seed goes only to
 * the noise, so a kick or tom is the same for every seed.
 */
#include "content/kit/sound/Drums.h"

#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Synth.h"

Sound MakeDrum(Drum drum, uint64_t seed) {
  switch (drum) {
    case Drum::Kick: {
      Sound body = MakeTone({.fromHz = 140, .toHz = 48, .seconds = 0.28f, .amplitude = 0.8f});
      return body.Envelope({0.002f, 0.08f, 0.35f, 0.18f});
    }
    case Drum::Snare: {
      Sound noise = MakeNoise(NoiseColor::Pink, 0.18f, seed, 0.5f).BandPass(2200, 0.8f).Envelope({0.002f, 0.05f, 0.2f, 0.12f});
      Sound body = MakeTone({.fromHz = 230, .toHz = 170, .seconds = 0.1f, .amplitude = 0.35f}).Envelope({0.002f, 0.03f, 0.3f, 0.06f});
      return noise.Mix(body);
    }
    case Drum::HiHat:
      return MakeNoise(NoiseColor::White, 0.06f, seed, 0.35f).HighPass(7000).LowPass(12000).Envelope({0.001f, 0.015f, 0.2f, 0.04f});
    case Drum::Shaker:
      return MakeNoise(NoiseColor::White, 0.09f, seed, 0.3f).BandPass(6000, 1.2f).Envelope({0.025f, 0.02f, 0.5f, 0.05f});
    case Drum::Tom: {
      Sound body = MakeTone({.fromHz = 220, .toHz = 120, .seconds = 0.25f, .amplitude = 0.6f});
      return body.Envelope({0.002f, 0.06f, 0.4f, 0.18f});
    }
    case Drum::Clap: {
      // A few quick noise bursts a hair apart, the way many hands never clap at once.
      Sound out;
      for (int i = 0; i < 3; ++i) {
        // The bursts start at 0, 0.011 and 0.022 s, so each 0.05 s burst overlaps the next. A seed
        // of its own keeps each from being a copy.
        out.Mix(MakeNoise(NoiseColor::White, 0.05f, seed + i, 0.35f).BandPass(1500, 1.0f).Envelope({0.001f, 0.01f, 0.3f, 0.035f}),
                0.011f * i);
      }
      return out;
    }
  }
  return Sound();
}
