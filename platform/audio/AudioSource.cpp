/*
 * Plays one main clip and a set of overlapping one-shots, keeping their positions itself from the
 * engine clock, so playback goes on even without a mixer. Calls such as Play and Pause first use
 * Advance to settle the time passed under the old state, then change the state, then let
 * PushParams bring the mixer's voices into line. One paused_ flag holds the main clip and the
 * one-shots together. Reaching the mixer needs system_, which is set by registering.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace {
// Float clip lengths and summed frame times meet within this much at a clip's end.
constexpr double kEndTolerance = 1e-6;

std::string Describe(const AudioSource& s) {
  return s.gameObject() ? "\"" + s.gameObject()->name + "\"" : std::string("an unattached channel");
}
// The speed the positions advance at: a pitch that is negative or not a number holds them in place.
float Speed(float pitch) { return std::isfinite(pitch) && pitch > 0 ? pitch : 0.0f; }
std::string ClipName(const AudioClip& c) { return c.name().empty() ? std::string("(unnamed)") : c.name(); }
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), clip(o.clip), loop(o.loop), volume(o.volume), pitch(o.pitch), mute(o.mute),
      playOnAwake(o.playOnAwake) {}

AudioSource::~AudioSource() {
  // Destroyed without OnDisable (the engine itself is going): leave the system and the mixer clean.
  if (system_) {
    if (Mixer* m = system_->output()) {
      if (voice_) m->Stop(voice_);
      for (auto& shot : oneShots_)
        if (shot.voice) m->Stop(shot.voice);
    }
    system_->Unregister(this);
  }
}

// Without an engine, time stands at 0; Advance treats a clock that went back as no time passed.
double AudioSource::Now() {
  Engine* e = Engine::currentOrNull();
  return e ? e->clock().unscaledTime : 0.0;
}

bool AudioSource::CanPlay(const char* operation) {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource.") + operation + ": cannot play on " + Describe(*this) +
                 ", which is not active and enabled");
    return false;
  }
  if (!system_) {
    Engine* e = Engine::currentOrNull();
    if (!e) return false;
    // Covers an active component that is not registered yet; the clock starts here, so earlier
    // time is not counted.
    e->GetSystem<AudioSystem>().Register(this);
    syncTime_ = Now();
  }
  return true;
}

VoiceParams AudioSource::MainParams() const {
  VoiceParams p;
  p.volume = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  p.pitch = Speed(pitch);
  p.loop = loop;
  p.paused = paused_;
  return p;
}

// The scale has no upper bound: volume 0.5 with scale 3 asks the mixer for 1.5.
VoiceParams AudioSource::OneShotParams(const OneShot& shot) const {
  VoiceParams p = MainParams();
  p.volume *= std::max(shot.volumeScale, 0.0f);
  p.loop = false;
  return p;
}

void AudioSource::Advance(double now) {
  const double elapsed = std::max(0.0, now - syncTime_);
  // Moved on even while paused, so paused time is dropped rather than caught up later.
  syncTime_ = now;
  // Assigning another clip during playback stops the old one here; the new one waits for Play.
  if (playing_ && clip != playingClip_) StopMain();
  if (paused_) return;
  const double played = elapsed * Speed(pitch);

  if (playing_) {
    const double length = playingClip_->length();
    position_ += played;
    if (position_ >= length - kEndTolerance) {
      if (loop) {
        // With length 2, 2.4 wraps to 0.4; 1.9999995 counts as the end but fmod leaves it as it
        // is, so the next line sets it to 0.
        position_ = std::fmod(position_, length);
        if (position_ >= length - kEndTolerance) position_ = 0;
      } else {
        // The mixer's voice ends by itself at the same point of the clip.
        playing_ = false;
        position_ = 0;
        playingClip_.reset();
        voice_ = 0;
      }
    }
  }
  for (auto& shot : oneShots_) shot.position += played;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->length() - kEndTolerance; });
}

void AudioSource::PushParams() {
  Mixer* m = system_ ? system_->output() : nullptr;
  if (!m) return;
  if (playing_) {
    // Without a voice the clip is started at position_, so an output that appears late joins in
    // mid-clip.
    if (voice_) m->Update(voice_, MainParams());
    else voice_ = m->Start(playingClip_, position_, MainParams());
  }
  for (auto& shot : oneShots_) {
    if (shot.voice) m->Update(shot.voice, OneShotParams(shot));
    else shot.voice = m->Start(shot.clip, shot.position, OneShotParams(shot));
  }
}

void AudioSource::StopMain() {
  if (voice_ && system_)
    if (Mixer* m = system_->output()) m->Stop(voice_);
  voice_ = 0;
  playing_ = false;
  position_ = 0;
  playingClip_.reset();
}

void AudioSource::StopOneShots() {
  if (system_)
    if (Mixer* m = system_->output())
      for (auto& shot : oneShots_)
        if (shot.voice) m->Stop(shot.voice);
  oneShots_.clear();
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Warning("AudioSource.Play: " + Describe(*this) + " has no clip");
    return;
  }
  if (clip->frames() == 0) {
    Log::Warning("AudioSource.Play: the clip " + ClipName(*clip) + " on " + Describe(*this) + " is empty");
    return;
  }
  Advance(Now());
  // A stopped channel starts where SetTime put it; a playing or paused one starts over.
  double start = playing_ || paused_ ? 0.0 : position_;
  // Clears position_, so start has to be read first.
  StopMain();
  paused_ = false;
  playing_ = true;
  playingClip_ = clip;
  const double length = clip->length();
  // A start past the end, say 5 set before a clip of length 2 was assigned, goes back to 0.
  position_ = start < length - kEndTolerance ? std::max(start, 0.0) : 0.0;
  PushParams();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Log::Warning("AudioSource.PlayOneShot: no clip given to " + Describe(*this));
    return;
  }
  if (oneShot->frames() == 0) {
    Log::Warning("AudioSource.PlayOneShot: the clip " + ClipName(*oneShot) + " on " + Describe(*this) +
                 " is empty");
    return;
  }
  // Settles the clock first, so the new shot is not charged with time from before it began.
  Advance(Now());
  oneShots_.push_back(OneShot{oneShot, 0.0, volumeScale, 0});
  PushParams();
}

void AudioSource::Stop() {
  if (system_) Advance(Now());
  StopMain();
  StopOneShots();
  paused_ = false;
}

void AudioSource::Pause() {
  if (!system_) return;
  Advance(Now());
  // Checked after Advance, since the clip may just have ended; with nothing left to hold, paused_
  // stays as it was.
  if (!playing_ && oneShots_.empty()) return;
  paused_ = true;
  PushParams();
}

void AudioSource::UnPause() {
  if (!paused_ || !system_) return;
  // The paused time is not counted: Advance returns early while paused.
  Advance(Now());
  paused_ = false;
  PushParams();
}

bool AudioSource::isPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }

void AudioSource::SetTime(float seconds) {
  if (system_) Advance(Now());
  // Without a clip there is no limit, and the time is kept for Play to check.
  const AudioClip* c = playing_ ? playingClip_.get() : clip.get();
  double limit = c ? c->length() : 0.0;
  double t = std::isnan(seconds) ? 0.0 : std::max(static_cast<double>(seconds), 0.0);
  // Past the end means the last sample frame.
  if (c && t >= limit) t = std::max(0.0, limit - 1.0 / c->sampleRate());
  position_ = t;
  // A playing clip without a voice needs no seek: PushParams starts it at position_.
  if (playing_ && voice_ && system_)
    if (Mixer* m = system_->output()) m->Seek(voice_, position_);
}

void AudioSource::OnEnable() {
  if (Engine* e = Engine::currentOrNull()) {
    e->GetSystem<AudioSystem>().Register(this);
    syncTime_ = Now();
  }
  // Runs on every enable, not just the first.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Voices are stopped while system_ still leads to the mixer, so Unregister comes last.
  StopMain();
  StopOneShots();
  paused_ = false;
  if (system_) system_->Unregister(this);
}
