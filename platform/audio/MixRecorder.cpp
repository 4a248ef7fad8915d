/*
 * Writes sound to the file by one of two routes: MixFor pulls it from the mixer, Capture takes
 * frames already mixed. The calls may come from different threads, so each holds mutex_
 * throughout; the mixer's own lock is taken inside it, never the other way round here.
 */
#include "platform/audio/MixRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/Log.h"

bool MixRecorder::Open(const std::string& path, std::shared_ptr<Mixer> mixer) {
  std::lock_guard lock(mutex_);
  // A null mixer leaves MixFor idle, but Capture still writes.
  mixer_ = std::move(mixer);
  owedFrames_ = 0;
  return writer_.Open(path, Mixer::kSampleRate, Mixer::kChannels);
}

void MixRecorder::MixFor(double seconds) {
  std::lock_guard lock(mutex_);
  // Written as a negation so that NaN is turned away too.
  if (!writer_.isOpen() || !mixer_ || !(seconds > 0)) return;
  owedFrames_ += seconds * Mixer::kSampleRate;
  // The small margin lets a sum such as 799.9999999 count as 800; the remainder is then slightly
  // negative, hence the clamp to 0 below. From 735.4 owed, 735 are mixed and 0.4 waits for the
  // next call.
  const double whole = std::floor(owedFrames_ + 1e-6);
  owedFrames_ = std::max(0.0, owedFrames_ - whole);
  int frames = static_cast<int>(whole);
  // In slices, so a long frame does not need one long buffer.
  constexpr int kSlice = 4096;
  buffer_.resize(static_cast<size_t>(kSlice) * Mixer::kChannels);
  // 10000 frames go out as 4096, 4096 and 1808.
  while (frames > 0) {
    const int n = std::min(frames, kSlice);
    mixer_->Mix(buffer_.data(), n);
    writer_.Write(buffer_.data(), static_cast<size_t>(n));
    frames -= n;
  }
}

void MixRecorder::Capture(const float* interleaved, int frames) {
  std::lock_guard lock(mutex_);
  if (writer_.isOpen() && frames > 0) writer_.Write(interleaved, static_cast<size_t>(frames));
}

bool MixRecorder::Close() {
  std::lock_guard lock(mutex_);
  // Closing again is harmless: it reports success and logs nothing.
  if (!writer_.isOpen()) return true;
  const uint64_t frames = writer_.framesWritten();
  const std::string path = writer_.path();
  const bool ok = writer_.Close();
  if (ok) {
    // These counts cover everything the mixer has mixed, which can be more than this file holds.
    const Mixer::Stats stats = mixer_ ? mixer_->stats() : Mixer::Stats{};
    char text[256];
    std::snprintf(text, sizeof text,
                  "Sound written to %s: %.2f s; the soft clipper engaged in %llu of %llu seconds mixed (%llu frames)",
                  path.c_str(), static_cast<double>(frames) / Mixer::kSampleRate,
                  static_cast<unsigned long long>(stats.clippedSeconds), static_cast<unsigned long long>(stats.seconds),
                  static_cast<unsigned long long>(stats.clippedFrames));
    Log::Info(text);
    // Joined outside the fixed buffer, so a long list of names is not cut off.
    std::string loops;
    for (const std::string& name : stats.quietLoops) loops += (loops.empty() ? "" : ", ") + name;
    std::snprintf(text, sizeof text, "Loops watched for %llu windows of 10 ms; %llu below -60 dBFS",
                  static_cast<unsigned long long>(stats.loopWindows), static_cast<unsigned long long>(stats.quietLoopWindows));
    Log::Info(std::string(text) + (loops.empty() ? "" : " (in " + loops + ")"));
  }
  return ok;
}

bool MixRecorder::isOpen() const {
  std::lock_guard lock(mutex_);
  return writer_.isOpen();
}

uint64_t MixRecorder::framesWritten() const {
  std::lock_guard lock(mutex_);
  return writer_.framesWritten();
}
