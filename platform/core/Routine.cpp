/*
 * Implements how routines suspend and who frees their frames. An awaiter that suspends leaves a
 * WaitRequest in the awaiting coroutine's promise, saying what it waits for. A Routine is the sole
 * owner of its frame until it is moved from or released, and a RoutineState destroys the frame it
 * holds.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this), nullptr}; }

// Returning true leaves the parent suspended; false resumes it at once.
bool Routine::NestedAwaiter::await_suspend(Routine::Handle parent) {
  RoutineState* ps = parent.promise().state;
  // With no state the nested routine never starts, and its frame is freed along with this awaiter.
  if (!ps) return false;
  // A routine stopped while it ran (its object made inactive, say) goes no further.
  if (ps->done) return true;
  child = Engine::current().StartChild(ps, std::move(routine));
  if (ps->done) return true;  // the nested routine stopped this one
  if (!child || child->done) return false;  // refused, or finished without waiting: go straight on
  parent.promise().wait = WaitRequest{WaitKind::Routine, 0, {}, child};
  child->waiters.push_back(ps->weak_from_this());
  // The parent holds the child strongly and the child points back weakly, so the two can't keep
  // each other alive.
  ps->nested = child;
  child->parent = ps->weak_from_this();
  return true;
}

RoutineState::~RoutineState() {
  if (coroutine) coroutine.destroy();
}

void RoutineHandle::Stop() {
  if (state_) {
    if (Engine* e = Engine::currentOrNull()) e->StopRoutine(state_);
  }
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) {
  h.promise().wait = WaitRequest{WaitKind::Routine, 0, {}, other};
  if (RoutineState* self = h.promise().state) other->waiters.push_back(self->weak_from_this());
}

RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{state_}; }

namespace {
WaitRequest Timed(WaitKind kind, float seconds) {
  const auto& c = Engine::current().clock();
  // The deadline is absolute: Wait(0.5) at game time 10 gives 10.5, and a negative wait counts as
  // 0.
  double now = kind == WaitKind::GameTime ? c.time : c.unscaledTime;
  return WaitRequest{kind, now + std::max(0.0f, seconds), {}, nullptr};
}
}  // namespace

WaitAwaiter Wait(float seconds) { return {Timed(WaitKind::GameTime, seconds)}; }
WaitAwaiter WaitRealtime(float seconds) { return {Timed(WaitKind::RealTime, seconds)}; }
WaitAwaiter NextFrame() { return {WaitRequest{WaitKind::NextFrame, 0, {}, nullptr}}; }
WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitRequest{WaitKind::Until, 0, std::move(pred), nullptr}}; }
WaitAwaiter WaitWhile(std::function<bool()> pred) { return {WaitRequest{WaitKind::While, 0, std::move(pred), nullptr}}; }
