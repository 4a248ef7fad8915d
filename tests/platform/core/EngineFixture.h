#pragma once
// A fresh engine per test, with the log captured.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

class EngineTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;

  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
};

// Records every hook it receives into a shared journal, as "name:Hook".
class Recorder : public Behaviour {
  COMPONENT(Recorder)

 public:
  std::vector<std::string>* journal = nullptr;
  std::string label = "r";
  void Note(const char* hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};
