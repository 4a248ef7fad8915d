#include "toolkit/tween/TweenList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr uint8_t Bit(int slot) { return static_cast<uint8_t>(1u << slot); }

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


// A game-time wait is over within this tolerance, as the routine scheduler has it.
constexpr double kWaitTolerance = 1e-7;
}  // namespace

TweenList::Tween& TweenList::Add(std::shared_ptr<RoutineState> state, const Object& target, Kind kind,
                                 const TweenPasses& passes, const TweenTargets& to, int frame, double time) {
  Tween& w = tweens_.emplace_back();
  w.life = target.life().get();
  w.curve = passes.curve;
  w.animationTime = passes.animationTime;
  w.delay = passes.delay;
  w.passCount = 0;
  w.endProgress = passes.curve(1.0f);
  w.iterations = passes.iterations;
  w.kind = kind;
  w.loop = passes.loop;
  w.given = to.given;
  std::copy(std::begin(to.value), std::end(to.value), w.to);
  BeginPass(w, frame, time);
  owners_.push_back({std::move(state), target.life()});
  return w;
}

void TweenList::AddTransform(std::shared_ptr<RoutineState> state, Transform& target, const TweenPasses& passes,
                             const TweenTargets& to, int frame, double time) {
  Tween& w = Add(std::move(state), target, Kind::Transform, passes, to, frame, time);
  w.transform = &target;
  // Recorded once: every pass starts from these.
  w.start[kSlotX] = target.localPosition.x;
  w.start[kSlotY] = target.localPosition.y;
  w.start[kSlotZ] = target.localPosition.z;
  w.start[kSlotScaleX] = target.localScale.x;
  w.start[kSlotScaleY] = target.localScale.y;
  w.start[kSlotScaleZ] = target.localScale.z;
  w.start[kSlotRotation] = ViewAxisAngle(target.rotation());
}

void TweenList::AddColor(std::shared_ptr<RoutineState> state, SpriteRenderer& target, const TweenPasses& passes,
                         const TweenTargets& to, int frame, double time) {
  Tween& w = Add(std::move(state), target, Kind::Color, passes, to, frame, time);
  w.sprite = &target;
  const Color& c = target.color;
  w.start[kSlotR] = c.r;
  w.start[kSlotG] = c.g;
  w.start[kSlotB] = c.b;
  w.start[kSlotA] = c.a;
  std::fill(w.start + 4, std::end(w.start), 0.0f);
}

void TweenList::BeginPass(Tween& w, int frame, double time) {
  w.t = 0;
  w.phase = Phase::Delay;
  w.waitFrame = frame;
  w.waitUntil = time + std::max(0.0f, w.delay);
}

// One frame of a transform tween at progress p. Components without a target keep their value.
inline void TweenList::StepTransform(const Tween& w, Transform& tr, float p) {
  const uint8_t given = w.given;
  if (given & (Bit(kSlotX) | Bit(kSlotY) | Bit(kSlotZ))) {
    Vector3 pos = tr.localPosition;
    if (given & Bit(kSlotX)) pos.x = Lerp(w, kSlotX, p);
    if (given & Bit(kSlotY)) pos.y = Lerp(w, kSlotY, p);
    if (given & Bit(kSlotZ)) pos.z = Lerp(w, kSlotZ, p);
    tr.SetLocalPosition(pos);
  }
  if (given & (Bit(kSlotScaleX) | Bit(kSlotScaleY) | Bit(kSlotScaleZ))) {
    Vector3 scale = tr.localScale;
    if (given & Bit(kSlotScaleX)) scale.x = Lerp(w, kSlotScaleX, p);
    if (given & Bit(kSlotScaleY)) scale.y = Lerp(w, kSlotScaleY, p);
    if (given & Bit(kSlotScaleZ)) scale.z = Lerp(w, kSlotScaleZ, p);
    tr.SetLocalScale(scale);
  }

  // The world rotation becomes a turn about the view axis only.
  Transform* parent = tr.parent();
  if (!(given & Bit(kSlotRotation))) {
    const Quaternion& local = tr.localRotation;
    // Without a parent, a rotation that is already a pure turn about the view axis stays as it is.
    if (!parent) {
      if (local.x != 0 || local.y != 0) tr.SetLocalRotation(ViewAxisRotation(ViewAxisAngle(local)));
      return;
    }
    const Quaternion parentRotation = parent->rotation();
    const Quaternion current = parentRotation * local;
    if (current.x == 0 && current.y == 0) return;
    tr.SetLocalRotation(parentRotation.Inverse() * ViewAxisRotation(ViewAxisAngle(current)));
    return;
  }
  const Quaternion world = ViewAxisRotation(Lerp(w, kSlotRotation, p));
  tr.SetLocalRotation(parent ? parent->rotation().Inverse() * world : world);
}

// One frame of a colour tween at progress p. Channels without a target aim at the sprite's
// current value, so one that nobody else changes stays where it is.
inline void TweenList::StepColor(const Tween& w, SpriteRenderer& sprite, float p) {
  const uint8_t given = w.given;
  Color& c = sprite.color;
  const Color start{w.start[kSlotR], w.start[kSlotG], w.start[kSlotB], w.start[kSlotA]};
  const Color aim{(given & Bit(kSlotR)) ? w.to[kSlotR] : c.r, (given & Bit(kSlotG)) ? w.to[kSlotG] : c.g,
                  (given & Bit(kSlotB)) ? w.to[kSlotB] : c.b, (given & Bit(kSlotA)) ? w.to[kSlotA] : c.a};
  c = Color::LerpUnclamped(start, aim, p);
}

void TweenList::Step(Engine& engine) {
  const Engine::Clock& clock = engine.clock();
  const int frame = clock.frameCount;
  const double now = clock.time;
  const float frameTime = clock.deltaTime;
  bool anyEnded = false;
  // Each state is read only when some external routine was stopped since the last step began.
  const uint64_t stops = engine.externalRoutineStops();
  const bool stoppedBefore = stops != stopsSeen_;
  stopsSeen_ = stops;
  // Indices, not references across an ending: the routines it resumes may add tweens.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& w = tweens_[i];
    if ((stoppedBefore || engine.externalRoutineStops() != stops) && owners_[i].state->done) {  // stopped
      w.phase = Phase::Ended;
      anyEnded = true;
      continue;
    }
    switch (w.phase) {
      case Phase::Delay:
        if (frame <= w.waitFrame || now + kWaitTolerance < w.waitUntil) continue;
        w.phase = Phase::Running;
        [[fallthrough]];
      case Phase::Running:
        if (w.t < 1) {
          if (!w.life->object) break;  // the object is gone: the tween ends quietly
          w.t += PassStep(frameTime, w.animationTime);
          const float p = w.t >= 1 ? w.endProgress : w.curve(w.t);
          if (w.kind == Kind::Transform) StepTransform(w, *w.transform, p);
          else StepColor(w, *w.sprite, p);
          continue;
        }
        w.passCount += 1;
        w.phase = Phase::BetweenPasses;
        continue;
      case Phase::BetweenPasses:
        if (w.loop || static_cast<float>(w.iterations) > w.passCount) {
          BeginPass(w, frame, now);
          continue;
        }
        break;  // the last pass is over
      case Phase::Ended:
        continue;
    }
    w.phase = Phase::Ended;
    anyEnded = true;
    engine.CompleteRoutine(owners_[i].state.get());  // after w's last use: awaiting routines run inside
  }
  if (anyEnded) DropEnded();
}

void TweenList::DropEnded() {
  // Stable, so the tweens keep stepping in call order.
  size_t kept = 0;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i].phase == Phase::Ended) continue;
    if (kept != i) {
      tweens_[kept] = tweens_[i];
      owners_[kept] = std::move(owners_[i]);
    }
    ++kept;
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
  owners_.erase(owners_.begin() + static_cast<std::ptrdiff_t>(kept), owners_.end());
}
