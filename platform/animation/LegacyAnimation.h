#pragma once
// Plays AnimationClips on its object, one at a time, by name:
//
//   auto* player = coin->AddComponent<LegacyAnimation>();
//   player->AddClip(clip, "test");
//   player->Play("test");
//
// The animation system advances the playing clip by the game frame time x speed once per frame,
// after the skeletons: it samples the curves first, then calls OnAnimationEvent on the object's
// behaviours for every event passed (an event at the clip's very start fires on the first frame).
// Wrap modes: Once stops at the end, leaving the end pose; Loop starts over, firing the events
// again on every pass; ClampForever holds the end pose and keeps playing. An event handler may
// play, stop or destroy: the rest of that frame's pass is then dropped.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Behaviour.h"

class AnimationSystem;

class LegacyAnimation : public Behaviour {
  COMPONENT(LegacyAnimation)

 public:
  LegacyAnimation() { receivesUpdates_ = false; }
  // A copy has the same clips and settings and plays nothing yet.
  LegacyAnimation(const LegacyAnimation& o);
  ~LegacyAnimation() override;

  // The default clip: Play() plays it, and so does the first frame when playAutomatically is set.
  std::shared_ptr<AnimationClip> clip;
  bool playAutomatically = true;
  // For clips whose own wrap mode is Default (Default here means Once).
  WrapMode wrapMode = WrapMode::Once;
  // Multiplies the game frame time; negative counts as 0.
  float speed = 1;

  // Adds a clip under `name` (replacing a clip of that name); a null clip is logged.
  void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
  void AddClip(std::shared_ptr<AnimationClip> clip);  // under the clip's own name
  void RemoveClip(std::string_view name);
  AnimationClip* GetClip(std::string_view name) const;
  int GetClipCount() const { return static_cast<int>(clips_.size()); }

  // Plays from the start. False (logged) when there is no such clip.
  bool Play();
  bool Play(std::string_view name);
  // Stops where it is: the pose stays as last sampled.
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const { return playing_ && playingName_ == name; }
  // Seconds into the playing clip (within the current pass when looping).
  float time() const { return time_; }
  void SetTime(float seconds);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  // A frame longer than this many passes of a looping clip drops the rest.
  static constexpr int kMaxPassesPerFrame = 16;

  struct NamedClip {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
  };
  void StartPlaying(std::shared_ptr<AnimationClip> clip, std::string name);
  WrapMode ModeOf(const AnimationClip& clip) const;
  void Advance(float deltaTime);
  void AdvanceLooping(const AnimationClip& clip, float from, float to, bool first);
  // Fires the events in (from, to], or [from, to] with includeFrom; false once a handler played,
  // stopped or destroyed.
  bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom, unsigned generation);
  bool Interrupted(unsigned generation) const;

  std::vector<NamedClip> clips_;
  std::shared_ptr<AnimationClip> playing_;  // held while it plays, even if removed meanwhile
  std::string playingName_;
  float time_ = 0;
  bool advanced_ = false;   // the playing clip has had its first frame
  unsigned generation_ = 0;  // bumped by every Play and Stop
  AnimationSystem* system_ = nullptr;  // set while registered
};
