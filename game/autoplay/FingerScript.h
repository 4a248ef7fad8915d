#pragma once
// Fingers and keys driven by a program: a timeline of finger and key events fed into the engine's
// input exactly as the desktop backend feeds SDL's (Input::FeedFinger*, Input::FeedKey*), so the
// game sees them as a child's touches, with the pointer model's rules for small hands.
//
// Times are seconds of the engine's unscaled clock. FeedDue(now) feeds every event due by then, in
// time order (events of one time in the order they were added); the engine reads them in its next
// frame. Each gesture takes a new finger id, as a touch screen gives one per touch.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Input.h"

class FingerScript {
 public:
  enum class Kind { Down, Move, Up, KeyDown, KeyUp };
  struct Event {
    double time = 0;
    Kind kind = Kind::Down;
    int64_t finger = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
  };

  // A new finger id.
  int64_t NewFinger() { return nextFinger_++; }

  void Add(const Event& e);
  // Press, hold for `hold` seconds, lift; returns the lift's time.
  double Tap(double at, Vector2 p, double hold = 0.08);
  // Press at the path's first point, move through the others evenly over `duration` (a move every
  // `step` seconds), lift at the last; returns the lift's time.
  double Drag(double at, const std::vector<Vector2>& path, double duration, double step = 1.0 / 60);
  // A finger put down and left there until `until` (a resting thumb); returns its id.
  int64_t Rest(double at, Vector2 p, double until);
  double Key(double at, KeyCode key, double hold = 0.05);

  // Feeds the events due by `now`; returns how many it fed.
  size_t FeedDue(double now);
  // Lifts every finger still down (where it is) and forgets the rest of the timeline.
  void LiftAll();

  bool idle() const { return events_.empty(); }
  double lastTime() const { return events_.empty() ? 0 : events_.back().time; }
  size_t fed() const { return fed_; }
  size_t fingersDown() const { return down_.size(); }

 private:
  std::vector<Event> events_;  // sorted by time
  struct Down {
    int64_t finger;
    Vector2 at;
  };
  std::vector<Down> down_;
  std::vector<KeyCode> keysDown_;
  int64_t nextFinger_ = 1;
  size_t fed_ = 0;
};
