/*
 * Holds the parts of a clip that deal with a waiting recipe: copying runs it first, moving hands
 * it on, and MakePending runs it under call_once and takes over the result. The getters test the
 * made flag, so once it is set they read without a lock.
 */
#include "platform/base/AudioClip.h"

#include "platform/base/MakeQueue.h"

namespace {
thread_local bool makerThread = false;
}  // namespace

AudioClip::AudioClip(Recipe recipe, std::string name) : name_(std::move(name)) {
  nameGiven_ = !name_.empty();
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
  std::call_once(pending.once, [&] {
    // Lets MakeQueue pass over the clip while it is being made, instead of having a maker wait
    // here.
    pending.started.store(true, std::memory_order_release);
    AudioClip made = pending.recipe();
    made.Make();  // a recipe may hand back a clip that waits itself
    samples_ = std::move(made.samples_);
    sampleRate_ = made.sampleRate_ > 0 ? made.sampleRate_ : 48000;
    channels_ = made.channels_ > 0 ? made.channels_ : 1;
    if (!nameGiven_) name_ = std::move(made.name_);
    pending.recipe = nullptr;  // what it captured goes now
    // Set last: the release pairs with the acquire in Make, so a thread that sees the flag also
    // sees the samples, rate and name written above.
    pending.made.store(true, std::memory_order_release);
  });
}

void AudioClip::MakeLater(const std::shared_ptr<AudioClip>& clip) { MakeQueue::List(clip); }

bool AudioClip::onMakerThread() { return makerThread; }
void AudioClip::MarkMakerThread() { makerThread = true; }
