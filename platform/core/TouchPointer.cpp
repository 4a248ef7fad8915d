/*
 * Tracks the fingers that are down, decides which one holds the pointer and writes the result into
 * Engine::pending. Down, Move and Up update the finger list; Take and LiftPointer turn a change of
 * holder into an Up followed by a Down. Emit queues each operation and flushes at once, but Flush
 * stops at a Down that comes after an Up in the same frame. OnInput opens the next frame: it hands
 * the release flags from pendingFlags_ to frame_ and plays what was held back.
 */
#include "platform/core/TouchPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

TouchPointer& TouchPointer::Current() { return Engine::current().GetSystem<TouchPointer>(); }

double TouchPointer::Now() { return Engine::current().clock().unscaledTime; }

bool TouchPointer::ReleaseCancelled(Engine& engine) {
  const TouchPointer* t = engine.FindSystem<TouchPointer>();
  return t && t->releaseCancelled();
}

bool TouchPointer::ReleaseIsTap(Engine& engine) {
  const TouchPointer* t = engine.FindSystem<TouchPointer>();
  return t && t->releaseIsTap();
}

void TouchPointer::SetPixelsPerMillimetre(float density) {
  density_ = std::isfinite(density) && density > 0 ? density : 0;
}

namespace {
float ShortSide() {
  const Engine& e = Engine::current();
  // At least 1, so a screen of size 0 still gives a positive density and slop.
  return static_cast<float>(std::max(1, std::min(e.screenWidth, e.screenHeight)));
}
}  // namespace

float TouchPointer::pixelsPerMillimetre() const {
  return density_ > 0 ? density_ : ShortSide() / kAssumedShortSideMillimetres;
}

float TouchPointer::slopPixels() const {
  const float side = ShortSide();
  // With a shorter side of 900 and no density, 900 / 90 gives 10 pixels per millimetre and a slop
  // of 30, inside the limits 13.5 and 54. A density of 4 would give 12, which is raised to 13.5.
  return std::clamp(kSlopMillimetres * pixelsPerMillimetre(), kMinSlopFraction * side, kMaxSlopFraction * side);
}

float TouchPointer::edgePixels() const {
  return std::min(kEdgeMillimetres * pixelsPerMillimetre(), kMaxEdgeFraction * ShortSide());
}

TouchPointer::Finger* TouchPointer::Find(FingerId id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

const TouchPointer::Finger* TouchPointer::Find(FingerId id) const {
  for (const Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

bool TouchPointer::IsResting(FingerId id) const {
  const Finger* f = Find(id);
  if (!f) return false;
  if (f->resting) return true;
  return f->id != kMouse && Now() - f->stillSince >= kRestSeconds && NearEdge(f->position);
}

bool TouchPointer::NearEdge(Vector2 p) const {
  const Engine& e = Engine::current();
  const float band = edgePixels();
  return p.x < band || p.y < band || p.x > static_cast<float>(e.screenWidth - 1) - band ||
         p.y > static_cast<float>(e.screenHeight - 1) - band;
}

bool TouchPointer::CheckResting(Finger& f, double now) {
  // Call this before changing f.position or f.stillSince, since it judges the time spent at the
  // old place. The mark is not cleared again, so a thumb that later slides inwards stays resting.
  if (!f.resting && f.id != kMouse && now - f.stillSince >= kRestSeconds && NearEdge(f.position)) f.resting = true;
  return f.resting;
}

Vector2 TouchPointer::Reported() const {
  if (!pastSlop_ && pointer_ != kMouse) return pressedAt_;
  const Finger* f = Find(pointer_);
  return f ? f->position : pressedAt_;
}

void TouchPointer::Emit(Op op) {
  queue_.push_back(op);
  Flush();
}

void TouchPointer::Flush() {
  Engine::InputState& s = Engine::current().pending;
  size_t done = 0;
  for (; done < queue_.size(); ++done) {
    const Op& op = queue_[done];
    // A press after a release waits for the next frame, so the release is read where it happened.
    if (op.kind == OpKind::Down && liftedThisFrame_) break;
    s.pointer = op.position;
    if (op.kind == OpKind::Down) {
      if (!s.held) s.down = true;
      s.held = true;
    } else if (op.kind == OpKind::Up) {
      // An Up without a held press leaves no release and no flags, only the position.
      if (s.held) {
        s.up = true;
        pendingFlags_ = {op.cancelled, op.tap};
        liftedThisFrame_ = true;
      }
      s.held = false;
    }
  }
  // Only the played operations go. A held back Down keeps everything queued after it waiting too,
  // so its moves and its Up can't overtake it.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(done));
}

void TouchPointer::OnInput() {
  // The flags and liftedThisFrame_ are reset before Flush, which may play a waiting Down and its
  // Up and set both again for the following frame.
  frame_ = pendingFlags_;
  pendingFlags_ = {};
  liftedThisFrame_ = false;
  // A lift the frame has read can no longer be taken back; one still held back can.
  lift_.valid = lift_.valid && !queue_.empty() && queue_.back().kind == OpKind::Up;
  Flush();
}

void TouchPointer::LiftPointer(bool cancelled, double now) {
  const bool tap = !pastSlop_ && now - pressedTime_ <= kTapSeconds;
  // A resting finger let go after a long press clicks nothing (the thumb on an edge button).
  if (const Finger* f = Find(pointer_); f && f->resting && !tap) cancelled = true;
  const Vector2 at = Reported();
  Emit({OpKind::Up, at, cancelled, tap && !cancelled});
  // A cancelled lift is not valid for continuing, so a press right after a takeover starts afresh.
  lift_ = {!cancelled, at, pressedAt_, pressedTime_, pastSlop_};
  hasPointer_ = false;
}

void TouchPointer::Take(Finger& f, Vector2 at, double now, bool moving) {
  const FingerId id = f.id;
  if (hasPointer_) {
    if (Finger* old = Find(pointer_)) {
      // The old finger must move more than the slop from here before Move lets it take the pointer
      // back.
      old->releasedAt = old->position;
      CheckResting(*old, now);
    }
    LiftPointer(true, now);
  }
  hasPointer_ = true;
  pointer_ = id;
  pressedAt_ = at;
  pressedTime_ = now;
  // A finger that takes the pointer by moving is dragging from the start, so its release is no
  // tap.
  pastSlop_ = moving;
  Emit({OpKind::Down, at});
}

void TouchPointer::Down(FingerId id, Vector2 p) {
  if (Find(id)) {
    Move(id, p);
    return;
  }
  const double now = Now();
  const float slop = slopPixels();
  Finger added;
  added.id = id;
  added.position = added.stillAt = added.releasedAt = p;
  added.stillSince = now;

  if (hasPointer_ && !pastSlop_ && now - pressedTime_ <= kDuplicateSeconds &&
      Vector2::Distance(p, pressedAt_) <= slop) {
    // The same touch reported twice: the new id carries the press, the old one never takes it.
    if (Finger* old = Find(pointer_)) old->resting = true;
    fingers_.push_back(added);
    // The press place and time stay and nothing is emitted, so the game sees one unbroken press.
    // The old finger's Up then only removes it from the list.
    pointer_ = id;
    return;
  }

  if (!hasPointer_ && lift_.valid && Vector2::Distance(p, lift_.at) <= slop) {
    // A lift and a press at one place before the next frame: the press goes on.
    bool undone = false;
    if (!queue_.empty()) {
      // The Up is still queued when its own Down was held back: finger 2 takes over from finger 1
      // and lifts in the same frame. Dropping that Up lets finger 3 carry on the press of finger
      // 2.
      if (queue_.back().kind == OpKind::Up) {
        queue_.pop_back();
        undone = true;
      }
    } else if (liftedThisFrame_) {
      Engine::InputState& s = Engine::current().pending;
      // Here Flush has already played the Up, so its effects on the pending state are reversed one
      // by one.
      s.up = false;
      s.held = true;
      pendingFlags_ = {};
      liftedThisFrame_ = false;
      undone = true;
    }
    if (undone) {
      fingers_.push_back(added);
      hasPointer_ = true;
      pointer_ = id;
      // The tap time runs from the first press: pressed at 10.0, continued at 10.8 and released at
      // 11.6 makes 1.6 seconds, too long for a tap.
      pressedAt_ = lift_.pressedAt;
      pressedTime_ = lift_.pressedTime;
      pastSlop_ = lift_.pastSlop;
      lift_.valid = false;
      if (pastSlop_ || id == kMouse) Emit({OpKind::Move, p});
      return;
    }
  }

  // Added first, because Take needs a reference to the stored finger; Take adds none itself, so
  // the reference holds.
  fingers_.push_back(added);
  Take(fingers_.back(), p, now, false);
}

void TouchPointer::Move(FingerId id, Vector2 p) {
  Finger* f = Find(id);
  if (!f) return;
  const double now = Now();
  const float slop = slopPixels();
  // Resting is judged on how still it was up to this move.
  CheckResting(*f, now);
  f->position = p;
  // Measured from stillAt and not from the last event, so slow creeping adds up: with a slop of
  // 30, steps of 10 one way restart the clock at the fourth.
  if (Vector2::Distance(p, f->stillAt) > slop) {
    f->stillAt = p;
    f->stillSince = now;
  }
  if (hasPointer_ && pointer_ == id) {
    if (!pastSlop_ && Vector2::Distance(p, pressedAt_) > slop) pastSlop_ = true;
    if (pastSlop_ || id == kMouse) Emit({OpKind::Move, p});
    return;
  }
  if (f->resting || Vector2::Distance(p, f->releasedAt) <= slop) return;
  bool free = !hasPointer_;
  if (!free)
    if (Finger* holder = Find(pointer_)) free = CheckResting(*holder, now);
  if (free) Take(*f, p, now, true);
}

void TouchPointer::Up(FingerId id, Vector2 p) {
  Finger* f = Find(id);
  if (!f) {
    if (id == kMouse) Hover(p);
    return;
  }
  if (hasPointer_ && pointer_ == id) {
    const double now = Now();
    CheckResting(*f, now);
    f->position = p;
    // The release itself may be the first event past the slop; it then counts as a drag and is
    // reported at p.
    if (!pastSlop_ && Vector2::Distance(p, pressedAt_) > slopPixels()) pastSlop_ = true;
    LiftPointer(false, now);
  }
  // Removed last: LiftPointer looks the finger up for its position and resting mark, and f points
  // into this vector.
  std::erase_if(fingers_, [id](const Finger& g) { return g.id == id; });
}

void TouchPointer::Hover(Vector2 p) {
  if (!hasPointer_) Emit({OpKind::Move, p});
}

namespace Input {
void FeedPointerMove(Vector2 p) {
  TouchPointer& t = TouchPointer::Current();
  if (t.IsDown(TouchPointer::kMouse))
    t.Move(TouchPointer::kMouse, p);
  else
    t.Hover(p);
}
void FeedPointerDown(Vector2 p) { TouchPointer::Current().Down(TouchPointer::kMouse, p); }
void FeedPointerUp(Vector2 p) { TouchPointer::Current().Up(TouchPointer::kMouse, p); }
void FeedFingerDown(int64_t finger, Vector2 p) { TouchPointer::Current().Down(finger, p); }
void FeedFingerMove(int64_t finger, Vector2 p) { TouchPointer::Current().Move(finger, p); }
void FeedFingerUp(int64_t finger, Vector2 p) { TouchPointer::Current().Up(finger, p); }
void SetPixelsPerMillimetre(float density) { TouchPointer::Current().SetPixelsPerMillimetre(density); }
}  // namespace Input
