// Every touch area of every scene at 1280 x 720, listed with its size on the screen and its distance
// to the window's edges: each is at least 90 pixels a side and lies at least 5 % of the short side
// (36 pixels) inside the window, so that a small finger hits it and a phone's rounded corners and
// notch leave it whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/ManagerScenes.h"
#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "bath/Controller.h"
#include "bath/Shower.h"
#include "bath/Sponge.h"
#include "content/scenes/GameScenes.h"
#include "lab/CharacterReaction.h"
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
#include "platform/core/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/AppDefaultButton.h"
#include "shell/LobbyController.h"
#include "shell/ParentalControl.h"
#include "shell/Store.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/motion/TouchAnswer.h"
#include "toolkit/motion/TouchInteraction.h"

namespace {

struct Area {
  std::string name;
  float left, bottom, right, top;  // screen pixels
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  float edge() const {
    return std::min({left, bottom, static_cast<float>(Screen::width()) - right, static_cast<float>(Screen::height()) - top});
  }
};

bool Touchable(const GameObject* go) {
  for (const auto& c : go->components()) {
    Component* p = c.get();
    if (auto* button = dynamic_cast<AppDefaultButton*>(p); button && !button->_isEnabled) continue;
    if (dynamic_cast<AppDefaultButton*>(p) || dynamic_cast<TouchAnswer*>(p) || dynamic_cast<Laboratory::CharacterReaction*>(p) ||
        dynamic_cast<DragObject*>(p) || dynamic_cast<Shower*>(p) || dynamic_cast<TouchInteraction*>(p))
      if (auto* b = dynamic_cast<Behaviour*>(p); b && b->isActiveAndEnabled()) return true;
  }
  return false;
}

std::string PathOf(const GameObject* go) {
  std::string path = go->name;
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

Area ScreenArea(const std::string& name, const Collider2D& collider) {
  Camera* camera = Camera::main();
  const Bounds2D b = collider.bounds();
  const Vector3 lo = camera->WorldToScreenPoint({b.min.x, b.min.y, 0});
  const Vector3 hi = camera->WorldToScreenPoint({b.max.x, b.max.y, 0});
  return {name, lo.x, lo.y, hi.x, hi.y};
}

// The wallet's logo on the screen, when it shows.
std::optional<Area> logoArea;
const Area* Logo() {
  GameObject* go = GameObject::Find("WalletLogo");
  if (!go || !go->activeInHierarchy()) return nullptr;
  Vector3 corners[4];
  go->GetComponent<RectTransform>()->GetWorldCorners(corners);
  Camera* camera = Camera::main();
  const Vector3 lo = camera->WorldToScreenPoint(corners[0]), hi = camera->WorldToScreenPoint(corners[2]);
  logoArea = Area{"WalletLogo", lo.x, lo.y, hi.x, hi.y};
  return &*logoArea;
}

// The touch areas live now: the world's (colliders of objects that answer touches) and the
// interface's (buttons).
std::vector<Area> TouchAreas() {
  std::vector<Area> out;
  Camera* camera = Camera::main();
  for (Collider2D* collider : Engine::current().FindObjectsOfType<Collider2D>()) {
    GameObject* go = collider->gameObject();
    if (!collider->isActiveAndEnabled() || go->IsBeingDestroyed() || !Touchable(go) || !camera) continue;
    out.push_back(ScreenArea(PathOf(go), *collider));
  }
  for (Button* button : Engine::current().FindObjectsOfType<Button>()) {
    if (!button->isActiveAndEnabled() || !button->interactable) continue;
    auto* rect = button->GetComponent<RectTransform>();
    if (!rect) continue;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    out.push_back({PathOf(button->gameObject()), corners[0].x, corners[0].y, corners[2].x, corners[2].y});
  }
  return out;
}

class TouchAreasTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  std::filesystem::path dir;

  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("flumbits-areas-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    ManagerUser::UserInfo.reset();
    Transition::sceneToLoad = "Menu";
    Random::InitState(99);
    RegisterGameScenes();
    // A gate left open by an earlier test of this program would keep the shop from closing.
    ParentalControl::parentalControlOpened = false;
    Screen::SetSize(1280, 720);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ManagerUser::UserInfo.reset();
  }
  void Frames(int n, float dt = 0.05f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  bool Until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      engine.Step(0.05f);
      if (done()) return true;
    }
    return false;
  }
  void Tap(Vector2 world) {
    const Vector2 at = Camera::main()->WorldToScreenPoint(Vector3(world)).xy();
    Input::FeedPointerDown(at);
    Frames(1);
    Input::FeedPointerUp(at);
    Frames(1);
  }

  // Lists the areas of one moment of play and holds each to the sizes.
  void Check(const std::string& moment) {
    std::vector<Area> areas;
    std::vector<std::string> away;
    // An area wholly out of the window (the room's characters while the view is at the maze) is not
    // one to touch now.
    for (const Area& a : TouchAreas())
      if (a.right <= 0 || a.top <= 0 || a.left >= Screen::width() || a.bottom >= Screen::height())
        away.push_back(a.name);
      else
        areas.push_back(a);
    std::printf("%s\n", moment.c_str());
    for (const Area& a : areas)
      std::printf("  %-44s %5.0f x %-5.0f edge %5.0f px\n", a.name.c_str(), a.width(), a.height(), a.edge());
    for (const std::string& name : away) std::printf("  %-44s out of sight\n", name.c_str());
    // The wallet's logo, where it shows, covers none of them, and no list.
    if (const Area* logo = Logo()) {
      std::printf("  %-44s %5.0f x %-5.0f edge %5.0f px (the logo, not touchable)\n", logo->name.c_str(), logo->width(),
                  logo->height(), logo->edge());
      std::vector<Area> covered = areas;
      if (Washing::Controller* bath = Washing::Controller::controller.get())
        if (bath->_colliderViewport && bath->_colliderViewport->isActiveAndEnabled()) covered.push_back(ScreenArea("the list", *bath->_colliderViewport));
      for (const Area& a : covered)
        EXPECT_TRUE(a.right <= logo->left || a.left >= logo->right || a.top <= logo->bottom || a.bottom >= logo->top)
            << moment << ": the logo covers " << a.name;
    }
    EXPECT_FALSE(areas.empty()) << moment;
    const float margin = 0.05f * static_cast<float>(std::min(Screen::width(), Screen::height()));
    for (const Area& a : areas) {
      EXPECT_GE(a.width(), 90 - 0.5f) << moment << ": " << a.name;
      EXPECT_GE(a.height(), 90 - 0.5f) << moment << ": " << a.name;
      // An area that reaches past the window entirely (a grab-anywhere box) is not a target placed
      // near an edge; every other one keeps the margin.
      if (a.width() < Screen::width() && a.height() < Screen::height()) {
        EXPECT_GE(a.edge(), margin - 0.5f) << moment << ": " << a.name;
      }
    }
  }
};

TEST_F(TouchAreasTest, TheLobbyAfterItsGag) {
  SceneManager::LoadSceneAsync("Lobby");
  ASSERT_TRUE(Until([] {
    auto all = Engine::current().FindObjectsOfType<LobbyController>();
    return !all.empty() && all.front()->GagOver();
  }));
  Check("Lobby, after the gag");
}

TEST_F(TouchAreasTest, TheLaboratoryAtTheLeverAndInTheMaze) {
  SceneManager::LoadSceneAsync("Lab");
  ASSERT_TRUE(Until([] { return Laboratory::Lab::Laboratory && Laboratory::Lab::Laboratory->_palancaCollider->isActiveAndEnabled(); }));
  Frames(12);  // the lever has sprung up to its full size
  Check("Lab, the lever up");
  Tap(Laboratory::Lab::Laboratory->_palancaCollider->bounds().center());
  ASSERT_TRUE(Until([] { return Laboratory::Lab::Laboratory->InitMinigame; }));
  Check("Lab, the maze");
}

TEST_F(TouchAreasTest, TheBathAtRestAndWithEachListOpen) {
  SceneManager::LoadSceneAsync("Washing");
  ASSERT_TRUE(Until([] { return Washing::Controller::controller && Washing::Controller::controller->HandEnabled; }));
  Frames(10);
  Check("Washing, at rest");
  for (const char* category : {"BathSalts", "Sponges", "Shampoos"}) {
    GameObject* button = GameObject::Find(category);
    ASSERT_NE(button, nullptr);
    Tap(button->transform()->position().xy());
    ASSERT_TRUE(Until([] { return Washing::Controller::controller->SubMenuShown(); }));
    Frames(4);
    Check(std::string("Washing, the list of ") + category);
  }
}

TEST_F(TouchAreasTest, TheShopAndTheParentalGateOverTheBath) {
  SceneManager::LoadSceneAsync("Washing");
  ASSERT_TRUE(Until([] { return Washing::Controller::controller && Washing::Controller::controller->HandEnabled; }));
  ManagerScenes::LoadSceneAdditive("Shop");
  ASSERT_TRUE(Until([] { return static_cast<bool>(Store::instance); }));
  Frames(20);
  Check("Shop over the bath");
  Store::instance->Close();
  ASSERT_TRUE(Until([] { return !Store::instance; }));
  ManagerScenes::LoadSceneAdditive("ParentalControl");
  ASSERT_TRUE(Until([] { return GameObject::Find("Card") != nullptr; }));
  Frames(4);
  Check("Parental gate over the bath");
}

}  // namespace
