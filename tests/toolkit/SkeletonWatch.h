#pragma once
// Small skeletons made in code for the toolkit's tests, and a watch that notes every animation a
// SkeletonAnimation starts on a track, as its animation state reports it at the end of each frame
// (after the animation system has advanced it).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonDataAsset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

// A skeleton of one root bone with empty animations of these names and durations (seconds).
inline SkeletonDataAssetPtr MakeSkeletonAsset(const char* name,
                                              const std::vector<std::pair<const char*, float>>& animations) {
  auto data = std::make_shared<SkeletonData>(name);
  data->AddBone("root");
  for (const auto& [animation, duration] : animations) data->AddAnimation(animation).Duration = duration;
  return SkeletonDataAsset::Create(data);
}

// Put it on an object of its own; Watch() a skeleton, then read `started`.
class SkeletonWatch : public Behaviour {
  COMPONENT(SkeletonWatch)

 public:
  struct Started {
    float time;          // game time of the frame the entry was first reported in
    std::string animation;
    float trackTime;     // how far the entry had played by the end of that frame
  };
  std::vector<Started> started;

  static SkeletonWatch* Create(SkeletonAnimation* skeleton, int track = 0) {
    auto* watch = GameObject::Create("Skeleton watch")->AddComponent<SkeletonWatch>();
    watch->Watch(skeleton, track);
    return watch;
  }

  void Watch(SkeletonAnimation* skeleton, int track = 0) {
    skeleton_ = skeleton;
    track_ = track;
    last_ = nullptr;
    lastTrackTime_ = 0;
    Sample();
  }

  // The engine calls it after the frame's animation pass; tests may call it between frames.
  void LateUpdate() override { Sample(); }

  void Sample() {
    SkeletonAnimation* skeleton = skeleton_.get();
    const TrackEntry* entry = skeleton ? skeleton->AnimationState().GetCurrent(track_) : nullptr;
    // Entries are reused, so a new one may sit where an old one was: it has played less.
    if (entry && (entry != last_ || entry->TrackTime < lastTrackTime_))
      started.push_back({Time::time(), entry->Animation->Name, static_cast<float>(entry->TrackTime)});
    last_ = entry;
    lastTrackTime_ = entry ? entry->TrackTime : 0;
  }

  std::vector<std::string> animations() const {
    std::vector<std::string> out;
    for (const Started& s : started) out.push_back(s.animation);
    return out;
  }

 private:
  Ref<SkeletonAnimation> skeleton_;
  int track_ = 0;
  const TrackEntry* last_ = nullptr;
  float lastTrackTime_ = 0;
};
