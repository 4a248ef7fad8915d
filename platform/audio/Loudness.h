#pragma once
// Loudness of a stereo (or mono) signal as EBU R 128 measures it (ITU-R BS.1770): the signal is
// K-weighted (a high shelf of +4 dB above about 1.5 kHz, then a high-pass at about 38 Hz), its mean
// square is taken over blocks of 400 ms that start every 100 ms, and
//   - a block's loudness is -0.691 + 10 log10(sum over channels of its mean square), in LUFS;
//   - the integrated loudness averages the blocks above -70 LUFS, then again only those above that
//     average less 10 LU (quiet pauses do not drag the figure down);
//   - the true peak is the largest sample of the signal oversampled four times, in dBTP.
// A full-scale 997 Hz sine in both channels reads -3.01 LUFS and 0 dBTP.

#include <cstddef>
#include <vector>

class LoudnessMeter {
 public:
  // The level a meter reports for silence (and for no blocks at all).
  static constexpr double kSilence = -200.0;

  LoudnessMeter(int sampleRate, int channels);

  // Feeds interleaved frames; may be called any number of times.
  void Add(const float* interleaved, size_t frames);

  // Over everything fed so far.
  double IntegratedLufs() const;
  double TruePeakDbtp() const;
  // The largest sample as it is (no oversampling), in dBFS.
  double SamplePeakDbfs() const;
  // Loudness of each 400 ms block (one every 100 ms), in LUFS, ungated.
  std::vector<double> MomentaryLufs() const;
  // Short-term loudness (3 s windows) starting every `stepSeconds`, ungated.
  std::vector<double> ShortTermLufs(double stepSeconds = 1.0) const;

 private:
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Process(double x);
  };
  // Loudness of a run of 100 ms quarters [first, first + count).
  double LoudnessOfQuarters(size_t first, size_t count) const;
  double Oversampled(int channel, float sample);

  int rate_, channels_;
  size_t quarterFrames_;  // frames in 100 ms
  std::vector<Biquad> shelf_, highPass_;  // one of each per channel
  // Sum over channels of the squared weighted samples of each finished 100 ms quarter.
  std::vector<double> quarters_;
  double current_ = 0;
  size_t framesInCurrent_ = 0;
  // The last samples of each channel, for the oversampling filter.
  std::vector<std::vector<float>> history_;
  size_t historyAt_ = 0;
  double truePeak_ = 0, samplePeak_ = 0;
};

// Plain measures of one channel of samples.
namespace SignalLevel {
double PeakDbfs(const std::vector<float>& samples);
double RmsDbfs(const std::vector<float>& samples);
// dB of a linear amplitude (kSilence for 0).
double Db(double amplitude);
}  // namespace SignalLevel
