#include "content/kit/sound/Synth.h"

#include <gtest/gtest.h>

#include "SoundProbes.h"

using namespace SoundProbes;

TEST(Synth, EveryWaveformPlaysItsPitchWithinItsAmplitude) {
  for (Waveform wave : {Waveform::Sine, Waveform::Triangle, Waveform::Square, Waveform::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    Sound s = MakeTone({.wave = wave, .fromHz = 220, .seconds = 0.5f, .amplitude = 0.5f});
    EXPECT_EQ(s.size(), 24000);
    EXPECT_NEAR(ZeroCrossingHz(s.samples(), 0, 0.5f), 220, 1.0f);
    EXPECT_LE(s.Peak(), 0.5f * 1.1f);
    EXPECT_GT(s.Peak(), 0.45f);
    EXPECT_LT(std::fabs(s[0]), 0.5f * 0.05f + 1e-6f);  // every wave starts at its middle, not at a jump
  }
}

TEST(Synth, SineIsTheTextbookSine) {
  Sound s = MakeTone({.fromHz = 1234.5f, .seconds = 0.25f, .amplitude = 1});
  for (int i = 0; i < s.size(); ++i) {
    double phase = std::fmod(1234.5 * i / kSampleRate, 1.0);
    ASSERT_NEAR(s[i], std::sin(2 * 3.141592653589793 * phase), 2e-6) << i;
  }
}

TEST(Synth, BandLimitedEdgesKeepHighNotesClean) {
  // A naive 5 kHz square at 48 kHz folds loud overtones back below it; the smoothed one keeps them low.
  Sound square = MakeTone({.wave = Waveform::Square, .fromHz = 4997, .seconds = 0.5f, .amplitude = 0.5f});
  float fundamental = LevelAt(square.samples(), 4997);
  // The third overtone (14991 Hz) is real, the fifth (24985 Hz) would fold to 23015 Hz, the seventh to 13021 Hz.
  float folded = LevelAt(square.samples(), 48000 - 7 * 4997);
  EXPECT_GT(fundamental, 0.5f);
  EXPECT_LT(folded, fundamental * 0.05f);
}

TEST(Synth, GlidesAreExponentialFromStartToEnd) {
  Sound s = MakeTone({.fromHz = 200, .toHz = 800, .seconds = 1.0f});
  EXPECT_NEAR(ZeroCrossingHz(s.samples(), 0.0f, 0.05f), 200 * std::pow(4.0f, 0.025f), 8);
  EXPECT_NEAR(ZeroCrossingHz(s.samples(), 0.475f, 0.525f), 400, 10);  // the geometric middle
  EXPECT_NEAR(ZeroCrossingHz(s.samples(), 0.95f, 1.0f), 800 * std::pow(4.0f, -0.025f), 20);
}

TEST(Synth, VibratoWobblesAroundThePitchAndSoftnessDampsOvertones) {
  Sound vibrato = MakeTone({.fromHz = 440, .seconds = 1.0f, .vibratoHz = 5, .vibratoCents = 100});
  EXPECT_NEAR(ZeroCrossingHz(vibrato.samples(), 0, 1.0f), 440, 3);
  EXPECT_GT(ZeroCrossingHz(vibrato.samples(), 0.0f, 0.1f), 450);  // the first quarter wobble goes sharp
  EXPECT_LT(ZeroCrossingHz(vibrato.samples(), 0.1f, 0.2f), 430);  // the next one flat
  Sound bright = MakeTone({.wave = Waveform::Saw, .fromHz = 300, .seconds = 0.5f});
  Sound soft = MakeTone({.wave = Waveform::Saw, .fromHz = 300, .seconds = 0.5f, .softness = 0.9f});
  EXPECT_LT(LevelAt(soft.samples(), 2400) / LevelAt(soft.samples(), 300),
            0.3f * LevelAt(bright.samples(), 2400) / LevelAt(bright.samples(), 300));
}

TEST(Synth, NoiseIsRepeatableForASeedAndItsColourDecidesItsBrightness) {
  for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
    SCOPED_TRACE(static_cast<int>(color));
    Sound a = MakeNoise(color, 0.5f, 9), b = MakeNoise(color, 0.5f, 9), c = MakeNoise(color, 0.5f, 10);
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_NE(a.samples(), c.samples());
    EXPECT_LT(a.Peak(), 1.0f);
    EXPECT_GT(a.Peak(), 0.2f);
  }
  // Share of loudness above 4 kHz: white has most, pink less, brown hardly any.
  auto highShare = [](NoiseColor color) {
    Sound all = MakeNoise(color, 1.0f, 3);
    Sound high = all;
    high.HighPass(4000).HighPass(4000);
    return Rms(high.samples(), 0.1f, 1.0f) / Rms(all.samples(), 0.1f, 1.0f);
  };
  EXPECT_GT(highShare(NoiseColor::White), 1.5f * highShare(NoiseColor::Pink));
  EXPECT_GT(highShare(NoiseColor::Pink), 2.0f * highShare(NoiseColor::Brown));
}
