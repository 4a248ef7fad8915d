/*
 * Keeps three lanes of clips and pictures that wait to be made. List puts content in a lane, and
 * Next takes out the first that still waits, as a Job to be made outside the queue's lock. On each
 * thread a chain of LaneScope objects chooses the default lane and lets every enclosing Gather
 * record what is listed; Keep stores such a set under an owner, and Hurry later brings its waiting
 * content to the front.
 */
#include "platform/base/MakeQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace MakeQueue {
namespace {
struct Entry {
  std::weak_ptr<AudioClip> clip;
  std::weak_ptr<Picture> picture;
  // The content if it is still there and waits, and no thread is on it yet.
  Job Waiting() const {
    // Entries hold weak pointers, so listing keeps nothing alive; locking them gives the job its
    // own hold on the content while it is made.
    Job job{clip.lock(), picture.lock()};
    if (job.clip && (job.clip->made() || job.clip->inMaking())) job.clip.reset();
    if (job.picture && (job.picture->pixelsMade() || job.picture->pixelsInMaking())) job.picture.reset();
    return job;
  }
};
}  // namespace

// Content gathered while a show's template (or anything else) is made, in the order it came.
struct Set {
  std::vector<Entry> entries;
};

namespace {
// Never destroyed: content may be listed during exit.
struct Queue {
  std::mutex mutex;
  std::condition_variable listed;
  std::deque<Entry> lanes[3];
  size_t pruneAt[3] = {1024, 1024, 1024};  // without a maker a lane only grows: pruned at this size
  std::map<const void*, Set> kept;
};
Queue& TheQueue() {
  static Queue* queue = new Queue;
  return *queue;
}

void Push(Entry entry, Lane lane, bool front = false) {
  Queue& q = TheQueue();
  {
    std::lock_guard lock(q.mutex);
    const int i = static_cast<int>(lane);
    std::deque<Entry>& l = q.lanes[i];
    // If 900 of 1024 entries still wait, the next pruning comes at 1800; if 300 do, it stays at
    // 1024. Doubling keeps the scans rare as a lane grows.
    if (l.size() >= q.pruneAt[i]) {
      std::erase_if(l, [](const Entry& e) { return !e.Waiting(); });
      q.pruneAt[i] = std::max<size_t>(1024, 2 * l.size());
    }
    if (front) l.push_front(std::move(entry));
    else l.push_back(std::move(entry));
  }
  q.listed.notify_one();
}
}  // namespace

// This thread's scopes, innermost first.
struct Scopes {
  static LaneScope*& Innermost() {
    thread_local LaneScope* innermost = nullptr;
    return innermost;
  }
  static Lane CurrentLane() {
    const LaneScope* s = Innermost();
    return s ? s->lane_ : Lane::Later;
  }
  // Goes through all of this thread's scopes, so what an inner Gather records is in the outer ones
  // too.
  template <class Add> static void ToGathered(Add add) {
    for (LaneScope* s = Innermost(); s; s = s->outer_)
      if (s->gathered_) add(*s->gathered_);
  }
};

void Job::Make() const {
  if (clip) clip->Make();
  if (picture) picture->MakePixels();
}

void List(const AudioClipPtr& clip) { List(clip, Scopes::CurrentLane()); }
void List(const PicturePtr& picture) { List(picture, Scopes::CurrentLane()); }

void List(const AudioClipPtr& clip, Lane lane) {
  if (!clip) return;
  // Noted even if already made; only content that still waits goes in a lane.
  Note(clip);
  if (!clip->made()) Push(Entry{clip, {}}, lane);
}

void List(const PicturePtr& picture, Lane lane) {
  if (!picture) return;
  Note(picture);
  if (!picture->pixelsMade()) Push(Entry{{}, picture}, lane);
}

void Note(const AudioClipPtr& clip) {
  if (clip) Scopes::ToGathered([&](Set& set) { set.entries.push_back(Entry{clip, {}}); });
}
void Note(const PicturePtr& picture) {
  if (picture) Scopes::ToGathered([&](Set& set) { set.entries.push_back(Entry{{}, picture}); });
}

LaneScope::LaneScope(Lane lane) : lane_(lane), outer_(Scopes::Innermost()) { Scopes::Innermost() = this; }
// Scopes must end in the reverse of the order they began, on the same thread, or the chain would
// lead to a dead one.
LaneScope::~LaneScope() { Scopes::Innermost() = outer_; }

Gather::Gather(Lane lane) : set_(std::make_unique<Set>()), scope_(lane) { scope_.gathered_ = set_.get(); }
Gather::~Gather() = default;

void Gather::Keep(const void* owner) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.kept[owner] = *set_;
}

size_t Gather::size() const { return set_->entries.size(); }

int Hurry(const void* owner) {
  Queue& q = TheQueue();
  std::vector<Entry> waiting;
  {
    std::lock_guard lock(q.mutex);
    auto it = q.kept.find(owner);
    if (it == q.kept.end()) return 0;
    // Copied so that the lock can be released: Push below takes the same mutex, which is not
    // recursive.
    waiting = it->second.entries;
  }
  std::erase_if(waiting, [](const Entry& e) { return !e.Waiting(); });
  // In front of the lane, in the order they were gathered.
  for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) Push(*it, Lane::Soon, true);
  return static_cast<int>(waiting.size());
}

void Forget(const void* owner) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.kept.erase(owner);
}

Job Next(std::chrono::milliseconds wait, const std::atomic<bool>& stop) {
  Queue& q = TheQueue();
  std::unique_lock lock(q.mutex);
  const auto until = std::chrono::steady_clock::now() + wait;
  auto empty = [&q] { return q.lanes[0].empty() && q.lanes[1].empty() && q.lanes[2].empty(); };
  while (!stop.load()) {
    for (std::deque<Entry>& lane : q.lanes) {
      while (!lane.empty()) {
        Job job = lane.front().Waiting();
        // Taken out whether it waits or not. Hurry leaves the older entry of what it brings
        // forward in its lane; once the content is made, that entry is dropped here.
        lane.pop_front();
        if (job) return job;
      }
    }
    // A timeout with something listed goes round once more, so an entry that came at the deadline
    // is not left behind.
    if (q.listed.wait_until(lock, until) == std::cv_status::timeout && empty()) break;
  }
  return {};
}

void WakeMakers() {
  Queue& q = TheQueue();
  { std::lock_guard lock(q.mutex); }  // a maker between its stop check and its wait sees the stop
  q.listed.notify_all();
}

size_t listedCount() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  // Entries made or gone since they were listed still count until Next or a pruning drops them.
  return q.lanes[0].size() + q.lanes[1].size() + q.lanes[2].size();
}
}  // namespace MakeQueue
