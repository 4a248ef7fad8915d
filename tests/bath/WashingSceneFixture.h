#pragma once
// The real "Washing" scene in a fresh engine with a fresh data folder, and a finger to play it
// with: taps at world points or on objects, fed as the touch screen feeds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/Main.h"
#include "app/ManagerScenes.h"
#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "bath/Character.h"
#include "bath/Controller.h"
#include "content/scenes/GameScenes.h"
#include "effects/BathSaltAnimation.h"
#include "inventory/InventorySO.h"
#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/SceneManager.h"
#include "platform/skeleton/TrackEntry.h"

class WashingSceneTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  std::filesystem::path dir;
  static constexpr float kDt = 1.0f / 32;

  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("flumbits-bath-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    ManagerUser::UserInfo.reset();
    Transition::sceneToLoad = "Menu";
    Random::InitState(4321);
    RegisterGameScenes();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ManagerUser::UserInfo.reset();
  }

  // Loads "Washing" and steps until its level has had its first frame (the hand is out).
  Washing::Controller* LoadBath() {
    SceneManager::LoadSceneAsync("Washing");
    if (FramesUntil([this] { return bath() && bath()->HandEnabled; }, 200) < 0) return nullptr;
    return bath();
  }
  Washing::Controller* bath() const { return Washing::Controller::controller.get(); }
  InventorySO* inventory() const { return Main::_instance ? Main::_instance->Inventory.get() : nullptr; }
  Character* character() const { return bath() ? bath()->Character.get() : nullptr; }
  BathManager* colours() const { return bath() ? bath()->BathManager.get() : nullptr; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
  // Steps until the predicate holds (checked after each frame); the frames taken, or -1.
  int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(kDt);
      if (done()) return i;
    }
    return -1;
  }

  Vector2 Screen(Vector2 world) const { return Camera::main()->WorldToScreenPoint(Vector3(world)).xy(); }
  // A finger's tap: down for one frame, up the next.
  void Tap(Vector2 world) {
    Input::FeedPointerDown(Screen(world));
    Frames(1);
    Input::FeedPointerUp(Screen(world));
    Frames(1);
  }
  void Tap(const GameObject* go) {
    Vector3 p = go->transform()->position();
    Tap(Vector2{p.x, p.y});
  }
  GameObject* Named(const char* name) const { return GameObject::Find(name); }
  // Errors logged by the run (the characters' skeleton reports its own missing bones separately).
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const std::string& t : log.texts(LogLevel::Error))
      if (t.find("bone not found") == std::string::npos) out.push_back(t);
    return out;
  }

  // The listed item objects, in list order.
  std::vector<Item*> Listed() const {
    std::vector<Item*> out;
    if (!bath() || !bath()->_content) return out;
    for (Transform* child : bath()->_content->transform()->children())
      if (Item* item = child->gameObject()->GetComponent<Item>(); item && !child->gameObject()->IsBeingDestroyed())
        out.push_back(item);
    return out;
  }
  // Opens a category by its button and waits for the panel to be in.
  void OpenCategory(const char* button) {
    Tap(Named(button));
    FramesUntil([this] { return bath()->SubMenuShown(); }, 100);
    Frames(3);
  }
  static std::string Playing(SkeletonAnimation* s, int track) {
    const TrackEntry* e = s ? s->AnimationState().GetCurrent(track) : nullptr;
    return e && e->Animation ? e->Animation->Name : std::string();
  }
};
