#pragma once
// An engine with small scenes of its own, a data folder per test, and helpers to run the monkey or
// the built-in player on them by stepping the engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestFolders.h"
#include "platform/base/Log.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/core/Time.h"
#include "platform/core/SceneManager.h"

class DriversTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  std::filesystem::path folder;

  // The test's own folder (removed when the test has ended).
  void SetUp() override {
    folder = TestFolders::Current();
    Platform::SetDataPaths(folder.string(), (folder / "cache").string());
  }

  // Registers `build` as scene `name` and loads it.
  template <class F> void Open(const std::string& name, F build) {
    SceneManager::Register(name, build);
    SceneManager::LoadSceneAsync(name);
    engine.Step(1.0f / 60);
  }
  static Camera* MainCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetLocalPosition({0, 0, -10});
    return go->AddComponent<Camera>();
  }
  // Steps `seconds` at 60 frames a second, or until the engine is asked to quit.
  void Play(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(1.0f / 60);
  }
};
