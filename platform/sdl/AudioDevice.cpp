#include "platform/sdl/AudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>

namespace {
// libasound's error handler: file, line, function, error number, printf format and arguments.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void AudioDevice::QuietDriverMessages() {
  // SDL loads ALSA's library itself when it starts; it is the same library loaded here, so the
  // handler set now is the one its messages go to. The library stays loaded for the process.
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return true;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
    return true;
  }();
  (void)done;
}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(MixFunction mix, std::string& error) {
  Close();
  mix_ = std::move(mix);
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;  // about 21 ms a buffer
  want.callback = &AudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioDevice::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioDevice::Callback(void* userdata, uint8_t* stream, int bytes) {
  auto* self = static_cast<AudioDevice*>(userdata);
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  std::fill(out, out + frames * kChannels, 0.0f);
  if (self->mix_) self->mix_(out, frames);
  // Keep a bad mix from hurting ears or speakers.
  for (int i = 0; i < frames * kChannels; ++i) {
    const float v = out[i];
    out[i] = v >= -1.0f && v <= 1.0f ? v : (v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : 0.0f));  // NaN: silence
  }
  self->framesMixed_ += static_cast<uint64_t>(frames);
}
