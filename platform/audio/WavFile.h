#pragma once
// WAV files of 16-bit PCM: written as a stream (the mix of a run, second by second) and read back
// whole (to measure what was written). Reading also takes 32-bit float files.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates (or replaces) the file; false, with an error logged, when it cannot be written.
  bool Open(const std::string& path, int sampleRate, int channels);
  // Appends interleaved frames; samples beyond -1..1 are held at the ends, a NaN written as 0.
  void Write(const float* samples, size_t frames);
  // Fills in the lengths and closes; false when a write failed (logged). Closing twice is harmless.
  bool Close();

  bool isOpen() const { return file_ != nullptr; }
  uint64_t framesWritten() const { return frames_; }
  const std::string& path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  int sampleRate_ = 0;
  int channels_ = 0;
  uint64_t frames_ = 0;
  bool failed_ = false;
  std::vector<int16_t> buffer_;
};

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
  size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// The whole file, or nothing (with the reason in `error`) when it is not a PCM 16-bit or float WAV.
std::optional<WavData> ReadWav(const std::string& path, std::string* error = nullptr);
