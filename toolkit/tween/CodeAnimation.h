#pragma once
// CodeAnimation: the game's tween runner. Any code can ask it to move, scale or turn an object, or
// to blend a sprite's tint, towards given values over a time along an easing curve:
//
//   using Curve = CodeAnimation::CurveType;
//   RoutineHandle h = CodeAnimation::Animate(t, 0.3f, Curve::OUT_BACK, 0, 1.0f, 1.0f);
//   RoutineHandle h = CodeAnimation::Animate(t, 0.3f, Curve::OUT_BACK, {.xScale = 1, .yScale = 1});
//   co_await h;                      // resumes when the tween has ended
//   CodeAnimation::Stop(h);          // or stop it where it stands
//
// Every tween belongs to the one shared runner (CodeAnimation::Instance), so it outlives the
// routine that started it. The runner keeps its tweens as plain records (TweenList) stepped by
// one routine of its own once per frame, and each handle is an external routine of the runner:
// it is awaited and stopped like any routine, and the runner's end ends them all.
//
// A tween records the start values at the call; each pass waits `delay` (at least one frame),
// then runs from those recorded values towards the targets; components without a target keep
// whatever value they hold. Positions and scales are local to the parent;
// the angle is the world angle about the view axis, interpolated on plain numbers (350 -> 10
// goes the long way), and any tilt about the other axes is removed. A tween whose object is gone
// ends quietly at its next step. After the last pass nothing is reset.
//
// The runner must be alive in every scene that animates (the application root carries it).
// The first runner woken while none is alive becomes the Instance; later ones stay unregistered.

#include <optional>

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "toolkit/tween/Curves.h"
#include "toolkit/tween/TweenList.h"

class SpriteRenderer;
class Transform;

class CodeAnimation : public Behaviour {
  COMPONENT(CodeAnimation)

 public:
  // The easing curves; the value is the index into animationCurves.
  enum class CurveType : int {
    LINEAR = 0,
    IN_QUAD, OUT_QUAD, IN_OUT_QUAD,
    IN_CUBIC, OUT_CUBIC, IN_OUT_CUBIC,
    IN_QUART, OUT_QUART, IN_OUT_QUART,
    IN_QUINT, OUT_QUINT, IN_OUT_QUINT,
    IN_SINE, OUT_SINE, IN_OUT_SINE,
    IN_EXPO, OUT_EXPO, IN_OUT_EXPO,
    IN_CIRC, OUT_CIRC, IN_OUT_CIRC,
    IN_ELASTIC, OUT_ELASTIC, IN_OUT_ELASTIC,
    IN_BACK, OUT_BACK, IN_OUT_BACK,
    IN_BOUNCE, OUT_BOUNCE, IN_OUT_BOUNCE,
    STEP,
    SOFT_LOOP,
  };

  // Targets of a transform tween, in the order of Animate's optional arguments.
  struct AnimateOptions {
    float delay = 0;
    std::optional<float> xScale = std::nullopt, yScale = std::nullopt, zScale = std::nullopt;
    std::optional<float> x = std::nullopt, y = std::nullopt, z = std::nullopt;
    std::optional<float> rotation = std::nullopt;
    int iterations = 1;
    bool loop = false;
  };
  // Targets of a colour tween (channels 0..1), in the order of BlendColor's optional arguments.
  struct BlendOptions {
    float delay = 0;
    std::optional<float> r = std::nullopt, g = std::nullopt, b = std::nullopt, a = std::nullopt;
    int iterations = 1;
    bool loop = false;
  };

  CodeAnimation() { receivesUpdates_ = false; }
  // A copy takes the curves; running tweens stay with the runner that started them.
  CodeAnimation(const CodeAnimation& o) : Behaviour(o), animationCurves(o.animationCurves) {
    receivesUpdates_ = false;
  }

  // The shared runner, or null when none is alive.
  static Ref<CodeAnimation> Instance;

  // Entry i is the curve of CurveType value i. A tween reads its curve when it starts.
  CurveTable animationCurves = Curves::Standard();

  // Starts a transform tween on the shared runner and returns its handle (empty, and logged, when
  // there is no runner or no object). iterations <= 0 without loop does nothing.
  static RoutineHandle Animate(Transform* trans, float animationTime, CurveType curveType, float delay = 0,
                               std::optional<float> xScale = std::nullopt, std::optional<float> yScale = std::nullopt,
                               std::optional<float> zScale = std::nullopt, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt,
                               std::optional<float> rotation = std::nullopt, int iterations = 1, bool loop = false);
  static RoutineHandle Animate(Transform* trans, float animationTime, CurveType curveType,
                               const AnimateOptions& options);

  // Starts a colour tween of a sprite's tint; channels without a target follow the sprite's own value.
  static RoutineHandle BlendColor(SpriteRenderer* sprite, float animationTime, CurveType curveType, float delay = 0,
                                  std::optional<float> r = std::nullopt, std::optional<float> g = std::nullopt,
                                  std::optional<float> b = std::nullopt, std::optional<float> a = std::nullopt,
                                  int iterations = 1, bool loop = false);
  static RoutineHandle BlendColor(SpriteRenderer* sprite, float animationTime, CurveType curveType,
                                  const BlendOptions& options);

  // Stops that tween where it stands (no snapping to the target). An empty handle does nothing.
  static void Stop(RoutineHandle routine);
  // Stops every tween of the shared runner (a scene change begins).
  static void StopAll();

  void Awake() override;

 private:
  TweenPasses MakePasses(float animationTime, CurveType curveType, float delay, int iterations, bool loop) const;
  // A new tween's handle, or null (logged) when this runner cannot take tweens now. A tween with
  // no pass to run is finished at once and `add` is not called.
  template <class Add> RoutineHandle StartTween(const TweenPasses& passes, Add&& add);
  // Steps the tweens every frame while there are any.
  Routine StepTweens();

  TweenList tweens_;
  RoutineHandle stepper_;
};
