#pragma once
// TweenList: the running tweens of one runner (CodeAnimation) as plain records in call order,
// stepped together once per frame by one routine of the runner. Each tween's handle is an
// external routine of the runner (Engine::StartExternalRoutine): stopping the handle, stopping
// the runner's routines or the runner's end marks it done, and the list drops it at its next step.
//
// A tween goes through the frames as a routine would:
//   delay    before every pass, waits `delay` seconds of game time and at least until the next frame;
//   running  one step per frame: ends quietly if its object is gone, else t += frame time /
//            animationTime and the object takes the curve's progress at t (the curve's end value
//            once t reaches 1);
//   between  the frame after the step that reached t = 1 counts the pass; the frame after that
//            begins the next pass, or completes the tween (routines awaiting it resume at once).
// Every pass starts from the values recorded when the tween was added.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "toolkit/tween/Curves.h"

class Engine;
class SpriteRenderer;
class Transform;
struct RoutineState;

// Slots of a tween's start and target values; bit (1 << slot) of TweenTargets::given says the
// slot has a target. A transform tween uses the first seven, a colour tween the first four.
enum TweenSlot : int {
  kSlotX = 0, kSlotY, kSlotZ, kSlotScaleX, kSlotScaleY, kSlotScaleZ, kSlotRotation,
  kSlotR = 0, kSlotG, kSlotB, kSlotA,
};
inline constexpr int kTweenSlotCount = 7;

// The passes a tween runs, fixed at the call.
struct TweenPasses {
  float animationTime = 0;  // seconds per pass; 0 or less finishes a pass in one step
  float delay = 0;          // seconds waited before every pass
  int iterations = 1;       // passes, unless loop
  bool loop = false;
  CurveFunction curve = nullptr;
};

// The target values of a tween; slots without a target follow the object's current value.
struct TweenTargets {
  uint8_t given = 0;
  float value[kTweenSlotCount] = {};
  void Set(int slot, float v) {
    given = static_cast<uint8_t>(given | (1u << slot));
    value[slot] = v;
  }
};

class TweenList {
 public:
  TweenList() = default;
  TweenList(const TweenList&) = delete;
  TweenList& operator=(const TweenList&) = delete;

  // Adds a tween of the handle `state` that records its start values now; its first delay counts
  // from this frame and game time.
  void AddTransform(std::shared_ptr<RoutineState> state, Transform& target, const TweenPasses& passes,
                    const TweenTargets& to, int frame, double time);
  void AddColor(std::shared_ptr<RoutineState> state, SpriteRenderer& target, const TweenPasses& passes,
                const TweenTargets& to, int frame, double time);

  // One frame of every tween, in the order they were added, then the ended ones are dropped.
  // A tween added during the step (by a routine resumed when another ends) starts next frame.
  void Step(Engine& engine);

  bool empty() const { return tweens_.empty(); }
  size_t size() const { return tweens_.size(); }

 private:
  enum class Kind : uint8_t { Transform, Color };
  enum class Phase : uint8_t { Delay, Running, BetweenPasses, Ended };

  // One tween, in two cache lines: what a running step reads first, what the waits read after.
  // The raw pointers stay valid through owners_.
  struct alignas(64) Tween {
    const detail::ObjectLife* life;  // the target's: its object is null once the target is gone
    union {
      Transform* transform;
      SpriteRenderer* sprite;
    };
    CurveFunction curve;
    float t, animationTime;
    uint8_t given;
    Kind kind;
    Phase phase;
    bool loop;
    float start[kTweenSlotCount];
    float to[kTweenSlotCount];
    float endProgress;  // the curve's value at t = 1, taken once t reaches it
    float delay, passCount;
    int iterations;
    int waitFrame;     // a delay ends no earlier than the frame after this one...
    double waitUntil;  // ...and not before this game time
  };
  static_assert(sizeof(Tween) == 128, "a tween record fills two cache lines");
  // What keeps a record's pointers alive: the handle's state and the target's life record.
  struct Owners {
    std::shared_ptr<RoutineState> state;
    std::shared_ptr<detail::ObjectLife> life;
  };

  Tween& Add(std::shared_ptr<RoutineState> state, const Object& target, Kind kind, const TweenPasses& passes,
             const TweenTargets& to, int frame, double time);
  static void BeginPass(Tween& w, int frame, double time);
  static float Lerp(const Tween& w, int slot, float p) { return w.start[slot] + (w.to[slot] - w.start[slot]) * p; }
  static void StepTransform(const Tween& w, Transform& tr, float p);
  static void StepColor(const Tween& w, SpriteRenderer& sprite, float p);
  void DropEnded();

  std::vector<Tween> tweens_;
  std::vector<Owners> owners_;  // parallel to tweens_
  uint64_t stopsSeen_ = 0;      // Engine::externalRoutineStops() when the last step began
};
