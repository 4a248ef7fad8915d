#include "toolkit/tween/CodeAnimation.h"

#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

Ref<CodeAnimation> CodeAnimation::Instance;

static_assert(static_cast<int>(CodeAnimation::CurveType::SOFT_LOOP) + 1 == kCurveTypeCount,
              "one standard curve per CurveType value");

namespace {
enum TargetBit : uint8_t {
  kX = 1 << 0, kY = 1 << 1, kZ = 1 << 2,
  kScaleX = 1 << 3, kScaleY = 1 << 4, kScaleZ = 1 << 5,
  kRotation = 1 << 6,
};
enum ChannelBit : uint8_t { kR = 1 << 0, kG = 1 << 1, kB = 1 << 2, kA = 1 << 3 };

void Take(const std::optional<float>& value, uint8_t bit, uint8_t& given, float& slot) {
  if (value) {
    given |= bit;
    slot = *value;
  }
}

// The world rotation made of an angle (degrees) about the view axis only.
Quaternion ViewAxisRotation(float degrees) {
  float half = degrees * kDeg2Rad * 0.5f;
  return {0, 0, std::sin(half), std::cos(half)};
}

// The angle about the view axis of a world rotation, in [0, 360), as the transform reports it.
float ViewAxisAngle(const Quaternion& world) { return world.eulerAngles().z; }

// How far one frame moves a pass along: the frame time over the pass length. A length of zero
// or less finishes the pass in one step.
float PassStep(float frameTime, float animationTime) { return animationTime > 0 ? frameTime / animationTime : 1.0f; }

float Blend(uint8_t given, uint8_t bit, float start, float target, float current, float p) {
  return (given & bit) ? start + (target - start) * p : current;
}
// Waits for the next frame. Same as NextFrame(), without building a general wait request: a tween
// suspends here once per frame.
struct TweenFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait.kind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};
}  // namespace

struct CodeAnimation::TransformStart {
  Vector3 position, scale;
  float angle;
};

CodeAnimation::TransformStart CodeAnimation::RecordStart(const Transform& t) {
  return {t.localPosition, t.localScale, ViewAxisAngle(t.rotation())};
}

// One frame of a transform tween at progress p.
void CodeAnimation::StepTransform(Transform& tr, const TransformStart& start, const TransformTargets& to, float p) {
  const uint8_t given = to.given;
  Vector3& pos = tr.localPosition;
  pos.x = Blend(given, kX, start.position.x, to.position.x, pos.x, p);
  pos.y = Blend(given, kY, start.position.y, to.position.y, pos.y, p);
  pos.z = Blend(given, kZ, start.position.z, to.position.z, pos.z, p);
  Vector3& scale = tr.localScale;
  scale.x = Blend(given, kScaleX, start.scale.x, to.scale.x, scale.x, p);
  scale.y = Blend(given, kScaleY, start.scale.y, to.scale.y, scale.y, p);
  scale.z = Blend(given, kScaleZ, start.scale.z, to.scale.z, scale.z, p);

  // The world rotation becomes a turn about the view axis only; the parent's rotation is read once.
  Transform* parent = tr.parent();
  const Quaternion parentRotation = parent ? parent->rotation() : Quaternion::identity();
  Quaternion world;
  if (given & kRotation) {
    world = ViewAxisRotation(start.angle + (to.rotation - start.angle) * p);
  } else {
    const Quaternion current = parent ? parentRotation * tr.localRotation : tr.localRotation;
    // Already a pure turn about the view axis: rewriting it would change nothing.
    if (current.x == 0 && current.y == 0) return;
    world = ViewAxisRotation(ViewAxisAngle(current));
  }
  tr.localRotation = parent ? parentRotation.Inverse() * world : world;
}

// One frame of a colour tween at progress p. Channels without a target aim at the sprite's
// current value, so one that nobody else changes stays where it is.
void CodeAnimation::StepColor(SpriteRenderer& sprite, const Color& start, const ColorTargets& to, float p) {
  const uint8_t given = to.given;
  Color& c = sprite.color;
  const Color aim{(given & kR) ? to.color.r : c.r, (given & kG) ? to.color.g : c.g,
                  (given & kB) ? to.color.b : c.b, (given & kA) ? to.color.a : c.a};
  c = Color::LerpUnclamped(start, aim, p);
}

void CodeAnimation::Awake() {
  if (!Instance) Instance = this;
}

CodeAnimation::Passes CodeAnimation::MakePasses(float animationTime, CurveType curveType, float delay,
                                                int iterations, bool loop) const {
  int index = static_cast<int>(curveType);
  CurveFunction curve = nullptr;
  if (index >= 0 && index < kCurveTypeCount) curve = animationCurves[static_cast<size_t>(index)];
  else Log::Warning("CodeAnimation: unknown curve type " + std::to_string(index) + ", using LINEAR");
  if (!curve) curve = Curves::Get(static_cast<int>(CurveType::LINEAR));
  return {animationTime, delay, iterations, loop, curve};
}

RoutineHandle CodeAnimation::Animate(Transform* trans, float animationTime, CurveType curveType, float delay,
                                     std::optional<float> xScale, std::optional<float> yScale,
                                     std::optional<float> zScale, std::optional<float> x, std::optional<float> y,
                                     std::optional<float> z, std::optional<float> rotation, int iterations,
                                     bool loop) {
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
  TransformTargets t;
  Take(o.x, kX, t.given, t.position.x);
  Take(o.y, kY, t.given, t.position.y);
  Take(o.z, kZ, t.given, t.position.z);
  Take(o.xScale, kScaleX, t.given, t.scale.x);
  Take(o.yScale, kScaleY, t.given, t.scale.y);
  Take(o.zScale, kScaleZ, t.given, t.scale.z);
  Take(o.rotation, kRotation, t.given, t.rotation);
  Passes passes = runner->MakePasses(animationTime, curveType, o.delay, o.iterations, o.loop);
  return runner->StartRoutine(runner->TransformTween(Ref<Transform>(trans), passes, t));
}

RoutineHandle CodeAnimation::BlendColor(SpriteRenderer* sprite, float animationTime, CurveType curveType,
                                        float delay, std::optional<float> r, std::optional<float> g,
                                        std::optional<float> b, std::optional<float> a, int iterations, bool loop) {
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
  ColorTargets c;
  Take(o.r, kR, c.given, c.color.r);
  Take(o.g, kG, c.given, c.color.g);
  Take(o.b, kB, c.given, c.color.b);
  Take(o.a, kA, c.given, c.color.a);
  Passes passes = runner->MakePasses(animationTime, curveType, o.delay, o.iterations, o.loop);
  return runner->StartRoutine(runner->ColorTween(Ref<SpriteRenderer>(sprite), passes, c));
}

void CodeAnimation::Stop(RoutineHandle routine) {
  if (routine) routine.Stop();
}

void CodeAnimation::StopAll() {
  if (CodeAnimation* runner = Instance.get()) runner->StopAllRoutines();
}

Routine CodeAnimation::TransformTween(Ref<Transform> target, Passes passes, TransformTargets to) {
  // Recorded once, at the call: every pass starts from these.
  const TransformStart start = RecordStart(*target.get());
  const Engine::Clock& clock = Engine::current().clock();
  const float endProgress = passes.curve(1.0f);
  float passCount = 0;

  while (passes.loop || static_cast<float>(passes.iterations) > passCount) {
    float t = 0;
    co_await Wait(passes.delay);
    while (t < 1) {
      Transform* tr = target.get();
      if (!tr) co_return;
      t += PassStep(clock.deltaTime, passes.animationTime);
      StepTransform(*tr, start, to, t >= 1 ? endProgress : passes.curve(t));
      co_await TweenFrame{};
    }
    passCount += 1;
    co_await TweenFrame{};
  }
}

Routine CodeAnimation::ColorTween(Ref<SpriteRenderer> target, Passes passes, ColorTargets to) {
  const Color start = target->color;
  const Engine::Clock& clock = Engine::current().clock();
  const float endProgress = passes.curve(1.0f);
  float passCount = 0;

  while (passes.loop || static_cast<float>(passes.iterations) > passCount) {
    float t = 0;
    co_await Wait(passes.delay);
    while (t < 1) {
      SpriteRenderer* sprite = target.get();
      if (!sprite) co_return;
      t += PassStep(clock.deltaTime, passes.animationTime);
      StepColor(*sprite, start, to, t >= 1 ? endProgress : passes.curve(t));
      co_await TweenFrame{};
    }
    passCount += 1;
    co_await TweenFrame{};
  }
}
