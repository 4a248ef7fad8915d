// Scroll views: dragging moves the content within its limits, notifies the start and end of a
// drag, coasts, clips what lies outside, and a drag never clicks the buttons it started on.

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
// An engine system that notes when the world's pointer routing runs.
class WorldInputProbe final : public EngineSystem {
 public:
  void OnInput() override {
    if (journal && Engine::current().input.up) journal->push_back("world sees release");
  }
  std::vector<std::string>* journal = nullptr;
};
}  // namespace

class ScrollRectTest : public EngineTest {
 protected:
  Canvas* canvas = MakeOverlayCanvas();
  // A 200 x 200 viewport at the screen's centre: x 540..740, y 260..460.
  RectTransform* viewport = MakeRect("viewport", canvas->transform(), {200, 200});
  ScrollRect* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = nullptr;
  std::vector<Button*> buttons;
  std::vector<int> clicks = std::vector<int>(6, 0);
  int begins = 0, ends = 0, changes = 0;

  void SetUp() override {
    viewport->gameObject()->AddComponent<Image>();
    content = MakeRect("content", viewport->transform(), {0, 0});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->childAlignment = TextAnchor::UpperCenter;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Six 200 x 100 buttons: 600 high, the top two visible.
    for (int i = 0; i < 6; ++i) {
      RectTransform* rt = MakeRect("item", content->transform(), {200, 100});
      rt->gameObject()->AddComponent<Image>();
      auto* b = rt->gameObject()->AddComponent<Button>();
      b->onClick.Add([this, i] { ++clicks[i]; });
      buttons.push_back(b);
    }
    scroll->content = content;
    scroll->horizontal = false;
    scroll->inertia = false;
    scroll->onBeginDrag.Add([this] { ++begins; });
    scroll->onEndDrag.Add([this] { ++ends; });
    scroll->onValueChanged.Add([this] { ++changes; });
    Frames(1);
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
  // Drags from `from` by `dy` pixels in steps of 10, then releases.
  void DragBy(Vector2 from, float dy) {
    Down(from);
    int steps = static_cast<int>(std::fabs(dy) / 10);
    for (int i = 1; i <= steps; ++i) Move(from + Vector2{0, dy * i / steps});
    Up(from + Vector2{0, dy});
  }
  float ContentTop() {
    Vector3 c[4];
    content->GetWorldCorners(c);
    return c[1].y;
  }
};

TEST_F(ScrollRectTest, DragMovesTheContentWithinItsLimits) {
  EXPECT_NEAR(content->rect().height, 600, 1e-3f);
  EXPECT_NEAR(ContentTop(), 460, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);

  DragBy({640, 300}, 150);  // finger up: the list moves up
  EXPECT_NEAR(ContentTop(), 610, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.625f, 1e-4f);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_GT(changes, 0);

  DragBy({640, 300}, 1000);  // past the end: the last item's bottom stays at the viewport's bottom
  EXPECT_NEAR(ContentTop(), 860, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

  DragBy({640, 300}, -2000);  // and back past the start
  EXPECT_NEAR(ContentTop(), 460, 1e-3f);

  scroll->vertical = false;
  DragBy({640, 300}, 150);
  EXPECT_NEAR(ContentTop(), 460, 1e-3f);
}

TEST_F(ScrollRectTest, ADragOnTheListClicksNoneOfItsButtons) {
  DragBy({640, 300}, 60);
  EXPECT_EQ(clicks, std::vector<int>(6, 0));
  EXPECT_FALSE(buttons[1]->isPressed());
  // A short wobble under the threshold is still a click.
  Down({640, 300});
  Move({643, 305});
  Up({643, 305});
  EXPECT_EQ(begins, 1);
  int clicked = 0;
  for (int c : clicks) clicked += c;
  EXPECT_EQ(clicked, 1);
}

TEST_F(ScrollRectTest, DragStartsAfterTheThresholdAndEndsAfterTheWorldSawTheRelease) {
  std::vector<std::string> journal;
  engine.GetSystem<WorldInputProbe>().journal = &journal;
  scroll->onBeginDrag.Add([&] { journal.push_back("begin"); });
  scroll->onEndDrag.Add([&] { journal.push_back("end"); });
  Down({640, 300});
  Move({640, 305});
  EXPECT_EQ(begins, 0);
  EXPECT_TRUE(buttons[1]->isPressed());
  Move({640, 312});  // 12 pixels from the press: a drag
  EXPECT_EQ(begins, 1);
  EXPECT_FALSE(buttons[1]->isPressed());
  EXPECT_TRUE(scroll->isDragging());
  // The content follows the finger from the press, not from where the drag was noticed.
  EXPECT_NEAR(ContentTop(), 472, 1e-3f);
  Up({640, 312});
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "world sees release", "end"}));
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, InertiaCoastsAndStopsAtTheLimit) {
  scroll->inertia = true;
  Down({640, 300});
  for (int i = 1; i <= 5; ++i) Move({640, 300 + 20.0f * i});
  Up({640, 400});
  const float released = ContentTop();
  EXPECT_GT(scroll->velocity().y, 0);
  Frames(5);
  const float coasted = ContentTop();
  EXPECT_GT(coasted, released + 1);
  Frames(300);
  EXPECT_NEAR(ContentTop(), 860, 1e-3f);  // it came to the end of the list and stopped there
  EXPECT_EQ(scroll->velocity().y, 0);

  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(ContentTop(), 460, 1e-3f);
  scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(ContentTop(), 660, 1e-3f);
}

TEST_F(ScrollRectTest, ViewportClipsItsContentAndHiddenItemsTakeNoPointer) {
  DrawList list;
  CollectFrame(list);
  SortFrame(list, nullptr, true);
  int clippedItems = 0;
  for (const DrawItemRef& r : list.drawOrder()) {
    const DrawQuad& q = list.quads()[r.index].quad;
    if (q.clipW <= 0) continue;
    ++clippedItems;
    EXPECT_NEAR(q.clipX, 540, 1e-3f);
    EXPECT_NEAR(q.clipY, 260, 1e-3f);
    EXPECT_NEAR(q.clipW, 200, 1e-3f);
    EXPECT_NEAR(q.clipH, 200, 1e-3f);
  }
  EXPECT_EQ(clippedItems, 6);  // every item, not the viewport's own image

  // Item 2 lies just below the viewport (y 160..260): pressing there hits nothing of the list.
  Down({640, 200});
  EXPECT_FALSE(engine.input.pointerOverUI);
  Up({640, 200});
  EXPECT_EQ(clicks[2], 0);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewportStaysAtItsTop) {
  for (int i = 2; i < 6; ++i) buttons[i]->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_NEAR(content->rect().height, 200, 1e-3f);
  buttons[1]->gameObject()->SetActive(false);
  Frames(1);
  DragBy({640, 400}, 100);
  EXPECT_NEAR(ContentTop(), 460, 1e-3f);
  DragBy({640, 400}, -100);
  EXPECT_NEAR(ContentTop(), 460, 1e-3f);
}

TEST_F(ScrollRectTest, PressesOnWorldObjectsCanDragTheList) {
  // A list of scene objects with their own colliders: its viewport takes no pointer itself.
  viewport->GetComponent<Image>()->SetEnabled(false);
  for (Button* b : buttons) b->GetComponent<Image>()->raycastTarget = false;
  Frames(1);
  DragBy({640, 300}, 100);
  EXPECT_NEAR(ContentTop(), 460, 1e-3f);  // not asked for: nothing moves

  scroll->acceptsWorldPresses = true;
  Down({640, 300});
  EXPECT_FALSE(engine.input.pointerOverUI);  // the world gets the press too
  for (int i = 1; i <= 10; ++i) Move({640, 300 + 10.0f * i});
  EXPECT_FALSE(engine.input.pointerOverUI);
  Up({640, 400});
  EXPECT_NEAR(ContentTop(), 560, 1e-3f);
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  // Outside the viewport it does not.
  DragBy({640, 100}, 100);
  EXPECT_NEAR(ContentTop(), 560, 1e-3f);
}
