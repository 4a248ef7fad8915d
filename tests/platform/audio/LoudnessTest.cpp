// The loudness meter against signals whose figures the standard fixes: its calibration tone, a
// stereo tone, the gates (quiet stretches left out), the true peak between samples, and silence.

#include "platform/audio/Loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// A sine of `dbfs` peak level in every one of `channels`, `seconds` long, starting at `phase`.
std::vector<float> Sine(double hz, double dbfs, double seconds, int channels, double phase = 0) {
  const double a = std::pow(10.0, dbfs / 20);
  const size_t frames = static_cast<size_t>(std::lround(seconds * kRate));
  std::vector<float> out(frames * channels);
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      out[f * channels + c] = static_cast<float>(a * std::sin(2 * kPi * hz * f / kRate + phase));
  return out;
}

double Integrated(const std::vector<std::vector<float>>& parts, int channels) {
  LoudnessMeter meter(kRate, channels);
  for (const auto& p : parts) meter.Add(p.data(), p.size() / channels);
  return meter.IntegratedLufs();
}
}  // namespace

TEST(LoudnessTest, TheCalibrationToneInOneChannelReadsMinusThreeLufs) {
  // A full-scale 997 Hz sine in one channel: -3.01 LUFS.
  EXPECT_NEAR(Integrated({Sine(997, 0, 5, 1)}, 1), -3.01, 0.05);
  // The same in the left channel of a stereo pair, the right silent.
  std::vector<float> left = Sine(997, 0, 5, 2);
  for (size_t i = 1; i < left.size(); i += 2) left[i] = 0;
  EXPECT_NEAR(Integrated({left}, 2), -3.01, 0.05);
}

TEST(LoudnessTest, AStereoToneReadsItsPeakLevel) {
  // Both channels add up: a 1 kHz stereo sine of -20 dBFS (and of -23) reads -20 (-23) LUFS.
  EXPECT_NEAR(Integrated({Sine(1000, -20, 5, 2)}, 2), -20.0, 0.1);
  EXPECT_NEAR(Integrated({Sine(1000, -23, 5, 2)}, 2), -23.0, 0.1);
  // Below 1 kHz the weighting takes a little away, above it adds (the head's own boost).
  EXPECT_LT(Integrated({Sine(100, -20, 5, 2)}, 2), -20.0);
  EXPECT_GT(Integrated({Sine(4000, -20, 5, 2)}, 2), -20.0);
  EXPECT_LT(Integrated({Sine(20, -20, 5, 2)}, 2), -30.0);  // a rumble hardly counts
}

TEST(LoudnessTest, TheGatesLeaveQuietStretchesOut) {
  // Tone levels and lengths after the EBU's test signals; each reads -23 LUFS.
  EXPECT_NEAR(Integrated({Sine(1000, -36, 10, 2), Sine(1000, -23, 60, 2), Sine(1000, -36, 10, 2)}, 2), -23.0, 0.1);
  EXPECT_NEAR(Integrated({Sine(1000, -72, 10, 2), Sine(1000, -36, 10, 2), Sine(1000, -23, 60, 2),
                          Sine(1000, -36, 10, 2), Sine(1000, -72, 10, 2)},
                         2),
              -23.0, 0.1);
  EXPECT_NEAR(Integrated({Sine(1000, -26, 20, 2), Sine(1000, -20, 20.1, 2), Sine(1000, -26, 20, 2)}, 2), -23.0, 0.1);
  // Without the relative gate the -36 dBFS stretches would pull the first figure well down: a run
  // of tone and pause must not read like the tone alone when the pause is loud enough to count.
  EXPECT_LT(Integrated({Sine(1000, -30, 10, 2), Sine(1000, -23, 10, 2)}, 2), -23.5);
}

TEST(LoudnessTest, SilenceAndTooShortASignalReadAsSilence) {
  EXPECT_EQ(Integrated({std::vector<float>(2 * kRate * 2, 0.0f)}, 2), LoudnessMeter::kSilence);
  EXPECT_EQ(Integrated({Sine(1000, -75, 3, 2)}, 2), LoudnessMeter::kSilence);  // under the -70 gate
  EXPECT_EQ(Integrated({Sine(1000, -20, 0.39, 2)}, 2), LoudnessMeter::kSilence);  // no whole block
  EXPECT_NEAR(Integrated({Sine(1000, -20, 0.4, 2)}, 2), -20.0, 0.3);               // one block
  LoudnessMeter empty(kRate, 2);
  EXPECT_EQ(empty.TruePeakDbtp(), LoudnessMeter::kSilence);
  EXPECT_TRUE(empty.MomentaryLufs().empty());
}

TEST(LoudnessTest, TheTruePeakFindsWhatLiesBetweenSamples) {
  // A full-scale sine at a quarter of the rate, 45 degrees off: every sample at 0.707 (-3 dBFS),
  // the wave itself reaching 1.0 between them.
  LoudnessMeter meter(kRate, 2);
  const std::vector<float> s = Sine(kRate / 4.0, 0, 1, 2, kPi / 4);
  meter.Add(s.data(), s.size() / 2);
  EXPECT_NEAR(meter.SamplePeakDbfs(), -3.01, 0.01);
  EXPECT_GT(meter.TruePeakDbtp(), -0.4);
  EXPECT_LT(meter.TruePeakDbtp(), 0.2);
  // A low tone has no peaks between samples: true and sample peak agree.
  LoudnessMeter low(kRate, 2);
  const std::vector<float> t = Sine(440, -6, 1, 2);
  low.Add(t.data(), t.size() / 2);
  EXPECT_NEAR(low.TruePeakDbtp(), -6.0, 0.05);
  EXPECT_NEAR(low.SamplePeakDbfs(), -6.0, 0.01);
}

TEST(LoudnessTest, ShortTermAndMomentaryFollowTheSignal) {
  LoudnessMeter meter(kRate, 2);
  const std::vector<float> loud = Sine(1000, -20, 4, 2), soft = Sine(1000, -40, 4, 2);
  meter.Add(loud.data(), loud.size() / 2);
  meter.Add(soft.data(), soft.size() / 2);
  const std::vector<double> momentary = meter.MomentaryLufs();
  ASSERT_EQ(momentary.size(), 77u);  // 8 s: a block every 100 ms, each 400 ms long
  EXPECT_NEAR(momentary[10], -20.0, 0.1);
  EXPECT_NEAR(momentary.back(), -40.0, 0.1);
  const std::vector<double> shortTerm = meter.ShortTermLufs(1.0);
  ASSERT_EQ(shortTerm.size(), 6u);  // 3 s windows starting at 0, 1, ... 5 s
  EXPECT_NEAR(shortTerm[0], -20.0, 0.1);
  EXPECT_NEAR(shortTerm[5], -40.0, 0.1);
  // Feeding in pieces gives the same figures as feeding at once.
  LoudnessMeter pieces(kRate, 2);
  for (size_t at = 0; at < loud.size(); at += 2 * 777) pieces.Add(loud.data() + at, std::min<size_t>(777, (loud.size() - at) / 2));
  pieces.Add(soft.data(), soft.size() / 2);
  EXPECT_NEAR(pieces.IntegratedLufs(), meter.IntegratedLufs(), 1e-9);
}

TEST(LoudnessTest, PlainLevelsOfOneChannel) {
  const std::vector<float> s = Sine(1000, -6, 1, 1);
  EXPECT_NEAR(SignalLevel::PeakDbfs(s), -6.0, 0.01);
  EXPECT_NEAR(SignalLevel::RmsDbfs(s), -6.0 - 3.01, 0.02);
  EXPECT_EQ(SignalLevel::RmsDbfs({}), LoudnessMeter::kSilence);
  EXPECT_EQ(SignalLevel::Db(0), LoudnessMeter::kSilence);
  EXPECT_NEAR(SignalLevel::Db(0.5), -6.02, 0.01);
}
