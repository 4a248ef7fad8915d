#pragma once
// The real "Lab" scene in a fresh engine with a fresh data folder, and a finger to play it with:
// presses, drags and releases at world points, fed as the touch screen would feed them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/Main.h"
#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "content/scenes/GameScenes.h"
#include "inventory/InventorySO.h"
#include "lab/Lab.h"
#include "lab/maze/MazeController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

class LabSceneTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  std::filesystem::path dir;
  float dt = 0.05f;

  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("flumbits-lab-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    ManagerUser::UserInfo.reset();
    Transition::sceneToLoad = "Menu";
    Random::InitState(1234);
    RegisterGameScenes();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ManagerUser::UserInfo.reset();
  }

  // Loads "Lab" and steps until the laboratory has woken; the next frame runs its first frame.
  Laboratory::Lab* LoadLab() {
    SceneManager::LoadSceneAsync("Lab");
    if (FramesUntil([] { return static_cast<bool>(Laboratory::Lab::Laboratory); }, 100) < 0) return nullptr;
    return Laboratory::Lab::Laboratory.get();
  }
  Laboratory::Lab* lab() const { return Laboratory::Lab::Laboratory.get(); }
  Maze::MazeController* maze() const { return Maze::MazeController::ControllerGame.get(); }
  InventorySO* inventory() const { return Main::_instance ? Main::_instance->Inventory.get() : nullptr; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / dt + 0.5f)); }
  // Steps until the predicate holds (checked after each frame); the frames taken, or -1.
  int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(dt);
      if (done()) return i;
    }
    return -1;
  }

  Vector2 Screen(Vector2 world) const { return Camera::main()->WorldToScreenPoint(Vector3(world)).xy(); }
  void Press(Vector2 world) { Input::FeedPointerDown(Screen(world)); }
  void MoveTo(Vector2 world) { Input::FeedPointerMove(Screen(world)); }
  void Release(Vector2 world) { Input::FeedPointerUp(Screen(world)); }
  // A finger's tap: down for one frame, up the next.
  void Tap(Vector2 world) {
    Press(world);
    Frames(1);
    Release(world);
    Frames(1);
  }
};
