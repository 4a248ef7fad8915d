#pragma once
// A sound as PCM samples: interleaved floats in -1..1 at a given rate and channel count.

#include <memory>
#include <string>
#include <vector>

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = 48000, int channels = 1)
      : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : 48000),
        channels_(channels > 0 ? channels : 1) {}

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int frames() const { return static_cast<int>(samples_.size() / channels_); }
  // Length in seconds.
  float length() const { return static_cast<float>(frames()) / sampleRate_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = 48000;
  int channels_ = 1;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
