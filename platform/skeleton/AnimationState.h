#pragma once
// Plays animations of one skeleton data on numbered tracks and poses skeletons with them.
//
// Each track has a current entry and a queue behind it. SetAnimation replaces the current entry
// at once (mixing from it over the pair's mix duration) and drops the queue; AddAnimation queues
// after the track's last entry with a delay: above 0 it is seconds after that entry's start,
// otherwise it counts from that entry's end (its next loop end when looping) less the mix
// duration. An empty animation mixes a track out to what lies below it (lower tracks, else the
// setup pose), after which the track becomes empty. Higher tracks pose over lower ones.
// Setting over an entry that was never updated or applied replaces it without a mix, since
// nothing of it was ever seen (setting two animations in a row plays the second one only).
//
// Update advances time, starts queued entries exactly when their delay is reached (carrying the
// rest of the frame into them) and reports to listeners; Apply poses a skeleton. Notices are
// collected while the state changes and delivered afterwards, so a listener may set, queue or
// clear animations from inside its callback.
//
// Events and Complete: an entry reports the events it passes (each once per pass, looping
// included; a step of 0 passes nothing) and each completion. An entry that gave way to its queued
// successor keeps reporting while it mixes out, since it is still playing out its end; an entry
// replaced by SetAnimation, SetEmptyAnimation or ClearTrack reports nothing more (but End).

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/TrackEntry.h"

class AnimationState {
 public:
  // Track numbers from 0 up to, not including, this.
  static constexpr int kMaxTracks = 100;

  // A null data pointer is logged and gives a state with no animations.
  explicit AnimationState(std::shared_ptr<AnimationStateData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Scales the time of every track.
  float TimeScale = 1;

  AnimationStateData& Data() { return *data_; }
  const std::shared_ptr<AnimationStateData>& DataPtr() const { return data_; }

  // These return the new entry, or null (logged, track unchanged) for an unknown animation name
  // ("Animation not found: NAME") or an invalid track.
  TrackEntry* SetAnimation(int track, std::string_view animationName, bool loop);
  TrackEntry* SetAnimation(int track, const Animation* animation, bool loop);
  TrackEntry* AddAnimation(int track, std::string_view animationName, bool loop, float delay);
  TrackEntry* AddAnimation(int track, const Animation* animation, bool loop, float delay);
  TrackEntry* SetEmptyAnimation(int track, float mixDuration);
  TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
  // SetEmptyAnimation on every track that plays something.
  void SetEmptyAnimations(float mixDuration);

  // Ends what the track plays and drops its queue; the pose is left as it is.
  void ClearTrack(int track);
  void ClearTracks();

  // The track's current entry, or null when the track is empty.
  TrackEntry* GetCurrent(int track) const;
  // One more than the highest track ever used.
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float deltaTime);
  // Poses the skeleton: properties no entry keys keep their values.
  void Apply(Skeleton& skeleton);

  // Listeners for every entry; returns an id for RemoveListener. Both may be called from a callback.
  int AddListener(AnimationStateListener listener);
  void RemoveListener(int id);

 private:
  enum class NoticeType { Start, Interrupt, End, Complete, Event };
  struct Notice {
    NoticeType Type;
    TrackEntry* Entry;
    const AnimationEvent* Event;
  };
  struct ListenerSlot {
    int Id;
    std::shared_ptr<AnimationStateListener> Listener;
  };
  struct MixLink;
  class EntryWeights;

  bool CheckTrack(int track) const;
  const Animation* FindOrLog(std::string_view name) const;
  TrackEntry* NewEntry(int track, const Animation* animation, bool loop, const TrackEntry* mixFrom);
  TrackEntry* StartNow(int track, const Animation* animation, bool loop, std::optional<float> mix);
  TrackEntry* Enqueue(int track, const Animation* animation, bool loop, float delay, std::optional<float> mix);
  void SetCurrent(int track, TrackEntry* entry, bool interrupt);
  void DropQueue(TrackEntry* first);
  void EndEntry(TrackEntry* entry);
  void EndTrack(int track);

  void UpdateTrack(int track, float deltaTime);
  void UpdateMixingFrom(TrackEntry& to, float deltaTime);
  void Advance(TrackEntry& entry, float trackDelta);
  void ReportPassed(TrackEntry& entry, double from, double to, bool includeFrom);
  void ApplyEntry(Skeleton& skeleton, TrackEntry& entry, const MixLink* above);

  void Notify(NoticeType type, TrackEntry* entry, const AnimationEvent* event = nullptr);
  void Deliver();
  void Call(const AnimationStateListener& listener, const Notice& notice);

  std::shared_ptr<AnimationStateData> data_;
  std::vector<TrackEntry*> tracks_;
  std::vector<std::unique_ptr<TrackEntry>> entries_;  // every entry ever made, reused
  std::vector<TrackEntry*> free_;
  std::vector<TrackEntry*> ended_;  // reused once the notices about them are delivered
  std::vector<Notice> notices_;
  bool delivering_ = false;
  std::vector<ListenerSlot> listeners_;
  int nextListenerId_ = 1;
  bool listenersRemoved_ = false;
};
