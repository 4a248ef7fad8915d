#pragma once
// A fresh engine per test with the log captured and a tween runner alive, as the game has it.

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "toolkit/tween/CodeAnimation.h"

class ToolkitTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  CodeAnimation* runner = nullptr;

  void SetUp() override { runner = GameObject::Create("Tweens")->AddComponent<CodeAnimation>(); }

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Steps until the predicate holds (checked after each frame); returns the frames taken, or -1.
  int FramesUntil(const std::function<bool()>& done, int limit = 10000, float dt = 0.02f) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(dt);
      if (done()) return i;
    }
    return -1;
  }
  bool NoErrors() const { return log.texts(LogLevel::Error).empty() && log.texts(LogLevel::Warning).empty(); }
};
