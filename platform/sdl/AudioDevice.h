#pragma once
// The sound card: a 48 kHz stereo SDL audio device whose callback asks a mixing function for
// interleaved float samples. The callback runs on SDL's audio thread, so the function must guard
// what it shares with the game.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class AudioDevice {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  // Fills `frames` stereo frames (2 * frames floats) at kSampleRate, starting from silence.
  using MixFunction = std::function<void(float* out, int frames)>;

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the default output and starts playing. SDL's audio must be initialised. False (with
  // `error` set) when there is no device.
  bool Open(MixFunction mix, std::string& error);
  void Close();
  bool isOpen() const { return device_ != 0; }

  // Keeps the sound libraries under SDL from printing their own lines to stderr when there is no
  // sound card (ALSA prints eight before SDL even reports the failure): the player says it once,
  // in its own words. Call before SDL's audio starts; safe to call again.
  static void QuietDriverMessages();

  // Frames mixed so far (for tests and statistics).
  uint64_t framesMixed() const { return framesMixed_.load(); }

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  MixFunction mix_;
  std::atomic<uint64_t> framesMixed_{0};
};
