#pragma once
// Steps an engine until a network request has been handed to the frame. Transfers run on real
// sockets, so this waits on the wall clock between frames (bounded), unlike the game's timings,
// which tests step exactly.

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/Engine.h"

inline bool StepUntil(Engine& engine, const std::function<bool()>& done, float dt = 0.02f,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine.Step(dt);
  }
  return true;
}
