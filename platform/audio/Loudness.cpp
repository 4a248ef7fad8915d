/*
 * Turns a stream of samples into a few running figures and works out loudness from them only when
 * asked. Add sends each sample through its channel's two filters and sums the squares into 100 ms
 * quarters, while the two peaks are taken from the unfiltered sample. The loudness queries change
 * nothing and combine finished quarters, so they can be called between feeds; an unfinished
 * quarter counts for the peaks but not yet for loudness.
 */
#include "platform/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr double kPi = 3.14159265358979323846;
// The block loudness offset that makes a full-scale 997 Hz sine in one channel read -3.01 LUFS.
constexpr double kOffset = -0.691;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;
constexpr int kQuartersPerBlock = 4;  // 400 ms blocks every 100 ms

// The oversampling filter for the true peak: four phases of a windowed sinc, each with this many taps.
constexpr int kPhases = 4;
constexpr int kTaps = 12;

// Built once, on first use. The 48-tap sinc is dealt out in turn: phase 1 takes h[1], h[5] and so
// on up to h[45], so each phase estimates the signal at a different point between samples.
const std::vector<std::vector<double>>& Phases() {
  static const std::vector<std::vector<double>> phases = [] {
    const int length = kPhases * kTaps;
    const double centre = (length - 1) / 2.0;
    std::vector<double> h(length);
    for (int n = 0; n < length; ++n) {
      const double x = (n - centre) / kPhases;
      const double sinc = x == 0 ? 1.0 : std::sin(kPi * x) / (kPi * x);
      // Blackman-Harris window: low ripple for a short filter.
      const double u = 2 * kPi * n / (length - 1);
      const double window = 0.35875 - 0.48829 * std::cos(u) + 0.14128 * std::cos(2 * u) - 0.01168 * std::cos(3 * u);
      h[n] = sinc * window;
    }
    std::vector<std::vector<double>> out(kPhases, std::vector<double>(kTaps));
    for (int p = 0; p < kPhases; ++p) {
      double sum = 0;
      for (int k = 0; k < kTaps; ++k) sum += out[p][k] = h[k * kPhases + p];
      // Each phase passes a steady level unchanged.
      for (double& v : out[p]) v /= sum;
    }
    return out;
  }();
  return phases;
}

// A mean square of 0 has no logarithm, so it becomes kSilence instead of minus infinity; 1.0 gives
// -0.691.
double LufsOf(double meanSquare) { return meanSquare > 0 ? kOffset + 10 * std::log10(meanSquare) : LoudnessMeter::kSilence; }
}  // namespace

double LoudnessMeter::Biquad::Process(double x) {
  // Transposed direct form II.
  const double y = b0 * x + z1;
  // z1 needs the old z2, so it must be updated before z2 is overwritten.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return y;
}

LoudnessMeter::LoudnessMeter(int sampleRate, int channels)
    : rate_(std::max(sampleRate, 1)), channels_(std::max(channels, 1)) {
  quarterFrames_ = static_cast<size_t>(std::lround(rate_ * 0.1));
  // The K-weighting's two stages, made for this rate from their analogue prototypes.
  Biquad shelf{}, highPass{};
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent bends the corner frequency so that it lands in the right place at this sample
    // rate. Dividing by a0 below lets Process leave that factor out.
    const double k = std::tan(kPi * f0 / rate_);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2 * (k * k - 1) / a0;
    shelf.a2 = (1 - k / q + k * k) / a0;
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate_);
    const double a0 = 1 + k / q + k * k;
    // These three sum to 0, so a constant offset in the signal fades out of the measurement.
    highPass.b0 = 1;
    highPass.b1 = -2;
    highPass.b2 = 1;
    highPass.a1 = 2 * (k * k - 1) / a0;
    highPass.a2 = (1 - k / q + k * k) / a0;
  }
  shelf_.assign(channels_, shelf);
  highPass_.assign(channels_, highPass);
  history_.assign(channels_, std::vector<float>(2 * kTaps, 0.0f));
}

double LoudnessMeter::Oversampled(int channel, float sample) {
  // Each sample is kept twice, kTaps apart, so the newest kTaps lie side by side wherever the
  // ring stands.
  std::vector<float>& h = history_[channel];
  // With historyAt_ at 3 the sample goes to h[3] and h[15], and the window read is h[4] to h[15],
  // oldest to newest.
  h[historyAt_] = h[historyAt_ + kTaps] = sample;
  const float* newestLast = h.data() + historyAt_ + 1;  // oldest first, newest at [kTaps - 1]
  double peak = 0;
  for (const std::vector<double>& phase : Phases()) {
    const double* c = phase.data();
    double y = 0;
    for (int k = 0; k < kTaps; ++k) y += c[k] * newestLast[kTaps - 1 - k];
    peak = std::max(peak, std::fabs(y));
  }
  return peak;
}

// Filter states, history and the current quarter carry over between calls, so cutting a signal
// into pieces does not change the result.
void LoudnessMeter::Add(const float* interleaved, size_t frames) {
  if (!interleaved) return;
  for (size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (int c = 0; c < channels_; ++c) {
      const float x = interleaved[f * channels_ + c];
      samplePeak_ = std::max(samplePeak_, static_cast<double>(std::fabs(x)));
      // The raw sample is included because the filter's centre (23.5) falls between taps: no phase
      // reproduces the sample itself.
      truePeak_ = std::max({truePeak_, static_cast<double>(std::fabs(x)), Oversampled(c, x)});
      const double weighted = highPass_[c].Process(shelf_[c].Process(x));
      sum += weighted * weighted;
    }
    // The channels share one ring position, so it moves only after all of them have stored this
    // frame.
    historyAt_ = (historyAt_ + 1) % kTaps;
    current_ += sum;
    if (++framesInCurrent_ == quarterFrames_) {
      quarters_.push_back(current_);
      current_ = 0;
      framesInCurrent_ = 0;
    }
  }
}

// The caller keeps first + count within quarters_ and count above 0. Channels are already summed
// in each quarter, so the division is by frames alone.
double LoudnessMeter::LoudnessOfQuarters(size_t first, size_t count) const {
  const double sum = std::accumulate(quarters_.begin() + first, quarters_.begin() + first + count, 0.0);
  return LufsOf(sum / (static_cast<double>(count) * quarterFrames_));
}

std::vector<double> LoudnessMeter::MomentaryLufs() const {
  std::vector<double> blocks;
  // Blocks overlap by three quarters: 10 quarters give 7 blocks, fewer than 4 give none.
  for (size_t i = 0; i + kQuartersPerBlock <= quarters_.size(); ++i)
    blocks.push_back(LoudnessOfQuarters(i, kQuartersPerBlock));
  return blocks;
}

std::vector<double> LoudnessMeter::ShortTermLufs(double stepSeconds) const {
  // The step is rounded to whole quarters and is at least one; 0.25 s becomes 0.3 s.
  const size_t window = 30, step = std::max<size_t>(1, static_cast<size_t>(std::lround(stepSeconds * 10)));
  std::vector<double> out;
  for (size_t i = 0; i + window <= quarters_.size(); i += step) out.push_back(LoudnessOfQuarters(i, window));
  return out;
}

// For blocks of -20, -20 and -50 the first pass averages about -21.8, which puts the second gate
// near -31.8; the -50 block drops out and the result is -20.
double LoudnessMeter::IntegratedLufs() const {
  const std::vector<double> blocks = MomentaryLufs();
  // Gating works on the blocks' mean squares, which the loudness figures stand for.
  auto power = [](double lufs) { return std::pow(10.0, (lufs - kOffset) / 10); };
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t n = 0;
    for (double b : blocks)
      if (b > gate) sum += power(b), ++n;
    return n ? LufsOf(sum / n) : kSilence;
  };
  const double absolute = gatedMean(kAbsoluteGate);
  if (absolute == kSilence) return kSilence;
  // The relative gate can only raise the threshold: an average of -65 would put it at -75, so -70
  // stays.
  return gatedMean(std::max(kAbsoluteGate, absolute + kRelativeGate));
}

double LoudnessMeter::TruePeakDbtp() const { return SignalLevel::Db(truePeak_); }
double LoudnessMeter::SamplePeakDbfs() const { return SignalLevel::Db(samplePeak_); }

namespace SignalLevel {
// The factor is 20 because this takes an amplitude, where LufsOf takes a power; 0.5 gives about
// -6.02.
double Db(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : LoudnessMeter::kSilence; }

double PeakDbfs(const std::vector<float>& samples) {
  double peak = 0;
  for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return Db(peak);
}

double RmsDbfs(const std::vector<float>& samples) {
  // Without this an empty vector would divide 0 by 0.
  if (samples.empty()) return LoudnessMeter::kSilence;
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return Db(std::sqrt(sum / samples.size()));
}
}  // namespace SignalLevel
