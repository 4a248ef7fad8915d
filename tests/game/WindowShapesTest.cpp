// Every scene at every window shape from 9:21 portrait to 21:9: its play area whole in the window,
// every touch area inside it with 5 % of the short side to spare, and its backgrounds reaching every
// edge (the scene's own surround behind its picture, never the bare clear colour).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "bath/Controller.h"
#include "bath/Shower.h"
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
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "shell/AppDefaultButton.h"
#include "shell/LobbyController.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/motion/TouchAnswer.h"

namespace {

// A box in world units with y pointing up, so left <= right and bottom <= top are expected. Inside
// and Covers accept shared edges, while Meets is strict: a box that only touches the view's edge
// does not meet it and counts as out of sight.
struct Rect {
  float left, bottom, right, top;
  // The margin shrinks o on all four sides. With o running from -5 to 5 and a margin of 0.5, left
  // must be at least -4.5 and right at most 4.5.
  bool Inside(const Rect& o, float margin = 0) const {
    return left >= o.left + margin && right <= o.right - margin && bottom >= o.bottom + margin && top <= o.top - margin;
  }
  bool Covers(const Rect& o) const { return left <= o.left && right >= o.right && bottom <= o.bottom && top >= o.top; }
  bool Meets(const Rect& o) const { return left < o.right && right > o.left && bottom < o.top && top > o.bottom; }
};

// The camera's view in world units.
Rect View() {
  // orthographicSize is half the view's height, and the aspect turns it into half the width. At
  // 1280 x 720 a size of 5 gives h = 5 and w = 8.89, a view of 17.78 by 10 units around the
  // camera. The sum takes an unrotated main camera, which must exist by the time this is called.
  Camera* camera = Camera::main();
  const Vector3 c = camera->transform()->position();
  const float h = camera->orthographicSize, w = h * camera->aspect();
  return {c.x - w, c.y - h, c.x + w, c.y + h};
}
Rect Of(const Bounds2D& b) { return {b.min.x, b.min.y, b.max.x, b.max.y}; }
Rect Of(const SpriteRenderer& s) {
  const Vector2 c = s.boundsCenter(), half = s.boundsSize() * 0.5f;
  return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

// Tells whether an object answers touches, judged by its components rather than its collider. One
// qualifying component that is active and enabled is enough, so an object with a switched-off drag
// still counts if another component on it answers.
bool Touchable(const GameObject* go) {
  for (const auto& c : go->components()) {
    Component* p = c.get();
    // A disabled button is only passed over, not a reason to return false: the components after it
    // may still take the touch.
    if (auto* button = dynamic_cast<AppDefaultButton*>(p); button && !button->_isEnabled) continue;
    if (dynamic_cast<AppDefaultButton*>(p) || dynamic_cast<TouchAnswer*>(p) || dynamic_cast<Laboratory::CharacterReaction*>(p) ||
        dynamic_cast<DragObject*>(p) || dynamic_cast<Shower*>(p))
      if (auto* b = dynamic_cast<Behaviour*>(p); b && b->isActiveAndEnabled()) return true;
  }
  return false;
}

struct WindowShape {
  int width, height;
};

class WindowShapesTest : public ::testing::TestWithParam<WindowShape> {
 protected:
  Engine engine;
  LogCapture log;
  std::filesystem::path dir;

  // Puts each run in the same starting state. The user data is static and would carry over from an
  // earlier test, the random directory keeps runs from sharing saved files, and the fixed seed
  // makes random choices repeat. The window gets its size here, before a test loads its scene, so
  // that the scene is loaded at the shape under test.
  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("flumbits-shapes-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    ManagerUser::UserInfo.reset();
    Transition::sceneToLoad = "Menu";
    Random::InitState(5);
    RegisterGameScenes();
    Screen::SetSize(GetParam().width, GetParam().height);
  }
  void TearDown() override {
    // With an error code the removal reports failure instead of throwing, so a file still held
    // open does not turn a passed test into a failed one.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ManagerUser::UserInfo.reset();
  }
  // Steps first and asks afterwards, so the condition is never tried on the state before the call.
  // The default limit is 600 steps of 0.05 s, 30 seconds of game time; past it the result is false
  // and the caller's ASSERT_TRUE ends the test instead of hanging.
  bool Until(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      engine.Step(0.05f);
      if (done()) return true;
    }
    return false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.05f);
  }
  void Tap(Vector2 world) {
    // The screen point is worked out once, so press and release land on the same pixel even if the
    // camera or the target moves between them. Each event gets its own step, which lets the game
    // see the finger down before it is up.
    const Vector2 at = Camera::main()->WorldToScreenPoint(Vector3(world)).xy();
    Input::FeedPointerDown(at);
    Frames(1);
    Input::FeedPointerUp(at);
    Frames(1);
  }
  // The margin of the window's short side, in world units.
  static float Margin() {
    // Screen::height() pixels span 2 * orthographicSize units, which gives the scale. At 1280 x
    // 720 with a size of 5 that is 72 pixels per unit, and 5 % of 720 is 36 pixels, so the margin
    // is 0.5 units. In portrait the width is the short side: 900 x 2100 gives 45 pixels.
    Camera* camera = Camera::main();
    const float pixelsPerUnit = static_cast<float>(Screen::height()) / (2 * camera->orthographicSize);
    return 0.05f * static_cast<float>(std::min(Screen::width(), Screen::height())) / pixelsPerUnit;
  }

  // Every touch area that reaches into the view lies wholly inside it, off its edges; the named
  // pictures are whole in the view; the scene's backgrounds cover it.
  void Check(const std::string& moment, const std::vector<std::string>& whole) {
    // Names the moment in each failure below. The ASSERTs further down return from Check alone;
    // the test that called it goes on with its next line.
    SCOPED_TRACE(moment);
    const Rect view = View();
    const float margin = Margin();
    for (Collider2D* collider : Engine::current().FindObjectsOfType<Collider2D>()) {
      GameObject* go = collider->gameObject();
      if (!collider->isActiveAndEnabled() || go->IsBeingDestroyed() || !Touchable(go)) continue;
      const Rect area = Of(collider->bounds());
      // A grab-anywhere box larger than the view is no target at an edge.
      if (area.right - area.left > view.right - view.left || area.top - area.bottom > view.top - view.bottom) continue;
      // Skipping the area here matters: one that is out of sight would fail the margin test below
      // as well.
      if (!area.Meets(view)) {
        // Out of sight is allowed only while the view is elsewhere (the room during the maze).
        EXPECT_TRUE(Laboratory::Lab::Laboratory && Laboratory::Lab::Laboratory->InitMinigame) << go->name << " is out of the window";
        continue;
      }
      // The small slack absorbs float rounding, so an area placed exactly on the margin passes.
      EXPECT_TRUE(area.Inside(view, margin - 1e-3f)) << go->name << " is within 5 % of an edge";
    }
    for (const std::string& name : whole) {
      GameObject* go = GameObject::Find(name);
      ASSERT_NE(go, nullptr) << name;
      auto* sprite = go->GetComponent<SpriteRenderer>();
      ASSERT_NE(sprite, nullptr) << name;
      EXPECT_TRUE(Of(*sprite).Inside(view)) << name << " is cut by the window";
    }
    // One active sprite with "Surround" in its name has to cover the view by itself. Two that
    // cover it only together do not pass.
    bool covered = false;
    for (SpriteRenderer* sprite : Engine::current().FindObjectsOfType<SpriteRenderer>())
      if (sprite->isActiveAndEnabled() && sprite->gameObject()->name.find("Surround") != std::string::npos)
        covered = covered || Of(*sprite).Covers(view);
    EXPECT_TRUE(covered) << "the backgrounds stop short of an edge";
  }
};

TEST_P(WindowShapesTest, TheLobbyShowsItsWholeGag) {
  SceneManager::LoadSceneAsync("Lobby");
  // Loading is asynchronous, so the list is empty for the first steps; the empty() test has to
  // come before front().
  ASSERT_TRUE(Until([] {
    auto all = Engine::current().FindObjectsOfType<LobbyController>();
    return !all.empty() && all.front()->GagOver();
  }));
  Check("Lobby", {"MudPuddle"});
  // The logo and the three characters stand inside.
  const Rect view = View();
  for (const char* name : {"Rabbit", "Elephant", "Unicorn"}) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr);
    // No margin is asked here, only that the whole collider is in the view. Unlike Check, this
    // also holds for a character that does not answer touches at the moment.
    EXPECT_TRUE(Of(go->GetComponent<Collider2D>()->bounds()).Inside(view)) << name;
  }
}

TEST_P(WindowShapesTest, TheLaboratoryCanBePlayedWithItsLeverMachineAndMazeInSight) {
  SceneManager::LoadSceneAsync("Lab");
  // The static handle is empty until the scene has set it, so it is tested before it is followed.
  ASSERT_TRUE(Until([] { return Laboratory::Lab::Laboratory && Laboratory::Lab::Laboratory->_palancaCollider->isActiveAndEnabled(); }));
  // Twelve steps, 0.6 s, let the lever reach its full size, since Check measures the collider as
  // it is now.
  Frames(12);
  Check("Lab, the lever", {"Machine"});
  Tap(Laboratory::Lab::Laboratory->_palancaCollider->bounds().center());
  // InitMinigame also decides what the next Check accepts: once it is set, touch areas wholly
  // outside the view are allowed.
  ASSERT_TRUE(Until([] { return Laboratory::Lab::Laboratory->InitMinigame; }));
  Frames(2);
  Check("Lab, the maze", {"Board"});
}

TEST_P(WindowShapesTest, TheBathFitsWithEachListAndParksItsPanelOutOfSight) {
  SceneManager::LoadSceneAsync("Washing");
  ASSERT_TRUE(Until([] { return Washing::Controller::controller && Washing::Controller::controller->HandEnabled; }));
  Frames(4);
  Washing::Controller* bath = Washing::Controller::controller.get();
  auto panelRect = [bath] {
    // World corners run from bottom left by way of top left to top right and bottom right, so 0
    // and 2 are the opposite corners that make a box.
    Vector3 corners[4];
    bath->SubMenu->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return Rect{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  };
  EXPECT_FALSE(panelRect().Meets(View())) << "the parked list shows";
  Check("Washing", {"TubFront"});
  for (const char* category : {"BathSalts", "Sponges", "Shampoos"}) {
    Tap(GameObject::Find(category)->transform()->position().xy());
    ASSERT_TRUE(Until([bath] { return bath->SubMenuShown(); }));
    Frames(4);
    EXPECT_TRUE(panelRect().Inside(View())) << category;
    // No picture is named here because the tub was already held to the view at rest. The touch
    // areas and the surround are still checked with the list open.
    Check(std::string("Washing, ") + category, {});
  }
  // Closed again, it parks out of sight.
  Tap(GameObject::Find("Shampoos")->transform()->position().xy());
  ASSERT_TRUE(Until([bath] { return !bath->SubMenuShown(); }));
  // Leaves the panel 0.6 s to travel before its corners are read.
  Frames(12);
  EXPECT_FALSE(panelRect().Meets(View()));
}

// Runs each test above once per shape, 21 runs in all. The generated names, such as 720x1280, may
// hold only letters, digits and underscores and must be unique, so a shape can be listed only
// once.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest,
                         ::testing::Values(WindowShape{720, 1280}, WindowShape{1024, 768}, WindowShape{2560, 1080},
                                           WindowShape{800, 480}, WindowShape{1280, 720}, WindowShape{900, 2100},
                                           WindowShape{2100, 900}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
