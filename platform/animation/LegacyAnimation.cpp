/*
 * Plays one clip at a time on an object. Play looks a clip up and StartPlaying makes it current;
 * Advance then moves the time on, samples the pose and hands the passed events to the object's
 * behaviours. Those handlers may start or stop clips in the middle of a step, so StartPlaying and
 * Stop bump generation_, and the step gives up when the number it began with no longer matches.
 * The component is registered with the animation system in OnEnable and removed in OnDisable.
 */
#include "platform/animation/LegacyAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/SendAnimationEvent.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

LegacyAnimation::LegacyAnimation(const LegacyAnimation& o)
    : Behaviour(o),
      clip(o.clip),
      playAutomatically(o.playAutomatically),
      wrapMode(o.wrapMode),
      speed(o.speed),
      clips_(o.clips_) {
  receivesUpdates_ = false;
}

LegacyAnimation::~LegacyAnimation() {
  if (system_) system_->Remove(this);
}

void LegacyAnimation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name) {
  if (!newClip) {
    Log::Warning("LegacyAnimation: no clip to add as \"" + name + "\"");
    return;
  }
  for (NamedClip& c : clips_)
    if (c.name == name) {
      c.clip = std::move(newClip);
      return;
    }
  clips_.push_back({std::move(name), std::move(newClip)});
}

void LegacyAnimation::AddClip(std::shared_ptr<AnimationClip> newClip) {
  // Copied before the move below empties newClip; a null clip gets an empty name and is turned
  // away by the other overload.
  std::string name = newClip ? newClip->name : std::string();
  AddClip(std::move(newClip), std::move(name));
}

void LegacyAnimation::RemoveClip(std::string_view name) {
  std::erase_if(clips_, [&](const NamedClip& c) { return c.name == name; });
}

// Clips added by name win over the default clip, which answers to its own name. The caller does
// not own the result.
AnimationClip* LegacyAnimation::GetClip(std::string_view name) const {
  for (const NamedClip& c : clips_)
    if (c.name == name) return c.clip.get();
  if (clip && clip->name == name) return clip.get();
  return nullptr;
}

bool LegacyAnimation::Play() {
  if (!clip) {
    Log::Warning("LegacyAnimation on \"" + (gameObject() ? gameObject()->name : std::string()) +
                 "\": no default clip to play");
    return false;
  }
  StartPlaying(clip, clip->name);
  return true;
}

bool LegacyAnimation::Play(std::string_view name) {
  for (const NamedClip& c : clips_)
    if (c.name == name) {
      StartPlaying(c.clip, c.name);
      return true;
    }
  if (clip && clip->name == name) {
    StartPlaying(clip, clip->name);
    return true;
  }
  Log::Warning("LegacyAnimation on \"" + (gameObject() ? gameObject()->name : std::string()) +
               "\": no clip named \"" + std::string(name) + "\"");
  return false;
}

// Clearing advanced_ lets the first step include events at time 0. The count goes up even when the
// same clip restarts, so a step under way notices that too.
void LegacyAnimation::StartPlaying(std::shared_ptr<AnimationClip> newClip, std::string name) {
  playing_ = std::move(newClip);
  playingName_ = std::move(name);
  time_ = 0;
  advanced_ = false;
  ++generation_;
}

void LegacyAnimation::Stop() {
  playing_ = nullptr;
  playingName_.clear();
  time_ = 0;
  ++generation_;
}

void LegacyAnimation::SetTime(float seconds) { time_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f; }

void LegacyAnimation::Start() {
  if (playAutomatically && clip && !playing_) Play();
}

void LegacyAnimation::OnEnable() { Engine::current().GetSystem<AnimationSystem>().Add(this); }

void LegacyAnimation::OnDisable() {
  if (system_) system_->Remove(this);
}

WrapMode LegacyAnimation::ModeOf(const AnimationClip& c) const {
  if (c.wrapMode != WrapMode::Default) return c.wrapMode;
  return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

bool LegacyAnimation::Interrupted(unsigned generation) const {
  return generation != generation_ || !system_ || IsBeingDestroyed();
}

bool LegacyAnimation::FireEvents(const AnimationClip& c, float from, float to, bool includeFrom, unsigned generation) {
  // By index: a handler may add events to the clip.
  for (size_t i = 0; i < c.events().size(); ++i) {
    const ClipEvent& e = c.events()[i];
    // Relies on events() being in ascending time order.
    if (e.time > to) break;
    // The start is left out because the step before already fired it: steps 0.2 to 0.5 and 0.5 to
    // 0.8 fire an event at 0.5 once.
    if (e.time < from || (e.time == from && !includeFrom)) continue;
    const std::string name = e.functionName;  // the handler may change the clip's events
    SendAnimationEvent(gameObject(), name);
    if (Interrupted(generation)) return false;
  }
  return true;
}

void LegacyAnimation::Advance(float deltaTime) {
  if (!playing_) return;
  const std::shared_ptr<AnimationClip> c = playing_;  // a handler may remove or replace it
  const unsigned generation = generation_;
  const float length = c->length();
  const float from = time_;
  const bool first = !advanced_;
  // Set before any handler runs: a Play from a handler clears it again, and setting it later would
  // cost the new clip its events at time 0.
  advanced_ = true;
  const float to = from + deltaTime * std::max(speed, 0.0f);

  const WrapMode mode = ModeOf(*c);
  if (mode == WrapMode::Loop && length > 0) {
    AdvanceLooping(*c, from, to, first);
    return;
  }
  // Once and ClampForever (and a loop of no length, which has nothing to repeat).
  const float end = std::min(to, length);
  c->SampleAnimation(gameObject(), end);
  // Stored before the events, so a SetTime made by a handler is not overwritten.
  time_ = end;
  if ((from < length || first) && !FireEvents(*c, from, end, first, generation)) return;
  if (to >= length && mode != WrapMode::ClampForever) Stop();
}

void LegacyAnimation::AdvanceLooping(const AnimationClip& c, float from, float to, bool first) {
  const unsigned generation = generation_;
  const float length = c.length();
  if (from >= length) {  // a time set beyond the clip
    // With length 2, a step from 5 to 5.5 becomes 1 to 1.5.
    to -= from - std::fmod(from, length);
    from = std::fmod(from, length);
  }
  to = std::min(to, from + length * kMaxPassesPerFrame);
  // Pose at the end of the step, then the events pass by pass; each new pass includes its time 0.
  float landing = to;
  while (landing >= length) landing -= length;  // the same steps as the event passes below
  c.SampleAnimation(gameObject(), landing);
  time_ = landing;
  float cursor = from;
  bool includeFrom = first;
  // With length 2, a step from 1.5 to 5 fires (1.5, 2], [0, 2] and [0, 1] and lands at 1. Landing
  // exactly on 2 also fires the events at time 0, and the next step, starting at 0, leaves them
  // out.
  while (to >= length) {
    if (!FireEvents(c, cursor, length, includeFrom, generation)) return;
    to -= length;
    cursor = 0;
    includeFrom = true;
  }
  FireEvents(c, cursor, to, includeFrom, generation);
}
