// Pointer routing to interface elements: buttons click on press and release over them, the
// topmost element takes the press, and the world is told to keep out (pointerOverUI).

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "platform/core/Camera.h"
#include "platform/core/EngineFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace {
class PointerRecorder : public Behaviour {
  COMPONENT(PointerRecorder)

 public:
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown() override { journal->push_back("down"); }
  void OnPointerDrag() override {
    if (journal->empty() || journal->back() != "drag") journal->push_back("drag");
  }
  void OnPointerUp() override { journal->push_back("up"); }
  void OnPointerClick() override { journal->push_back("click"); }
};
}  // namespace

class PointerTest : public EngineTest {
 protected:
  Canvas* canvas = MakeOverlayCanvas();
  int clicks = 0;

  // A 100 x 100 button with an image, centred at `at` from the screen's centre (640, 360).
  Button* MakeButton(const char* name, Transform* parent, Vector2 at = {0, 0}) {
    RectTransform* rt = MakeRect(name, parent, {100, 100}, at);
    rt->gameObject()->AddComponent<Image>();
    auto* b = rt->gameObject()->AddComponent<Button>();
    b->onClick.Add([this] { ++clicks; });
    return b;
  }
  void Down(Vector2 p) {
    Input::FeedPointerDown(p);
    engine.Step(0.02f);
  }
  void Move(Vector2 p) {
    Input::FeedPointerMove(p);
    engine.Step(0.02f);
  }
  void Up(Vector2 p) {
    Input::FeedPointerUp(p);
    engine.Step(0.02f);
  }
  bool OverUI() const { return engine.input.pointerOverUI; }

  static constexpr Vector2 kCentre{640, 360};
  static constexpr Vector2 kAway{1000, 100};
};

TEST_F(PointerTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  MakeButton("button", canvas->transform());
  Frames(1);
  Down(kCentre);
  EXPECT_EQ(clicks, 0);
  Up(kCentre + Vector2{30, 0});  // still on the button
  EXPECT_EQ(clicks, 1);

  Down(kCentre);
  Move(kAway);
  Up(kAway);
  EXPECT_EQ(clicks, 1);

  Down(kAway);
  Move(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 1);

  // Press and release between two frames.
  Input::FeedPointerDown(kCentre);
  Input::FeedPointerUp(kCentre);
  engine.Step(0.02f);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, PressedLookAndPointerHooks) {
  Button* b = MakeButton("button", canvas->transform());
  std::vector<std::string> journal;
  b->gameObject()->AddComponent<PointerRecorder>()->journal = &journal;
  Image* image = b->GetComponent<Image>();
  Frames(1);
  EXPECT_EQ(image->stateTint(), b->normalColor);
  Down(kCentre);
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(image->stateTint(), b->pressedColor);
  Move(kCentre + Vector2{5, 5});
  Up(kCentre);
  EXPECT_FALSE(b->isPressed());
  EXPECT_EQ(image->stateTint(), b->normalColor);
  EXPECT_EQ(journal, (std::vector<std::string>{"down", "drag", "up", "click"}));

  b->interactable = false;
  Frames(1);
  EXPECT_EQ(image->stateTint(), b->disabledColor);
}

TEST_F(PointerTest, ButtonsThatMayNotBeClicked) {
  Button* off = MakeButton("off", canvas->transform(), {-200, 0});
  off->interactable = false;
  auto* panel = MakeRect("panel", canvas->transform(), {100, 100}, {200, 0});
  panel->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  MakeButton("inLockedGroup", panel->transform());
  Frames(1);
  for (Vector2 at : {kCentre + Vector2{-200, 0}, kCentre + Vector2{200, 0}}) {
    Down(at);
    EXPECT_TRUE(OverUI());  // they still keep the pointer from the world
    Up(at);
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, PressOnALabelClicksTheButtonAroundIt) {
  Button* b = MakeButton("button", canvas->transform());
  auto* label = MakeRect("label", b->transform(), {80, 30})->gameObject()->AddComponent<Text>();
  label->text = "Play";
  Frames(1);
  Down(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, TopmostElementTakesThePress) {
  int backClicks = 0;
  Button* back = MakeButton("back", canvas->transform());
  back->onClick.Clear();
  back->onClick.Add([&] { ++backClicks; });
  MakeButton("front", canvas->transform(), {50, 0});  // later sibling: drawn over `back`
  Frames(1);
  Down(kCentre + Vector2{20, 0});  // where both overlap
  Up(kCentre + Vector2{20, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backClicks, 0);
  Down(kCentre + Vector2{-40, 0});  // only `back` here
  Up(kCentre + Vector2{-40, 0});
  EXPECT_EQ(backClicks, 1);

  // A canvas with a higher sorting order lies on top of everything on the other.
  Canvas* popup = MakeOverlayCanvas("popup");
  popup->sortingOrder = 10;
  int popupClicks = 0;
  Button* cover = MakeButton("cover", popup->transform(), {-40, 0});
  cover->onClick.Clear();
  cover->onClick.Add([&] { ++popupClicks; });
  Frames(1);
  Down(kCentre + Vector2{-40, 0});
  Up(kCentre + Vector2{-40, 0});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(PointerTest, PointerOverUIFollowsTheGesture) {
  auto* image = MakeRect("image", canvas->transform())->gameObject()->AddComponent<Image>();
  Frames(1);
  Move(kCentre);
  EXPECT_TRUE(OverUI());
  Move(kAway);
  EXPECT_FALSE(OverUI());

  // A press that began in the world stays with the world over the interface.
  Down(kAway);
  EXPECT_FALSE(OverUI());
  Move(kCentre);
  EXPECT_FALSE(OverUI());
  Up(kCentre);
  EXPECT_FALSE(OverUI());
  Frames(1);
  EXPECT_TRUE(OverUI());  // hovering again

  // A press on the interface keeps the world out until its release.
  Down(kCentre);
  EXPECT_TRUE(OverUI());
  Move(kAway);
  EXPECT_TRUE(OverUI());
  Up(kAway);
  EXPECT_TRUE(OverUI());
  Frames(1);
  EXPECT_FALSE(OverUI());

  // Elements that do not take the pointer let it through.
  Move(kCentre);
  image->raycastTarget = false;
  Frames(1);
  EXPECT_FALSE(OverUI());
  image->raycastTarget = true;
  auto* group = image->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  Frames(1);
  EXPECT_FALSE(OverUI());
  group->blocksRaycasts = true;
  Frames(1);
  EXPECT_TRUE(OverUI());
  image->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(OverUI());
}

TEST_F(PointerTest, WorldSpaceCanvasTakesThePointerThroughTheCamera) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetLocalPosition({0, 0, -10});
  camGo->AddComponent<Camera>();  // half height 5, half width 5 * 16 / 9
  GameObject* go = GameObject::Create("worldCanvas");
  go->transform()->SetLocalPosition({2, 1, 0});
  go->transform()->SetLocalScale({0.01f, 0.01f, 1});
  auto* world = go->AddComponent<Canvas>();
  world->renderMode = Canvas::RenderMode::WorldSpace;
  world->rectTransform()->sizeDelta = {200, 200};
  MakeButton("worldButton", go->transform());  // 1 x 1 world units around (2, 1)
  Frames(1);
  const float halfW = 5 * 1280.0f / 720.0f;
  Vector2 onButton{(2 / halfW + 1) * 0.5f * 1280, (1 / 5.0f + 1) * 0.5f * 720};
  Down(onButton);
  EXPECT_TRUE(OverUI());
  Up(onButton);
  EXPECT_EQ(clicks, 1);
  Vector2 beside = onButton + Vector2{100, 0};  // 1.39 world units to the right: off the button
  Down(beside);
  EXPECT_FALSE(OverUI());
  Up(beside);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ButtonDestroyedWhilePressedIsForgotten) {
  Button* b = MakeButton("button", canvas->transform());
  Frames(1);
  Down(kCentre);
  Destroy(b->gameObject());
  Frames(1);
  Up(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(PointerTest, ClickActionThatThrowsIsLoggedAndRoutingGoesOn) {
  Button* b = MakeButton("button", canvas->transform());
  b->onClick.Add([] { throw std::runtime_error("boom"); });
  std::vector<std::string> journal;
  b->gameObject()->AddComponent<PointerRecorder>()->journal = &journal;
  Frames(1);
  Down(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "event action failed: boom"));
  Down(kCentre);
  Up(kCentre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, CameraCanvasTakesThePointerWhereItIsDrawn) {
  GameObject* camGo = GameObject::Create("uiCamera");
  camGo->transform()->SetLocalPosition({50, 20, -10});  // the canvas follows the camera
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 3;
  Canvas* camCanvas = MakeOverlayCanvas("cameraCanvas");
  camCanvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  camCanvas->worldCamera = cam;
  MakeButton("button", camCanvas->transform(), {200, 0});  // 200 canvas pixels right of the centre
  Frames(1);
  Down(kCentre + Vector2{200, 0});
  EXPECT_TRUE(OverUI());
  Up(kCentre + Vector2{200, 0});
  EXPECT_EQ(clicks, 1);
  Down(kCentre);
  EXPECT_FALSE(OverUI());
  Up(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, WorldCanvasesWithEqualKeysGiveThePressToTheOneDrawnOnTop) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetLocalPosition({0, 0, -10});
  camGo->AddComponent<Camera>();
  // Two world canvases on the same spot with the same layer, order and depth: the one made
  // later is drawn later, so it lies on top and takes the press.
  std::vector<int> hits(3, 0);
  for (int i = 0; i < 3; ++i) {
    GameObject* go = GameObject::Create(("worldCanvas" + std::to_string(i)).c_str());
    go->transform()->SetLocalScale({0.01f, 0.01f, 1});
    auto* world = go->AddComponent<Canvas>();
    world->renderMode = Canvas::RenderMode::WorldSpace;
    world->rectTransform()->sizeDelta = {200, 200};
    Button* b = MakeButton("worldButton", go->transform());
    b->onClick.Clear();
    b->onClick.Add([&hits, i] { ++hits[static_cast<size_t>(i)]; });
  }
  Frames(1);
  Down(kCentre);
  Up(kCentre);
  EXPECT_EQ(hits, (std::vector<int>{0, 0, 1}));
}
