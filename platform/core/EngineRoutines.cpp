#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "platform/core/EngineInternal.h"

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Routines

bool Engine::CanStartRoutine(const Behaviour* owner) const {
  if (owner->gameObject() && owner->gameObject()->activeInHierarchy_ && !owner->IsBeingDestroyed()) return true;
  Log::Warning(std::string("routine not started: ") + owner->TypeName() + " on \"" +
               (owner->gameObject() ? owner->gameObject()->name : std::string()) + "\" is inactive");
  return false;
}

std::shared_ptr<RoutineState> Engine::StartRoutine(Behaviour* owner, Routine routine) {
  if (!owner || !routine.valid()) return nullptr;
  if (!CanStartRoutine(owner)) return nullptr;
  owner->hasRoutines_ = true;
  return StartNested(owner->life(), std::move(routine));
}

std::shared_ptr<RoutineState> Engine::StartExternalRoutine(Behaviour* owner) {
  if (!owner || !CanStartRoutine(owner)) return nullptr;
  owner->hasRoutines_ = true;
  if (externalRoutines_.size() >= externalSweepAt_) {
    std::erase_if(externalRoutines_, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
    externalSweepAt_ = std::max<size_t>(64, externalRoutines_.size() * 2);
  }
  auto s = std::make_shared<RoutineState>();
  s->owner = owner->life();
  s->ownerBehaviour = owner;
  externalRoutines_.push_back(s);
  return s;
}

void Engine::CompleteRoutine(RoutineState* s) {
  if (!s || s->done || s->coroutine) return;
  FinishRoutine(s);
}

std::shared_ptr<RoutineState> Engine::StartNested(const std::shared_ptr<detail::ObjectLife>& owner,
                                                  Routine routine) {
  auto s = std::make_shared<RoutineState>();
  s->coroutine = routine.release();
  s->owner = owner;
  s->coroutine.promise().state = s.get();
  s->ownerBehaviour = static_cast<Behaviour*>(owner->object);
  routines_.push_back(s);
  // A routine runs at once up to its first wait.
  s->suspendedFrame = clock_.frameCount - 1;
  ResumeRoutine(s.get());
  return s;
}

std::shared_ptr<RoutineState> Engine::StartChild(RoutineState* parent, Routine routine) {
  auto* owner = static_cast<Behaviour*>(parent->owner ? parent->owner->object : nullptr);
  if (!owner || !routine.valid() || !CanStartRoutine(owner)) return nullptr;
  return StartNested(parent->owner, std::move(routine));
}

void Engine::StopRoutine(RoutineState* s) {
  if (!s || s->done) return;
  // The nested routine it awaits goes first (and that one's own, first of all).
  if (s->nested) StopRoutine(s->nested.get());
  s->done = true;
  if (!s->coroutine) ++externalRoutineStops_;  // only an external routine runs without one
  ReleaseFrames(s);
}

// Frees the frame of a routine that is over, once it no longer runs and the frame of the nested
// routine it awaits is gone (that one may read this one's locals); then the same up the chain.
void Engine::ReleaseFrames(RoutineState* s) {
  std::shared_ptr<RoutineState> hold;  // keeps the routine being looked at alive up the chain
  while (s) {
    if (!s->done || s->running || !s->coroutine) return;
    if (s->nested && s->nested->coroutine) return;
    s->coroutine.destroy();
    s->coroutine = {};
    hold = s->parent.lock();
    s = hold.get();
  }
}

void Engine::StopRoutinesOf(const Behaviour* owner) {
  if (!owner->hasRoutines_) return;
  // Index loop: the list may grow while routines are stopped (a frame's destructor may start one).
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineState* r = routines_[i].get();
    if (!r->done && r->owner && r->owner->object == owner) StopRoutine(r);
  }
  std::erase_if(externalRoutines_, [this, owner](const std::shared_ptr<RoutineState>& r) {
    if (r->owner && r->owner->object == owner) StopRoutine(r.get());
    return r->done;
  });
}

namespace {
// Frame times such as 0.02f are a little short of their decimal value, so a clock that adds them up
// falls behind by a few tenths of a microsecond per second; a wait is due once what is left of it is
// below this, far less than any frame, so a 10 s wait at 50 frames a second ends on frame 500.
constexpr double kWaitTolerance = 1e-5;
}  // namespace

bool Engine::RoutineReady(RoutineState& s) {
  if (clock_.frameCount <= s.suspendedFrame) return false;
  WaitRequest& w = s.coroutine.promise().wait;
  switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return clock_.time + kWaitTolerance >= w.until;
    case WaitKind::RealTime: return clock_.unscaledTime + kWaitTolerance >= w.until;
    case WaitKind::Until: return w.predicate && w.predicate();
    case WaitKind::While: return !w.predicate || !w.predicate();
    case WaitKind::Routine: return !w.other || w.other->done;
  }
  return true;
}

void Engine::ResumeRoutine(RoutineState* s) {
  auto& promise = s->coroutine.promise();
  // Only the waits that hold something (a condition, another routine) need clearing.
  if (promise.wait.kind >= WaitKind::Until) promise.wait = {};
  else promise.wait.kind = WaitKind::None;
  s->running = true;
  s->coroutine.resume();
  s->running = false;
  if (promise.exception) {
    Guard::LogException(promise.exception, "routine failed");
    promise.exception = nullptr;
    FinishRoutine(s);
    return;
  }
  if (s->done) {  // stopped while it ran
    ReleaseFrames(s);
    return;
  }
  if (s->coroutine.done()) {
    FinishRoutine(s);
    return;
  }
  s->suspendedFrame = clock_.frameCount;
}

void Engine::FinishRoutine(RoutineState* s) {
  s->done = true;
  if (s->coroutine) {
    s->coroutine.destroy();
    s->coroutine = {};
  }
  auto parent = s->parent.lock();
  if (parent) {
    if (parent->nested.get() == s) parent->nested.reset();
    ReleaseFrames(parent.get());  // an outer routine stopped while this one ran
  }
  // Routines waiting on this one go on at once.
  auto waiters = std::move(s->waiters);
  for (auto& w : waiters) {
    auto waiter = w.lock();
    if (!waiter || waiter->done || waiter->running || !waiter->coroutine) continue;
    auto& wait = waiter->coroutine.promise().wait;
    if (wait.kind != WaitKind::Routine || wait.other.get() != s) continue;
    Object* owner = waiter->owner ? waiter->owner->object : nullptr;
    auto* b = static_cast<Behaviour*>(owner);
    if (!b || b->IsBeingDestroyed() || !b->gameObject()->activeInHierarchy_) {
      StopRoutine(waiter.get());
      continue;
    }
    ResumeRoutine(waiter.get());
  }
}

void Engine::RunRoutines() {
  // The list only grows during the pass (finished routines are dropped after it), so the states
  // stay alive through raw pointers; routines started during the pass wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = routines_[i].get();
    if (s->done || s->running) continue;
    // Destruction and deactivation stop an owner's routines at once; a routine of an object that
    // is about to be destroyed sleeps through its last frame.
    if (s->ownerBehaviour->IsBeingDestroyed()) continue;
    bool ready = false;
    // A condition that throws ends its routine as if it had returned.
    if (!Guard::Run("routine failed", [&] { ready = RoutineReady(*s); })) {
      FinishRoutine(s);
      continue;
    }
    if (ready) ResumeRoutine(s);
  }
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->done && !r->running; });
}
