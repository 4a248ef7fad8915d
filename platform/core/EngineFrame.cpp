#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/EngineInternal.h"

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Frame loop

template <class F>
void Engine::ForEachBehaviour(F&& f) {
  // Behaviours woken during the loop join from the next frame on.
  size_t n = updatable_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updatable_[i];
    // enabledCalled_ holds exactly while the behaviour is awake, enabled and its object active.
    if (!b || !b->enabledCalled_ || !b->started_ || b->IsBeingDestroyed()) continue;
    f(b);
  }
}

void Engine::Step(float dt) {
  if (!std::isfinite(dt)) {
    Log::Warning("frame time is not a finite number; the frame counts as 0 s");
    dt = 0;
  }
  if (dt < 0) dt = 0;
  if (systemOrderDirty_) SortSystems();

  // 1. Time.
  clock_.frameCount++;
  clock_.unscaledDeltaTime = dt;
  clock_.unscaledTime += dt;
  clock_.deltaTime = dt * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  const float frameDelta = clock_.deltaTime;

  // 2. Input: latch what was fed since the last frame.
  {
    InputState next = pending;
    next.down = pending.down;
    next.up = pending.up;
    input = next;
    pending.down = pending.up = false;
    std::fill(std::begin(pending.keysDown), std::end(pending.keysDown), false);
    std::fill(std::begin(pending.keysUp), std::end(pending.keysUp), false);
  }
  for (EngineSystem* s : orderedSystems_) s->OnInput();

  // 3. Fixed steps.
  RunStarts();
  clock_.accumulator += frameDelta;
  int steps = 0;
  while (clock_.accumulator + 1e-7 >= kFixedDeltaTime) {
    if (steps++ == kMaxFixedStepsPerFrame) {
      // Drop the rest of a long stall at once rather than counting it down step by step.
      clock_.accumulator = std::fmod(clock_.accumulator, static_cast<double>(kFixedDeltaTime));
      break;
    }
    clock_.accumulator -= kFixedDeltaTime;
    clock_.inFixedStep = true;
    clock_.fixedTime += kFixedDeltaTime;
    clock_.deltaTime = kFixedDeltaTime;
    ForEachBehaviour([](Behaviour* b) { Guarded("FixedUpdate", b, [b] { b->FixedUpdate(); }); });
    if (systemOrderDirty_) SortSystems();
    for (EngineSystem* s : orderedSystems_) s->OnFixedStep(kFixedDeltaTime);
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDelta;
  }
  if (clock_.accumulator < 0) clock_.accumulator = 0;

  // 4. Start, 5. Update.
  RunStarts();
  ForEachBehaviour([](Behaviour* b) { Guarded("Update", b, [b] { b->Update(); }); });

  // 6. Routines.
  RunRoutines();

  // 7. Animation, particles, audio.
  if (systemOrderDirty_) SortSystems();
  for (EngineSystem* s : orderedSystems_) s->OnFrame(frameDelta);

  // 8. LateUpdate.
  ForEachBehaviour([](Behaviour* b) { Guarded("LateUpdate", b, [b] { b->LateUpdate(); }); });
  for (EngineSystem* s : orderedSystems_) s->OnLateFrame();

  // 9. Scene loads. 10. Destruction.
  ProcessSceneLoads();
  ProcessDestruction();
}

void Engine::Run(float seconds, float dt) {
  if (dt <= 0) return;
  double end = clock_.unscaledTime + seconds - 1e-6;
  while (clock_.unscaledTime < end) Step(dt);
}

void Engine::RunStarts() {
  // Start may create new behaviours; they are started in the same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b || b->started_ || !Alive(b) || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    Guarded("Start", b, [b] { b->Start(); });
  }
  // Keep the ones that could not start yet (disabled again before their first frame).
  std::erase_if(pendingStart_, [](Behaviour* b) { return !b || b->started_; });
}
