#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/base/Guard.h"
#include "platform/base/Log.h"

namespace {
// A looping entry reports at most this many loops per update, the latest ones, however long the step.
constexpr long kMaxReportedLoops = 1000;

std::shared_ptr<AnimationStateData> DataOrEmpty(std::shared_ptr<AnimationStateData> data) {
  if (data) return data;
  Log::Error("Animation state made without animation state data");
  return std::make_shared<AnimationStateData>(std::make_shared<const SkeletonData>("<none>"));
}
}  // namespace

// The to-entries above a mixing-out entry, nearest first.
struct AnimationState::MixLink {
  const TrackEntry* To;
  const MixLink* Up;
};

// The weight with which one entry of a mixing chain poses each property.
//
// Each entry of a track's chain owns a share of the final value: the current entry its mix ratio
// (times its Alpha), the entry it mixes from the rest of that, and so on down; whatever is left
// belongs to the base (lower tracks, else the setup pose). The chain is applied deepest first and
// each entry blends over what the earlier ones wrote, so an entry's weight is its share divided by
// what the later entries that key the same property leave of it. For a plain cross-fade between two
// entries that key a property this holds the old one at full weight under the new one, so the
// value passes straight between the two poses instead of dipping towards the setup pose.
class AnimationState::EntryWeights final : public PropertyWeights {
 public:
  EntryWeights(float own, const MixLink* above) : own_(own), above_(above) {}

  float Weight(PropertyId property) const override {
    const Share above = SharesAbove(above_, property);
    return Divide(own_ * above.Outer, above.Remaining);
  }

 private:
  struct Share {
    float Outer;      // the share left for the entries below the link
    float Remaining;  // how much of a value written below survives the entries above
  };

  static float Divide(float share, float remaining) {
    return remaining > 1e-6f ? std::min(share / remaining, 1.0f) : 0.0f;
  }

  static Share SharesAbove(const MixLink* link, PropertyId property) {
    if (!link) return {1, 1};
    const Share above = SharesAbove(link->Up, property);
    const TrackEntry& to = *link->To;
    const float ratio = to.MixRatio();
    const bool keys = to.Animation && to.Animation->Keys(property);
    const float weight = keys ? Divide(to.Alpha * ratio * above.Outer, above.Remaining) : 0.0f;
    return {above.Outer * (1 - ratio), above.Remaining * (1 - weight)};
  }

  float own_;
  const MixLink* above_;
};

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : data_(DataOrEmpty(std::move(data))) {
  // Room for the usual traffic, so a character's first ends and events do not allocate mid-game.
  notices_.reserve(32);
  ended_.reserve(8);
  free_.reserve(8);
}

bool AnimationState::CheckTrack(int track) const {
  if (track >= 0 && track < kMaxTracks) return true;
  Log::Error("Invalid animation track: " + std::to_string(track));
  return false;
}

const Animation* AnimationState::FindOrLog(std::string_view name) const {
  const Animation* animation = data_->Data().FindAnimation(name);
  if (!animation) Log::Error("Animation not found: " + std::string(name));
  return animation;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation* animation, bool loop, const TrackEntry* mixFrom) {
  TrackEntry* entry;
  if (!free_.empty()) {
    entry = free_.back();
    free_.pop_back();
    entry->Reset();
  } else {
    entries_.push_back(std::make_unique<TrackEntry>());
    entry = entries_.back().get();
  }
  entry->Animation = animation;
  entry->TrackIndex = track;
  entry->Loop = loop;
  entry->AnimationEnd = animation->Duration;
  entry->MixDuration = mixFrom ? data_->GetMix(mixFrom->Animation, animation) : 0;
  return entry;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
  if (!CheckTrack(track)) return nullptr;
  return SetAnimation(track, FindOrLog(animationName), loop);
}

TrackEntry* AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
  if (!CheckTrack(track) || !animation) return nullptr;
  TrackEntry* entry = StartNow(track, animation, loop, std::nullopt);
  Deliver();
  return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
  if (!CheckTrack(track)) return nullptr;
  return AddAnimation(track, FindOrLog(animationName), loop, delay);
}

TrackEntry* AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
  if (!CheckTrack(track) || !animation) return nullptr;
  TrackEntry* entry = Enqueue(track, animation, loop, delay, std::nullopt);
  Deliver();
  return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (!CheckTrack(track)) return nullptr;
  TrackEntry* entry = StartNow(track, &Animation::Empty(), false, std::max(mixDuration, 0.0f));
  Deliver();
  return entry;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  if (!CheckTrack(track)) return nullptr;
  TrackEntry* entry = Enqueue(track, &Animation::Empty(), false, delay, std::max(mixDuration, 0.0f));
  Deliver();
  return entry;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
  for (int track = 0; track < TrackCount(); ++track) {
    if (tracks_[static_cast<size_t>(track)]) StartNow(track, &Animation::Empty(), false, std::max(mixDuration, 0.0f));
  }
  Deliver();
}

TrackEntry* AnimationState::StartNow(int track, const Animation* animation, bool loop, std::optional<float> mix) {
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
  TrackEntry* current = tracks_[static_cast<size_t>(track)];
  bool interrupt = true;
  if (current) {
    DropQueue(current->next_);
    current->next_ = nullptr;
    if (!current->shown_) {
      // Never updated or applied: nothing of it was seen, so replace it outright and mix from
      // whatever it was itself mixing from.
      tracks_[static_cast<size_t>(track)] = current->mixingFrom_;
      current->mixingFrom_ = nullptr;
      Notify(NoticeType::Interrupt, current);
      EndEntry(current);
      current = tracks_[static_cast<size_t>(track)];
      interrupt = false;  // what it mixed from was interrupted already
    }
    for (TrackEntry* replaced = current; replaced; replaced = replaced->mixingFrom_) replaced->reporting_ = false;
  }
  TrackEntry* entry = NewEntry(track, animation, loop, current);
  if (mix) {
    entry->MixDuration = *mix;
    entry->TrackEnd = *mix;
  }
  SetCurrent(track, entry, interrupt);
  return entry;
}

TrackEntry* AnimationState::Enqueue(int track, const Animation* animation, bool loop, float delay,
                                    std::optional<float> mix) {
  if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1, nullptr);
  TrackEntry* last = tracks_[static_cast<size_t>(track)];
  while (last && last->next_) last = last->next_;
  TrackEntry* entry = NewEntry(track, animation, loop, last);
  if (mix) {
    entry->MixDuration = *mix;
    entry->TrackEnd = *mix;
  }
  if (!last) {
    SetCurrent(track, entry, true);
    entry->Delay = std::max(delay, 0.0f);
    return entry;
  }
  if (delay <= 0) delay = static_cast<float>(std::max(delay + last->TrackComplete() - entry->MixDuration, 0.0));
  entry->Delay = delay;
  last->next_ = entry;
  return entry;
}

void AnimationState::SetCurrent(int track, TrackEntry* entry, bool interrupt) {
  TrackEntry* from = tracks_[static_cast<size_t>(track)];
  tracks_[static_cast<size_t>(track)] = entry;
  entry->mixingFrom_ = from;
  if (from && interrupt) Notify(NoticeType::Interrupt, from);
  Notify(NoticeType::Start, entry);
}

void AnimationState::DropQueue(TrackEntry* first) {
  // Queued entries never started, so they leave without notices.
  while (first) {
    TrackEntry* next = first->next_;
    first->next_ = nullptr;
    ended_.push_back(first);
    first = next;
  }
}

void AnimationState::EndEntry(TrackEntry* entry) {
  DropQueue(entry->next_);
  entry->next_ = nullptr;
  Notify(NoticeType::End, entry);
  ended_.push_back(entry);
}

void AnimationState::ClearTrack(int track) {
  if (!CheckTrack(track)) return;
  EndTrack(track);
  Deliver();
}

void AnimationState::ClearTracks() {
  for (int track = 0; track < TrackCount(); ++track) EndTrack(track);
  Deliver();
}

void AnimationState::EndTrack(int track) {
  if (static_cast<size_t>(track) >= tracks_.size()) return;
  TrackEntry* entry = tracks_[static_cast<size_t>(track)];
  tracks_[static_cast<size_t>(track)] = nullptr;
  while (entry) {
    TrackEntry* from = entry->mixingFrom_;
    entry->mixingFrom_ = nullptr;
    EndEntry(entry);
    entry = from;
  }
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= kMaxTracks) {
    Log::Error("Invalid animation track: " + std::to_string(track));
    return nullptr;
  }
  return static_cast<size_t>(track) < tracks_.size() ? tracks_[static_cast<size_t>(track)] : nullptr;
}

void AnimationState::Update(float deltaTime) {
  float delta = deltaTime * TimeScale;
  if (!(delta > 0) || !std::isfinite(delta)) delta = 0;  // negative, NaN, infinite or a stopped clock
  for (int track = 0; track < TrackCount(); ++track) UpdateTrack(track, delta);
  Deliver();
}

void AnimationState::UpdateTrack(int track, float deltaTime) {
  TrackEntry* current = tracks_[static_cast<size_t>(track)];
  if (!current) return;
  float trackDelta = deltaTime * std::max(current->TimeScale, 0.0f);
  if (current->Delay > 0) {
    current->Delay -= trackDelta;
    if (current->Delay > 0) return;
    trackDelta = -current->Delay;
    current->Delay = 0;
  }
  current->shown_ = true;
  UpdateMixingFrom(*current, deltaTime);

  double startTime = current->TrackTime;
  Advance(*current, trackDelta);
  // Hand over to queued entries whose delay has been reached, each starting with the time left.
  while (TrackEntry* next = current->next_) {
    if (current->TrackTime < next->Delay) break;
    const double passed = current->TrackTime - std::max(static_cast<double>(next->Delay), startTime);
    const float seconds = current->TimeScale > 0 ? static_cast<float>(passed / current->TimeScale) : 0;
    current->next_ = nullptr;
    next->Delay = 0;
    SetCurrent(track, next, true);
    next->MixTime = seconds;
    next->shown_ = true;
    startTime = next->TrackTime;
    Advance(*next, seconds * std::max(next->TimeScale, 0.0f));
    current = next;
  }
  if (!current->next_ && !current->mixingFrom_ && current->TrackTime >= current->TrackEnd) {
    tracks_[static_cast<size_t>(track)] = nullptr;
    EndEntry(current);
  }
}

void AnimationState::UpdateMixingFrom(TrackEntry& to, float deltaTime) {
  TrackEntry* from = to.mixingFrom_;
  if (!from) return;
  UpdateMixingFrom(*from, deltaTime);
  if (to.MixTime >= to.MixDuration) {
    // Drop the mixed-out entries once a pose at the full mix has been applied (or, for a skeleton
    // nobody applies, after one more update), so they have left no trace in the pose.
    if (to.fullMixApplied_ || to.mixCompleteUpdates_ >= 1) {
      to.mixingFrom_ = nullptr;
      while (from) {
        TrackEntry* deeper = from->mixingFrom_;
        from->mixingFrom_ = nullptr;
        EndEntry(from);
        from = deeper;
      }
      return;
    }
    ++to.mixCompleteUpdates_;
  }
  Advance(*from, deltaTime * std::max(from->TimeScale, 0.0f));
  to.MixTime += deltaTime;
}

void AnimationState::Advance(TrackEntry& entry, float trackDelta) {
  const double from = entry.TrackTime;
  const double to = from + trackDelta;
  if (entry.reporting_) ReportPassed(entry, from, to, !entry.started_);
  entry.started_ = true;
  entry.TrackTime = to;
}

void AnimationState::ReportPassed(TrackEntry& entry, double from, double to, bool includeFrom) {
  const auto passed = [&](double time) { return (includeFrom ? time >= from : time > from) && time <= to; };
  const std::vector<AnimationEvent>& events = (entry.Animation ? *entry.Animation : Animation::Empty()).Events();
  const float start = entry.AnimationStart;
  const float end = std::max(entry.AnimationEnd, start);
  const float length = end - start;

  if (length <= 0) {  // nothing to play: it is complete as soon as it runs
    if (!includeFrom) return;
    for (const AnimationEvent& event : events) {
      if (event.Time == start) Notify(NoticeType::Event, &entry, &event);
    }
    Notify(NoticeType::Complete, &entry);
    return;
  }
  // The loops the step may touch. The division only narrows the search: whether a time was passed
  // is decided below from the time itself, computed the same way in every step, so a time near a
  // loop's end falls in exactly one step. One loop more on each side covers the division rounding
  // otherwise than the multiplication.
  long firstLoop = 0, lastLoop = 0;
  if (entry.Loop) {
    firstLoop = std::max(0L, static_cast<long>(std::floor(std::max(from, 0.0) / length)) - 1);
    lastLoop = static_cast<long>(std::floor(std::max(to, 0.0) / length)) + 1;
  }
  // A pass's end is the next one's start, computed alike, so an event at the end, the Complete and
  // the next pass's first event fall in the same step and come in that order.
  const auto passStart = [length](long loop) { return static_cast<double>(loop) * length; };
  for (long loop = std::max(firstLoop, lastLoop - kMaxReportedLoops); loop <= lastLoop; ++loop) {
    for (const AnimationEvent& event : events) {
      if (event.Time < start || event.Time > end) continue;
      // An end event of a looping entry belongs to the pass before: a first step starting right on
      // a pass's start (a track time set there) does not take it.
      const bool atEnd = entry.Loop && event.Time >= end;
      const double at = atEnd ? passStart(loop + 1) : passStart(loop) + (event.Time - start);
      if (atEnd ? at > from && at <= to : passed(at)) Notify(NoticeType::Event, &entry, &event);
    }
    const double loopEnd = passStart(loop + 1);
    if (loopEnd > from && loopEnd <= to) Notify(NoticeType::Complete, &entry);
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  skeleton.BeginPose();
  for (TrackEntry* current : tracks_) {
    if (current && current->Delay <= 0) ApplyEntry(skeleton, *current, nullptr);
  }
}

void AnimationState::ApplyEntry(Skeleton& skeleton, TrackEntry& entry, const MixLink* above) {
  if (entry.mixingFrom_) {
    const MixLink link{&entry, above};
    ApplyEntry(skeleton, *entry.mixingFrom_, &link);
  }
  const float mix = entry.mixingFrom_ ? entry.MixRatio() : 1.0f;
  const Animation& animation = entry.Animation ? *entry.Animation : Animation::Empty();
  animation.Apply(skeleton, entry.AnimationTime(), EntryWeights(entry.Alpha * mix, above));
  entry.shown_ = true;
  if (entry.mixingFrom_ && mix >= 1) entry.fullMixApplied_ = true;
}

int AnimationState::AddListener(AnimationStateListener listener) {
  const int id = nextListenerId_++;
  listeners_.push_back({id, std::make_shared<AnimationStateListener>(std::move(listener))});
  return id;
}

void AnimationState::RemoveListener(int id) {
  for (ListenerSlot& slot : listeners_) {
    if (slot.Id == id) slot.Listener.reset();
  }
  if (delivering_) {
    listenersRemoved_ = true;  // compacted after delivery so the loop over listeners stays valid
    return;
  }
  std::erase_if(listeners_, [](const ListenerSlot& slot) { return !slot.Listener; });
}

void AnimationState::Notify(NoticeType type, TrackEntry* entry, const AnimationEvent* event) {
  notices_.push_back({type, entry, event});
}

void AnimationState::Deliver() {
  if (delivering_) return;  // a callback changed the state: the running delivery picks the notices up
  delivering_ = true;
  for (size_t i = 0; i < notices_.size(); ++i) {
    const Notice notice = notices_[i];
    Call(notice.Entry->Listener, notice);
    for (size_t j = 0; j < listeners_.size(); ++j) {
      const std::shared_ptr<AnimationStateListener> listener = listeners_[j].Listener;  // survives removal
      if (listener) Call(*listener, notice);
    }
  }
  notices_.clear();
  free_.insert(free_.end(), ended_.begin(), ended_.end());
  ended_.clear();
  if (listenersRemoved_) {
    std::erase_if(listeners_, [](const ListenerSlot& slot) { return !slot.Listener; });
    listenersRemoved_ = false;
  }
  delivering_ = false;
}

void AnimationState::Call(const AnimationStateListener& listener, const Notice& notice) {
  Guard::Run("Exception in an animation listener", [&] {
    TrackEntry& entry = *notice.Entry;
    switch (notice.Type) {
      case NoticeType::Start: if (listener.Start) listener.Start(entry); break;
      case NoticeType::Interrupt: if (listener.Interrupt) listener.Interrupt(entry); break;
      case NoticeType::End: if (listener.End) listener.End(entry); break;
      case NoticeType::Complete: if (listener.Complete) listener.Complete(entry); break;
      case NoticeType::Event: if (listener.Event) listener.Event(entry, *notice.Event); break;
    }
  });
}
