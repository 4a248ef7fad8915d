#pragma once
// One animation played on a track of an AnimationState: the current entry of the track, an
// entry queued after it, or an entry being mixed out. Entries belong to the state and are reused
// once they have ended: keep a pointer to one only until its End notice.

#include <functional>
#include <limits>

#include "platform/skeleton/Animation.h"

class TrackEntry;

// Notices of the life of entries. Start: the entry became the track's current one. Interrupt:
// another entry took over (it may still be mixing out). End: the entry will never be applied
// again. Complete: the entry played to its end (each loop, for a looping entry). Event: one of the
// animation's events was passed.
// A callback must not assign to its own slot while it runs (that destroys the running callback);
// one that should fire once keeps a flag of its own, or is a listener of the state, which can be
// removed from inside its call.
struct AnimationStateListener {
  std::function<void(TrackEntry&)> Start{}, Interrupt{}, End{}, Complete{};
  std::function<void(TrackEntry&, const AnimationEvent&)> Event{};
};

class TrackEntry {
 public:
  const ::Animation* Animation = nullptr;
  int TrackIndex = 0;
  bool Loop = false;
  // Seconds (of the previous entry's track time, or of this one's on an empty track) before the
  // entry starts. Read-only once the entry is queued.
  float Delay = 0;
  // Seconds this entry has played (scaled by TimeScale). May be set, e.g. to start part way in.
  // A double: a float has steps of 8 ms after a day, which frames and event times cannot survive.
  double TrackTime = 0;
  // Track time at which a track whose entry has nothing queued becomes empty.
  float TrackEnd = std::numeric_limits<float>::max();
  // The part of the animation played, in animation seconds: [AnimationStart, AnimationEnd].
  float AnimationStart = 0;
  float AnimationEnd = 0;
  float TimeScale = 1;
  // How strongly the entry poses the skeleton over what lies below it.
  float Alpha = 1;
  // Seconds over which this entry mixes in over the one it replaced, and how far it has got.
  float MixDuration = 0;
  float MixTime = 0;
  // Callbacks for this entry alone (called before the state's listeners). Do not replace a
  // callback from inside itself.
  AnimationStateListener Listener;

  // The entry queued after this one, or null.
  TrackEntry* Next() const { return next_; }
  // The entry this one is mixing out, or null.
  TrackEntry* MixingFrom() const { return mixingFrom_; }

  // Animation time now posed: looping wraps, otherwise it stops at AnimationEnd.
  float AnimationTime() const;
  // Track time at which the entry next reaches its end (the end of the current loop when looping).
  double TrackComplete() const;
  // 0 at the start of the mix in, 1 once mixed in (or when there is nothing to mix from).
  float MixRatio() const;
  // Whether the entry has played to its end at least once.
  bool IsComplete() const;

 private:
  friend class AnimationState;
  void Reset();

  TrackEntry* next_ = nullptr;
  TrackEntry* mixingFrom_ = nullptr;
  bool shown_ = false;       // updated or applied while current
  bool started_ = false;     // has been advanced: later event ranges exclude their start
  bool reporting_ = true;    // fires events and Complete (cleared when replaced by a Set)
  bool fullMixApplied_ = false;
  int mixCompleteUpdates_ = 0;
};
