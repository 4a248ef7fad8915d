#pragma once
// Routines: sequences of steps that wait between them, written as C++20 coroutines.
//
//   Routine Blink() {
//     while (true) {
//       sprite->enabled = !sprite->enabled;
//       co_await Wait(0.5f);            // game time
//     }
//   }
//   RoutineHandle h = StartRoutine(Blink());
//
// Waits: Wait(s) (game time), WaitRealtime(s), NextFrame(), WaitUntil(pred), WaitWhile(pred),
// co_await handle (another routine or tween), co_await SomeRoutine() (runs it as a nested routine).
// Every wait lasts at least until the next frame. A routine belongs to the behaviour that started
// it and stops for good when that behaviour is destroyed or its object is made inactive.
// A nested routine is part of the routine that awaits it: stopping the outer one (by its handle,
// StopAllRoutines, destruction or deactivation) ends the whole chain, innermost first, and no part
// of it resumes. A routine awaited through its handle is independent: it runs on when a routine
// waiting for it stops.

#include "platform/core/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

class Behaviour;
struct RoutineState;

// Returned by a routine function; does nothing until started (StartRoutine or co_await).
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // co_await on a Routine starts it as a nested routine of the same owner and waits for its end.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, While, Routine };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double until = 0;                 // target time for GameTime / RealTime
  std::function<bool()> predicate;  // for Until / While
  std::shared_ptr<RoutineState> other;
};

struct Routine::promise_type {
  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  coro::suspend_always initial_suspend() noexcept { return {}; }
  coro::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { exception = std::current_exception(); }

  WaitRequest wait;
  std::exception_ptr exception;
  RoutineState* state = nullptr;
};

// Shared by the scheduler and every handle of one running routine.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
  Routine::Handle coroutine;  // empty for an external routine (Engine::StartExternalRoutine)
  std::shared_ptr<detail::ObjectLife> owner;  // the Behaviour that started it
  Behaviour* ownerBehaviour = nullptr;        // the same; valid while the routine runs
  int suspendedFrame = 0;
  bool done = false;
  bool running = false;
  std::vector<std::weak_ptr<RoutineState>> waiters;
  // A nested routine (co_await SomeRoutine()) is part of the routine awaiting it: stopping that one
  // stops the nested one first, and a frame is freed only after the frame of the routine it awaits.
  std::shared_ptr<RoutineState> nested;  // the nested routine this one awaits
  std::weak_ptr<RoutineState> parent;    // the routine awaiting this one as its nested routine
  ~RoutineState();
};

// A handle to a started routine (or tween). Empty handles are allowed and read as done.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool done() const { return !state_ || state_->done; }
  bool running() const { return !done(); }
  explicit operator bool() const { return static_cast<bool>(state_); }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }
  // Stops the routine where it stands; it never resumes.
  void Stop();
  void Reset() { state_.reset(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  std::shared_ptr<RoutineState> state_;
};

// Awaitables.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  template <class P> void await_suspend(coro::coroutine_handle<P> h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled by the time scale).
WaitAwaiter Wait(float seconds);
// Waits `seconds` of real time (unscaled).
WaitAwaiter WaitRealtime(float seconds);
// Waits for the next frame.
WaitAwaiter NextFrame();
// Waits until pred() is true, checked once per frame.
WaitAwaiter WaitUntil(std::function<bool()> pred);
// Waits while pred() is true, checked once per frame.
WaitAwaiter WaitWhile(std::function<bool()> pred);

struct RoutineHandle::Awaiter {
  std::shared_ptr<RoutineState> other;
  bool await_ready() const noexcept { return !other || other->done; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct Routine::NestedAwaiter {
  Routine routine;
  std::shared_ptr<RoutineState> child;
  bool await_ready() noexcept { return !routine.valid(); }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};
