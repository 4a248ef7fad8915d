/*
 * Makes samples on demand and keeps one process-wide list of clips to make ahead. A clip with a
 * recipe owns a Pending, whose once flag lets one thread run the recipe while others wait.
 * MakeLater lists weak references, which a maker thread takes from the front through NextToMake;
 * listing a clip neither keeps it alive nor stops another thread from making it first.
 */
#include "platform/base/AudioClip.h"

#include <algorithm>
#include <condition_variable>
#include <deque>

namespace {
// The clips listed for a background maker. Never destroyed: clips may be listed during exit.
struct WaitingList {
  std::mutex mutex;
  std::condition_variable listed;
  std::deque<std::weak_ptr<AudioClip>> clips;
  size_t pruneAt = 1024;  // without a maker the list only grows; clips gone or made go at this size
};
WaitingList& Waiting() {
  static WaitingList* list = new WaitingList;
  return *list;
}
thread_local bool makerThread = false;
}  // namespace

AudioClip::AudioClip(Recipe recipe, std::string name) : name_(std::move(name)) {
  nameGiven_ = !name_.empty();
  // An empty recipe leaves pending_ null, so the clip counts as made, with no samples.
  if (recipe) {
    pending_ = std::make_unique<Pending>();
    pending_->recipe = std::move(recipe);
  }
}

AudioClip::AudioClip(const AudioClip& other) {
  other.Make();
  name_ = other.name_;
  samples_ = other.samples_;
  sampleRate_ = other.sampleRate_;
  channels_ = other.channels_;
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : name_(std::move(other.name_)), samples_(std::move(other.samples_)), sampleRate_(other.sampleRate_),
      channels_(other.channels_), nameGiven_(other.nameGiven_), pending_(std::move(other.pending_)) {
  other.nameGiven_ = true;
}

AudioClip& AudioClip::operator=(const AudioClip& other) {
  // The copy is complete before anything here changes, so a recipe that throws leaves this clip as
  // it was.
  if (this != &other) *this = AudioClip(other);
  return *this;
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
  if (this != &other) {
    name_ = std::move(other.name_);
    samples_ = std::move(other.samples_);
    sampleRate_ = other.sampleRate_;
    channels_ = other.channels_;
    nameGiven_ = other.nameGiven_;
    pending_ = std::move(other.pending_);
    other.nameGiven_ = true;
  }
  return *this;
}

AudioClip::~AudioClip() = default;

void AudioClip::MakePending() const {
  Pending& pending = *pending_;
  // If the recipe throws, call_once stays unfinished and the next Make runs the recipe again.
  std::call_once(pending.once, [&] {
    AudioClip made = pending.recipe();
    made.Make();  // a recipe may hand back a clip that waits itself
    samples_ = std::move(made.samples_);
    sampleRate_ = made.sampleRate_ > 0 ? made.sampleRate_ : 48000;
    channels_ = made.channels_ > 0 ? made.channels_ : 1;
    if (!nameGiven_) name_ = std::move(made.name_);
    pending.recipe = nullptr;  // what it captured goes now
    // Stored last: a thread that reads true with acquire also sees the samples, rate, channels and
    // name written above.
    pending.made.store(true, std::memory_order_release);
  });
}

void AudioClip::MakeLater(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || clip->made()) return;
  WaitingList& list = Waiting();
  {
    std::lock_guard lock(list.mutex);
    if (list.clips.size() >= list.pruneAt) {
      std::erase_if(list.clips, [](const std::weak_ptr<AudioClip>& w) {
        const std::shared_ptr<AudioClip> c = w.lock();
        return !c || c->made();
      });
      // Doubling keeps full scans rare: with 700 clips still waiting the next prune comes at 1400
      // entries, with 300 at 1024.
      list.pruneAt = std::max<size_t>(1024, 2 * list.clips.size());
    }
    list.clips.push_back(clip);
  }
  list.listed.notify_one();
}

std::shared_ptr<AudioClip> AudioClip::NextToMake(std::chrono::milliseconds wait, const std::atomic<bool>& stop) {
  WaitingList& list = Waiting();
  std::unique_lock lock(list.mutex);
  // One fixed deadline, so wake-ups that bring no clip do not lengthen the wait.
  const auto until = std::chrono::steady_clock::now() + wait;
  while (!stop.load()) {
    while (!list.clips.empty()) {
      std::shared_ptr<AudioClip> clip = list.clips.front().lock();
      list.clips.pop_front();
      // Returning releases the list's mutex, so the caller runs the recipe without blocking
      // MakeLater.
      if (clip && !clip->made()) return clip;
    }
    // A clip listed just as the wait times out is still taken, since the loop ends only when the
    // list is empty too.
    if (list.listed.wait_until(lock, until) == std::cv_status::timeout && list.clips.empty()) break;
  }
  return nullptr;
}

void AudioClip::WakeMakers() {
  WaitingList& list = Waiting();
  { std::lock_guard lock(list.mutex); }  // a maker between its stop check and its wait sees the stop
  list.listed.notify_all();
}

size_t AudioClip::listedCount() {
  WaitingList& list = Waiting();
  std::lock_guard lock(list.mutex);
  return list.clips.size();
}

bool AudioClip::onMakerThread() { return makerThread; }
void AudioClip::MarkMakerThread() { makerThread = true; }
