/*
 * Starts, steps and stops tweens on one shared runner, which Awake must have registered before the
 * static calls can start any. Animate and BlendColor sort the given targets into slots, MakePasses
 * settles timing and curve, and StartTween creates the routine state behind the handle and adds a
 * record to tweens_. One stepper routine then advances the whole list each frame and ends when it
 * is empty.
 */
#include "toolkit/tween/CodeAnimation.h"

#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

Ref<CodeAnimation> CodeAnimation::Instance;

// SOFT_LOOP is 32, so the count must be 33. A curve inserted before it without raising the count
// stops the build; the check relies on SOFT_LOOP staying last.
static_assert(static_cast<int>(CodeAnimation::CurveType::SOFT_LOOP) + 1 == kCurveTypeCount,
              "one standard curve per CurveType value");

namespace {
// An absent value leaves its slot unset, which differs from a target of 0: that one is set and
// animated to.
void Take(const std::optional<float>& value, int slot, TweenTargets& targets) {
  if (value) targets.Set(slot, *value);
}

// Waits for the next frame. Same as NextFrame(), without building a general wait request.
struct TweenFrame {
  // Never ready, so each await suspends the routine, and the wait kind left in its promise says
  // when it is to resume.
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};
}  // namespace

void CodeAnimation::Awake() {
  if (!Instance) Instance = this;
}

TweenPasses CodeAnimation::MakePasses(float animationTime, CurveType curveType, float delay, int iterations,
                                      bool loop) const {
  int index = static_cast<int>(curveType);
  CurveFunction curve = nullptr;
  if (index >= 0 && index < kCurveTypeCount) curve = animationCurves[static_cast<size_t>(index)];
  else Log::Warning("CodeAnimation: unknown curve type " + std::to_string(index) + ", using LINEAR");
  // Reached with an unknown type, which was logged, and with an empty table entry, which was not.
  if (!curve) curve = Curves::Get(static_cast<int>(CurveType::LINEAR));
  return {animationTime, delay, iterations, loop, curve};
}

template <class Add>
RoutineHandle CodeAnimation::StartTween(const TweenPasses& passes, Add&& add) {
  Engine& engine = Engine::current();
  std::shared_ptr<RoutineState> state = engine.StartExternalRoutine(this);
  if (!state) return {};
  // The caller gets a completed handle here, not an empty one, so it can tell a tween with nothing
  // to run from one that could not start.
  if (!passes.loop && passes.iterations <= 0) {
    engine.CompleteRoutine(state.get());
    return RoutineHandle(std::move(state));
  }
  add(state, engine.clock().frameCount, engine.clock().time);
  // One stepper serves all tweens, so another starts only after the last has ended. Two at once
  // would step the list twice per frame.
  if (stepper_.done()) stepper_ = StartRoutine(StepTweens());
  return RoutineHandle(std::move(state));
}

Routine CodeAnimation::StepTweens() {
  Engine& engine = Engine::current();
  do {
    // The wait comes first, so a fresh stepper does not step its tweens in the frame in which it
    // was started.
    co_await TweenFrame{};
    tweens_.Step(engine);
  } while (!tweens_.empty());
}

RoutineHandle CodeAnimation::Animate(Transform* trans, float animationTime, CurveType curveType, float delay,
                                     std::optional<float> xScale, std::optional<float> yScale,
                                     std::optional<float> zScale, std::optional<float> x, std::optional<float> y,
                                     std::optional<float> z, std::optional<float> rotation, int iterations,
                                     bool loop) {
  // Values are matched to fields by position, so this order must follow AnimateOptions; two
  // swapped floats would still compile.
  return Animate(trans, animationTime, curveType,
                 AnimateOptions{delay, xScale, yScale, zScale, x, y, z, rotation, iterations, loop});
}

RoutineHandle CodeAnimation::Animate(Transform* trans, float animationTime, CurveType curveType,
                                     const AnimateOptions& o) {
  CodeAnimation* runner = Instance.get();
  if (!runner) {
    Log::Error("CodeAnimation.Animate: no tween runner is alive; the tween is not started");
    return {};
  }
  if (!trans) {
    Log::Warning("CodeAnimation.Animate: no object to animate");
    return {};
  }
  TweenTargets to;
  Take(o.x, kSlotX, to);
  Take(o.y, kSlotY, to);
  Take(o.z, kSlotZ, to);
  Take(o.xScale, kSlotScaleX, to);
  Take(o.yScale, kSlotScaleY, to);
  Take(o.zScale, kSlotScaleZ, to);
  Take(o.rotation, kSlotRotation, to);
  const TweenPasses passes = runner->MakePasses(animationTime, curveType, o.delay, o.iterations, o.loop);
  // Capturing by reference works because StartTween calls this before it returns, or not at all.
  // The frame and time passed in are those of the start.
  return runner->StartTween(passes, [&](std::shared_ptr<RoutineState> state, int frame, double time) {
    runner->tweens_.AddTransform(std::move(state), *trans, passes, to, frame, time);
  });
}

RoutineHandle CodeAnimation::BlendColor(SpriteRenderer* sprite, float animationTime, CurveType curveType,
                                        float delay, std::optional<float> r, std::optional<float> g,
                                        std::optional<float> b, std::optional<float> a, int iterations, bool loop) {
  // The same positional rule holds here for the fields of BlendOptions.
  return BlendColor(sprite, animationTime, curveType, BlendOptions{delay, r, g, b, a, iterations, loop});
}

RoutineHandle CodeAnimation::BlendColor(SpriteRenderer* sprite, float animationTime, CurveType curveType,
                                        const BlendOptions& o) {
  CodeAnimation* runner = Instance.get();
  if (!runner) {
    Log::Error("CodeAnimation.BlendColor: no tween runner is alive; the tween is not started");
    return {};
  }
  if (!sprite) {
    Log::Warning("CodeAnimation.BlendColor: no sprite to blend");
    return {};
  }
  // Only the given channels get a slot, so a fade that sets just alpha leaves red, green and blue
  // without a target.
  TweenTargets to;
  Take(o.r, kSlotR, to);
  Take(o.g, kSlotG, to);
  Take(o.b, kSlotB, to);
  Take(o.a, kSlotA, to);
  const TweenPasses passes = runner->MakePasses(animationTime, curveType, o.delay, o.iterations, o.loop);
  return runner->StartTween(passes, [&](std::shared_ptr<RoutineState> state, int frame, double time) {
    runner->tweens_.AddColor(std::move(state), *sprite, passes, to, frame, time);
  });
}

void CodeAnimation::Stop(RoutineHandle routine) {
  if (routine) routine.Stop();
}

void CodeAnimation::StopAll() {
  // The stepper is a routine of this runner too, so it is stopped along with the tweens.
  // StartTween checks for a finished stepper on each start instead of assuming that one is
  // running.
  if (CodeAnimation* runner = Instance.get()) runner->StopAllRoutines();
}
