#pragma once
// Timed routines of the maker's library. Each returns a routine for the caller to start on one of
// its behaviours (StartRoutine), so it stops with that behaviour.

#include <functional>

#include "platform/core/Routine.h"

namespace Wobblecrest {

class Routines {
 public:
  using FloatMethod = std::function<void(float)>;
  using Action = std::function<void()>;

  // Waits `wait` seconds of real time (whatever the time scale), then calls `a` once.
  static Routine Do(float wait, Action a);
  // Every frame from the next one on, adds the frame time to a clock f and calls method(f / duration);
  // stops after the call in which f reaches duration, which passes at least exactly 1 (more when
  // the last frame overshoots). Nothing is called when duration <= 0.
  static Routine DoWhile(float duration, FloatMethod method);
  // As DoWhile, then calls `a` in the frame of the last call (at once when duration <= 0).
  static Routine DoWhileDo(float duration, FloatMethod method, Action a);
};

}  // namespace Wobblecrest
