/*
 * Edits a mono sample buffer in place and finishes it as an AudioClip. Durations become sample
 * counts through SamplesFor; Mix carries Echo, Append and Concatenate, while Normalize and SetRms
 * scale through Gain. Each effect works on what the previous one left, so a level set before a
 * filter or a mix may no longer hold after it. The clip methods limit a copy, so the sound itself
 * stays editable.
 */
#include "content/kit/sound/Sound.h"

#include <algorithm>
#include <cmath>

#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Filters.h"

namespace {
constexpr float kPiF = 3.14159265f;
// Sounds longer than this are refused (a typo in seconds must not eat the memory).
constexpr float kMaxSeconds = 600.0f;
// Fades at the ends of a finished clip: short enough to be unheard, long enough not to click.
constexpr float kEndFadeSeconds = 0.003f;

// Level of a raised-cosine fade, 0 at u = 0 rising to 1 at u = 1.
float FadeCurve(float u) { return 0.5f - 0.5f * std::cos(kPiF * std::clamp(u, 0.0f, 1.0f)); }

// Runs one filter over the samples while its frequency moves by equal ratios in equal times: from
// 200 to 800 Hz the ratio is 4, so halfway it is 200 * 4^0.5 = 400 Hz. `setup` picks the filter
// type.
template <class Setup>
void Sweep(std::vector<float>& samples, float fromHz, float toHz, Setup setup) {
  // Coefficients are refreshed every few samples: smooth to the ear, far cheaper than every sample.
  constexpr int kBlock = 16;
  Biquad filter;
  size_t n = samples.size();
  float ratio = toHz / std::max(fromHz, 1.0f);
  for (size_t i = 0; i < n; ++i) {
    if (i % kBlock == 0) {
      // A single sample would make n - 1 zero, so it stays at the starting frequency.
      float u = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
      setup(filter, fromHz * std::pow(std::max(ratio, 1e-4f), u));
    }
    samples[i] = filter.Process(samples[i]);
  }
}
}  // namespace

// Up to the knee samples pass unchanged; above it tanh squeezes the rest into the 0.28 left below
// the ceiling, so 1.0 comes out near 0.92. The slope is 1 at the knee, so the bend has no corner.
float SoftLimit(float x) {
  constexpr float kKnee = 0.7f, kCeiling = 0.98f;
  float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  float bent = kKnee + (kCeiling - kKnee) * std::tanh((magnitude - kKnee) / (kCeiling - kKnee));
  return x < 0 ? -bent : bent;
}

int Sound::SamplesFor(float seconds) {
  // Written as a negation so that NaN gives 0 as well.
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::lround(std::min(seconds, kMaxSeconds) * kSampleRate));
}

Sound Sound::Silence(float seconds) { return Sound(std::vector<float>(SamplesFor(seconds), 0.0f)); }

float Sound::Peak() const {
  float peak = 0;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

float Sound::RmsDb() const {
  double sum = 0;
  // Summed in double, since a float total would lose small squares in a long sound.
  for (float s : samples_) sum += static_cast<double>(s) * s;
  if (samples_.empty() || sum <= 0) return -200.0f;
  return static_cast<float>(10 * std::log10(sum / samples_.size()));
}

Sound& Sound::SetRms(float rmsDb, float peakCap) {
  const float now = RmsDb();
  // Silence has no level to scale from, and the gain would be enormous.
  if (now <= -200.0f) return *this;
  Gain(std::pow(10.0f, (rmsDb - now) / 20));
  // The peak cap wins over the requested RMS, so a spiky sound can end up quieter than asked.
  if (Peak() > peakCap) Normalize(peakCap);
  return *this;
}

Sound& Sound::Gain(float factor) {
  for (float& s : samples_) s *= factor;
  return *this;
}

Sound& Sound::Normalize(float peak) {
  float current = Peak();
  if (current > 1e-9f) Gain(peak / current);
  return *this;
}

Sound& Sound::Envelope(const Adsr& envelope) {
  float length = seconds();
  Adsr shape = envelope;
  // A release longer than the sound is shortened so that the sound still ends at 0.
  shape.release = std::min(std::max(shape.release, Adsr::kMinRelease), length);
  float held = length - shape.release;
  for (size_t i = 0; i < samples_.size(); ++i) {
    // Counting from i + 1 puts the last sample exactly at held + release, where the release ends.
    samples_[i] *= shape.LevelAt(static_cast<float>(i + 1) / kSampleRate, held);
  }
  return *this;
}

Sound& Sound::FadeIn(float seconds) {
  int n = std::min(SamplesFor(seconds), size());
  for (int i = 0; i < n; ++i) samples_[i] *= FadeCurve(static_cast<float>(i) / n);
  return *this;
}

Sound& Sound::FadeOut(float seconds) {
  int n = std::min(SamplesFor(seconds), size());
  // Walks backwards from the end, so the very last sample is multiplied by 0.
  for (int i = 0; i < n; ++i) samples_[size() - 1 - i] *= FadeCurve(static_cast<float>(i) / n);
  return *this;
}

Sound& Sound::LowPass(float hz, float q) {
  Biquad filter;
  filter.SetLowPass(hz, q);
  for (float& s : samples_) s = filter.Process(s);
  return *this;
}

Sound& Sound::HighPass(float hz, float q) {
  Biquad filter;
  filter.SetHighPass(hz, q);
  for (float& s : samples_) s = filter.Process(s);
  return *this;
}

Sound& Sound::BandPass(float hz, float q) {
  Biquad filter;
  filter.SetBandPass(hz, q);
  for (float& s : samples_) s = filter.Process(s);
  return *this;
}

Sound& Sound::LowPassSweep(float fromHz, float toHz, float q) {
  Sweep(samples_, fromHz, toHz, [q](Biquad& f, float hz) { f.SetLowPass(hz, q); });
  return *this;
}

Sound& Sound::BandPassSweep(float fromHz, float toHz, float q) {
  Sweep(samples_, fromHz, toHz, [q](Biquad& f, float hz) { f.SetBandPass(hz, q); });
  return *this;
}

Sound& Sound::Echo(float delaySeconds, float feedback, int repeats) {
  if (repeats <= 0 || !(delaySeconds > 0)) return *this;
  // Each repeat mixes in this untouched copy; mixing the growing sound would echo the echoes. With
  // feedback 0.5 the copies come in at 0.5, 0.25, 0.125.
  Sound dry = *this;
  float gain = 1;
  for (int i = 1; i <= std::min(repeats, 32); ++i) {
    gain *= feedback;
    Mix(dry, delaySeconds * i, gain);
  }
  return *this;
}

Sound& Sound::Mix(const Sound& other, float atSeconds, float gain) {
  // A negative time counts as 0, so the other sound never starts before this one.
  int start = SamplesFor(atSeconds);
  size_t end = static_cast<size_t>(start) + other.samples_.size();
  if (end > samples_.size()) samples_.resize(end, 0.0f);
  for (size_t i = 0; i < other.samples_.size(); ++i) samples_[start + i] += other.samples_[i] * gain;
  return *this;
}

Sound& Sound::Append(const Sound& other, float gapSeconds) { return Mix(other, seconds() + std::max(gapSeconds, 0.0f)); }

Sound& Sound::Trim(float seconds) {
  int keep = SamplesFor(seconds);
  if (keep < size()) {
    samples_.resize(keep);
    FadeOut(kEndFadeSeconds);
  }
  return *this;
}

Sound Sound::Concatenate(const std::vector<Sound>& parts, float gapSeconds) {
  Sound out;
  for (size_t i = 0; i < parts.size(); ++i) out.Append(parts[i], i == 0 ? 0.0f : gapSeconds);
  return out;
}

Sound Sound::JoinedLoop(const std::vector<Sound>& parts, float overlapSeconds) {
  std::vector<int> starts;
  int length = 0;
  const int overlap = SamplesFor(overlapSeconds);
  for (const Sound& part : parts) {
    starts.push_back(length);
    // Each part moves the next start on by its size less the overlap, and by at least 1 sample if
    // it is shorter. Two parts of 48000 with an overlap of 4800 start at 0 and 43200 in a loop of
    // 86400; the second's last 4800 samples wrap onto the start.
    length += std::max(part.size() - overlap, 1);
  }
  std::vector<float> loop(static_cast<size_t>(std::max(length, 0)), 0.0f);
  if (loop.empty()) return Sound();
  for (size_t p = 0; p < parts.size(); ++p)
    for (size_t i = 0; i < parts[p].samples_.size(); ++i) loop[(starts[p] + i) % loop.size()] += parts[p].samples_[i];
  return Sound(std::move(loop));
}

AudioClip Sound::ToClip(std::string name) const {
  Sound finished = *this;
  for (float& s : finished.samples_) s = SoftLimit(s);
  // Fading after the limiter only lowers samples, so the ceiling still holds.
  finished.FadeIn(kEndFadeSeconds).FadeOut(kEndFadeSeconds);
  return AudioClip(std::move(name), std::move(finished.samples_), kSampleRate, 1);
}

AudioClip Sound::ToLoopClip(std::string name) const {
  std::vector<float> limited = samples_;
  for (float& s : limited) s = SoftLimit(s);
  return AudioClip(std::move(name), std::move(limited), kSampleRate, 1);
}
