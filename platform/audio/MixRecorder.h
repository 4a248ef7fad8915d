#pragma once
// Writes the mixed sound of a run to a WAV file (16-bit stereo at the mixer's rate).
//
// Without a device the recorder itself drives the mixer: after each frame of the game it mixes as
// many sample frames as that frame lasted (carrying the fractions over), so the file follows the
// game's clock as screenshots do, however fast or slow the frames were made. With a device open,
// the device's audio thread hands over what it played (Capture), so the file is what was heard.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavFile.h"

class MixRecorder {
 public:
  // False (with an error logged) when the file cannot be created.
  bool Open(const std::string& path, std::shared_ptr<Mixer> mixer);
  // Mixes and writes `seconds` of sound from the mixer (the game thread, no device).
  void MixFor(double seconds);
  // Writes frames a device has just mixed (its audio thread).
  void Capture(const float* interleaved, int frames);
  // Finishes the file and logs what was written and how often the mixer's clipper was at work.
  bool Close();

  bool isOpen() const;
  uint64_t framesWritten() const;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<Mixer> mixer_;
  WavWriter writer_;
  double owedFrames_ = 0;  // fractions of a sample frame not mixed yet
  std::vector<float> buffer_;
};
