#pragma once
// Content that waits to be made (clips with a recipe, pictures with a pixel source), listed for the
// background makers (ClipMaker), so that it is made before the game first plays or draws it.
//
// Three lanes, each first come first made, and a maker always takes from the most urgent lane:
//   Now    the game is about to use it;
//   Soon   what the scene being built (or a show about to start) holds;
//   Later  everything else, made while nothing more urgent waits.
// An entry whose content is gone, made, or being made by then is skipped; the same content may be
// listed in several lanes (it is made once, see AudioClip and Picture).
//
// What a show's template holds is known only while the template is made, so the code that makes it
// gathers it (Gather) and keeps it under the template (Keep); the game asks for it by that template
// when it is about to start the show (Hurry), and the makers take it ahead of what else waits.

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/base/Picture.h"

namespace MakeQueue {
enum class Lane { Now, Soon, Later };
struct Set;

// What one entry names: a clip or a picture (the other null).
struct Job {
  AudioClipPtr clip;
  PicturePtr picture;
  explicit operator bool() const { return clip || picture; }
  // Makes it here (waiting for another thread already on it).
  void Make() const;
};

// Lists content that still waits, in the lane of this thread's innermost scope (Later without one).
void List(const AudioClipPtr& clip);
void List(const PicturePtr& picture);
void List(const AudioClipPtr& clip, Lane lane);
void List(const PicturePtr& picture, Lane lane);
// Tells this thread's gathering scope (if any) that content it makes holds `clip` or `picture`,
// also when that content was made and listed long before (made-once content handed out again).
void Note(const AudioClipPtr& clip);
void Note(const PicturePtr& picture);

// While one lives, what this thread lists goes to `lane` (scopes nest; the innermost holds).
class LaneScope {
 public:
  explicit LaneScope(Lane lane);
  ~LaneScope();
  LaneScope(const LaneScope&) = delete;
  LaneScope& operator=(const LaneScope&) = delete;

 private:
  friend struct Scopes;
  friend class Gather;
  Lane lane_;
  LaneScope* outer_;
  Set* gathered_ = nullptr;
};

// A lane scope that also gathers every clip and picture this thread lists or notes meanwhile.
class Gather {
 public:
  explicit Gather(Lane lane = Lane::Later);
  ~Gather();
  Gather(const Gather&) = delete;
  Gather& operator=(const Gather&) = delete;
  // Keeps what was gathered so far under `owner` (replacing what was kept there before).
  void Keep(const void* owner);
  size_t size() const;

 private:
  std::unique_ptr<Set> set_;
  LaneScope scope_;
};

// Lists what is kept under `owner` in front of the Soon lane; returns how many entries still wait.
int Hurry(const void* owner);
// Forgets what is kept under `owner`.
void Forget(const void* owner);

// For makers: the next entry that still waits, most urgent first, waiting up to `wait` for one;
// empty when there is none by then or `stop` is set.
Job Next(std::chrono::milliseconds wait, const std::atomic<bool>& stop);
// Wakes every maker waiting in Next (to see its stop).
void WakeMakers();
// Entries listed in all lanes (content gone or made is dropped now and then, as the lanes grow).
size_t listedCount();
}  // namespace MakeQueue
