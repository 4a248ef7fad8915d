#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSlopeStep = 1.0f / Mixer::kSlopeFrames;

float Toward(float current, float target) {
  if (current < target) return std::min(current + kSlopeStep, target);
  return std::max(current - kSlopeStep, target);
}
float TargetGain(const VoiceParams& p) { return std::max(p.volume, 0.0f); }
// What the audio thread may rely on: a finite, non-negative volume and pitch. A value that is not a
// number would otherwise send the read position out of the clip or NaN to the device.
VoiceParams Playable(VoiceParams p) {
  if (!std::isfinite(p.volume)) p.volume = 0;
  if (!std::isfinite(p.pitch)) p.pitch = 0;
  return p;
}
// A position in the clip's sample frames, inside the clip.
double FrameAt(double seconds, const AudioClip& clip) {
  if (!std::isfinite(seconds)) seconds = 0;
  return std::clamp(seconds * clip.sampleRate(), 0.0, static_cast<double>(clip.frames()));
}
}  // namespace

float Mixer::SoftClip(float x) {
  float a = std::fabs(x);
  if (a <= kClipKnee) return x;
  // Past the knee: a tanh that leaves it with the same slope, so the curve has no corner.
  constexpr float room = 1.0f - kClipKnee;
  float bent = kClipKnee + room * std::tanh((a - kClipKnee) / room);
  return x < 0 ? -bent : bent;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return v.done ? nullptr : &v;
  return nullptr;
}
const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

Mixer::VoiceId Mixer::Start(AudioClipPtr clip, double startSeconds, const VoiceParams& params) {
  if (!clip) return 0;
  // A clip made when first used is made here, on the caller's thread: Mix only reads samples.
  clip->Make();
  if (clip->frames() == 0) return 0;
  std::lock_guard lock(mutex_);
  Voice v;
  v.id = nextId_++;
  v.clip = std::move(clip);
  v.position = FrameAt(startSeconds, *v.clip);
  v.params = Playable(params);
  // A new voice starts at its volume: its attack is part of the sound.
  v.gain = TargetGain(v.params);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::Update(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->params = Playable(params);
}

void Mixer::Seek(VoiceId id, double seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->position = FrameAt(seconds, *v->clip);
}

void Mixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    v->stopping = true;
    // A paused voice is silent already.
    if (v->params.paused) v->done = true;
  }
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    v.stopping = true;
    if (v.params.paused) v.done = true;
  }
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f;
}

void Mixer::Render(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const float* samples = clip.samples().data();
  const int channels = clip.channels();
  const int length = clip.frames();
  const int right = channels > 1 ? 1 : 0;
  const double step = std::max(v.params.pitch, 0.0f) * static_cast<double>(clip.sampleRate()) / kSampleRate;
  const float target = v.stopping ? 0.0f : TargetGain(v.params);

  for (int f = 0; f < frames; ++f) {
    if (v.position >= length) {
      if (!v.params.loop) {
        v.done = true;
        return;
      }
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
    v.gain = Toward(v.gain, target);
    if (v.stopping && v.gain <= 0) {
      v.done = true;
      return;
    }
    const int i = static_cast<int>(v.position);
    const float t = static_cast<float>(v.position - i);
    // The frame after the last one is the first again when looping; otherwise the last is held.
    const int next = i + 1 < length ? i + 1 : (v.params.loop ? 0 : i);
    const float* a = samples + static_cast<size_t>(i) * channels;
    const float* b = samples + static_cast<size_t>(next) * channels;
    const float l = a[0] + (b[0] - a[0]) * t, r = a[right] + (b[right] - a[right]) * t;
    out[2 * f] += l * v.gain;
    out[2 * f + 1] += r * v.gain;
    if (v.params.loop && !v.stopping && v.gain > 0) {
      v.windowSum += 0.5 * (static_cast<double>(l) * l + static_cast<double>(r) * r);
      if (++v.windowFrames == kLoopWindowFrames) {
        ++stats_.loopWindows;
        if (v.windowSum / kLoopWindowFrames < static_cast<double>(kQuietLoopLevel) * kQuietLoopLevel) {
          ++stats_.quietLoopWindows;
          ++v.quietWindows;
        }
        v.windowSum = 0;
        v.windowFrames = 0;
      }
    }

    v.position += step;
  }
  // A voice that reached its end on the last frame is over now, not one Mix later.
  if (v.position >= length && !v.params.loop) v.done = true;
}

void Mixer::Mix(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (!v.done && !v.params.paused) Render(v, out, frames);
  for (int f = 0; f < frames; ++f) {
    masterGain_ = Toward(masterGain_, masterVolume_);
    const float left = out[2 * f] * masterGain_, right = out[2 * f + 1] * masterGain_;
    out[2 * f] = SoftClip(left);
    out[2 * f + 1] = SoftClip(right);
    if (std::fabs(left) > kClipKnee || std::fabs(right) > kClipKnee) {
      ++stats_.clippedFrames;
      const uint64_t second = stats_.frames / kSampleRate;
      if (second != lastClippedSecond_) {
        lastClippedSecond_ = second;
        ++stats_.clippedSeconds;
      }
    }
    ++stats_.frames;
  }
  stats_.seconds = (stats_.frames + kSampleRate - 1) / kSampleRate;
}

Mixer::Stats Mixer::stats() const {
  std::lock_guard lock(mutex_);
  Stats s = stats_;
  std::vector<std::string>& names = s.quietLoops;
  for (const Voice& v : voices_) {
    if (v.quietWindows == 0) continue;
    const std::string name = v.clip->name().empty() ? "(unnamed)" : v.clip->name();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return s;
}

void Mixer::NoteQuietLoop(const Voice& v) {
  std::vector<std::string>& names = stats_.quietLoops;
  const std::string name = v.clip->name().empty() ? "(unnamed)" : v.clip->name();
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void Mixer::ReleaseFinished() {
  std::lock_guard lock(mutex_);
  // Names are noted here, on the game thread: Mix itself never allocates.
  for (const Voice& v : voices_)
    if (v.done && v.quietWindows > 0) NoteQuietLoop(v);
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

int Mixer::activeVoiceCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

bool Mixer::IsActive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return Find(id) != nullptr;
}

double Mixer::PositionOf(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  return v ? v->position / v->clip->sampleRate() : -1.0;
}
