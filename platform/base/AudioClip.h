#pragma once
// A sound as PCM samples: interleaved floats in -1..1 at a given rate and channel count.
//
// A clip may be made when first used: given a recipe instead of samples, it makes them the first
// time anything asks for them, or for what follows from them (frames, length, rate, channels, and
// the name unless one was given). Making happens once: whichever thread asks first runs the recipe,
// any other asking meanwhile waits for it. The audio mixer reads samples on its own thread, so
// whatever hands a clip to the mixer makes it first (Make), on the game thread. Clips that wait are
// listed for background makers (MakeQueue), which make them ahead of their first use.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AudioClip {
 public:
  // Makes the clip's samples; its name is used where the waiting clip was given none.
  using Recipe = std::function<AudioClip()>;

  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate = 48000, int channels = 1)
      : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate > 0 ? sampleRate : 48000),
        channels_(channels > 0 ? channels : 1) {}
  // A clip whose samples `recipe` makes when they are first needed.
  explicit AudioClip(Recipe recipe, std::string name = {});

  // A copy is a made clip (the original is made first); a move takes the recipe along.
  AudioClip(const AudioClip& other);
  AudioClip(AudioClip&& other) noexcept;
  AudioClip& operator=(const AudioClip& other);
  AudioClip& operator=(AudioClip&& other) noexcept;
  ~AudioClip();

  const std::string& name() const {
    if (!nameGiven_) Make();
    return name_;
  }
  const std::vector<float>& samples() const {
    Make();
    return samples_;
  }
  int sampleRate() const {
    Make();
    return sampleRate_;
  }
  int channels() const {
    Make();
    return channels_;
  }
  int frames() const {
    Make();
    return static_cast<int>(samples_.size() / channels_);
  }
  // Length in seconds.
  float length() const { return static_cast<float>(frames()) / sampleRate(); }

  // Runs the recipe now if it still waits; returns when the samples are there.
  void Make() const {
    if (pending_ && !pending_->made.load(std::memory_order_acquire)) MakePending();
  }
  // False while a recipe waits (or runs).
  bool made() const { return !pending_ || pending_->made.load(std::memory_order_acquire); }
  // True while some thread runs the recipe (a background maker skips such a clip).
  bool inMaking() const { return pending_ && pending_->started.load(std::memory_order_acquire); }

  // Lists a clip that waits for a background maker (ClipMaker), in the lane of this thread's scope
  // (see MakeQueue); a clip that is gone or made by the maker's turn is skipped.
  static void MakeLater(const std::shared_ptr<AudioClip>& clip);
  // True on a background maker's thread: recipes made there must not read the game's state.
  static bool onMakerThread();
  static void MarkMakerThread();

 private:
  struct Pending {
    std::once_flag once;
    Recipe recipe;
    std::atomic<bool> started{false};
    std::atomic<bool> made{false};
  };
  void MakePending() const;

  // Written once, inside the recipe's call_once, before `made` is set; read-only afterwards.
  mutable std::string name_;
  mutable std::vector<float> samples_;
  mutable int sampleRate_ = 48000;
  mutable int channels_ = 1;
  // False only for a clip waiting for a recipe that names it.
  bool nameGiven_ = true;
  // Set for a clip made from a recipe; the pointer itself stays as it is while the clip is shared.
  std::unique_ptr<Pending> pending_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
