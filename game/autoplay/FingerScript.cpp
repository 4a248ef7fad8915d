/*
 * Keeps a time-sorted queue of finger and key events and hands the due ones to Input. The gesture
 * builders only queue events through Add; FeedDue passes them on and tracks what is pressed in
 * down_ and keysDown_. LiftAll needs that tracking to release whatever is still held.
 */
#include "game/autoplay/FingerScript.h"

#include <algorithm>

void FingerScript::Add(const Event& e) {
  // After every event of the same time: the order of adding holds within a moment.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](double t, const Event& other) { return t < other.time; });
  events_.insert(at, e);
}

double FingerScript::Tap(double at, Vector2 p, double hold) {
  const int64_t f = NewFinger();
  Add({at, Kind::Down, f, p});
  Add({at + hold, Kind::Up, f, p});
  return at + hold;
}

double FingerScript::Drag(double at, const std::vector<Vector2>& path, double duration, double step) {
  if (path.empty()) return at;
  const int64_t f = NewFinger();
  Add({at, Kind::Down, f, path.front()});
  if (path.size() > 1 && duration > 0) {
    // The floor of 1e-3 keeps a zero step from dividing by zero. A duration of 0.5 with a step of
    // 0.2 gives 2 moves, at 0.25 and 0.5, so the last move falls on the lift.
    const int moves = std::max(1, static_cast<int>(duration / std::max(step, 1e-3)));
    const double segments = static_cast<double>(path.size() - 1);
    for (int i = 1; i <= moves; ++i) {
      const double u = static_cast<double>(i) / moves * segments;
      // u counts in segments: with three points and 4 moves, i = 3 gives u = 1.5, halfway along
      // the second. At the last move u equals the segment count, and the min keeps k + 1 inside
      // the path.
      const size_t k = std::min(path.size() - 2, static_cast<size_t>(u));
      const float frac = static_cast<float>(u - static_cast<double>(k));
      Add({at + duration * i / moves, Kind::Move, f, Vector2::Lerp(path[k], path[k + 1], frac)});
    }
  }
  Add({at + duration, Kind::Up, f, path.back()});
  return at + duration;
}

int64_t FingerScript::Rest(double at, Vector2 p, double until) {
  const int64_t f = NewFinger();
  Add({at, Kind::Down, f, p});
  Add({until, Kind::Up, f, p});
  return f;
}

double FingerScript::Key(double at, KeyCode key, double hold) {
  Add({at, Kind::KeyDown, 0, {}, key});
  Add({at + hold, Kind::KeyUp, 0, {}, key});
  return at + hold;
}

size_t FingerScript::FeedDue(double now) {
  size_t n = 0;
  for (; n < events_.size() && events_[n].time <= now; ++n) {
    const Event& e = events_[n];
    switch (e.kind) {
      case Kind::Down:
        Input::FeedFingerDown(e.finger, e.position);
        down_.push_back({e.finger, e.position});
        break;
      case Kind::Move:
        Input::FeedFingerMove(e.finger, e.position);
        for (Down& d : down_)
          if (d.finger == e.finger) d.at = e.position;
        break;
      case Kind::Up:
        Input::FeedFingerUp(e.finger, e.position);
        std::erase_if(down_, [&](const Down& d) { return d.finger == e.finger; });
        break;
      case Kind::KeyDown:
        Input::FeedKeyDown(e.key);
        keysDown_.push_back(e.key);
        break;
      case Kind::KeyUp:
        Input::FeedKeyUp(e.key);
        std::erase(keysDown_, e.key);
        break;
    }
  }
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(n));
  fed_ += n;
  return n;
}

void FingerScript::LiftAll() {
  // These lifts bypass the queue. Clearing events_ below also drops the ups still queued, so no
  // finger is lifted twice.
  for (const Down& d : down_) Input::FeedFingerUp(d.finger, d.at);
  for (KeyCode k : keysDown_) Input::FeedKeyUp(k);
  fed_ += down_.size() + keysDown_.size();
  down_.clear();
  keysDown_.clear();
  events_.clear();
}
