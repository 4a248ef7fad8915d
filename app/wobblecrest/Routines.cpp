#include "app/wobblecrest/Routines.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace Wobblecrest {

namespace {
// The clock is summed frame by frame in float; allow its rounding when it meets the duration.
bool Reached(float f, float duration) { return f >= duration * (1.0f - 1e-6f); }
}  // namespace

Routine Routines::Do(float wait, Action a) {
  co_await WaitRealtime(wait);
  if (a) a();
}

Routine Routines::DoWhile(float duration, FloatMethod method) {
  if (duration <= 0) co_return;
  float f = 0;
  while (true) {
    co_await NextFrame();
    f += Time::deltaTime();
    const bool last = Reached(f, duration);
    // The last call passes at least exactly 1, also when the summed clock ends a rounding short of
    // the duration: callers wait for progress 1.
    if (method) method(last ? std::max(f / duration, 1.0f) : f / duration);
    if (last) break;
  }
}

Routine Routines::DoWhileDo(float duration, FloatMethod method, Action a) {
  if (duration > 0) co_await DoWhile(duration, std::move(method));
  if (a) a();
}

}  // namespace Wobblecrest
