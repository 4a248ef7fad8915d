// A steady interface frame (layout, pointer routing, drawing) allocates nothing once its lists
// have grown, also while a list is being dragged.

#include <gtest/gtest.h>

#include "../render/AllocationCounter.h"
#include "UITestHelpers.h"
#include "platform/core/Camera.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

// Fills a canvas with wrapped rich text, a grid and a scrolling list of buttons, then counts
// allocations over repeated frames, first with the pointer resting on the list and then during a
// drag. Each phase first runs some uncounted frames so that lists can reach their full size and
// the drag can begin. Only the difference in the global counter across the measured loop matters,
// so nothing else that allocates may be placed inside it.
TEST_F(EngineTest, SteadyInterfaceFrameAllocatesNothing) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->transform()->SetLocalPosition({0, 0, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  Canvas* canvas = MakeOverlayCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // Equal to the default screen, so the scale is 1 and the viewport's centre is at pixel (940,
  // 360).
  scaler->referenceResolution = {1280, 720};
  canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.9f;

  RectTransform* grid = MakeRect("grid", canvas->transform(), {400, 300}, {-300, 0});
  grid->gameObject()->AddComponent<GridLayoutGroup>()->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  for (int i = 0; i < 6; ++i) {
    RectTransform* cell = MakeRect("cell", grid->transform());
    cell->gameObject()->AddComponent<Image>();
    auto* label = MakeRect("label", cell->transform(), {100, 30})->gameObject()->AddComponent<Text>();
    label->text = "<b>An app</b> with a <color=#FF8800>long</color> title that wraps";
    label->richText = true;
  }
  RectTransform* viewport = MakeRect("viewport", canvas->transform(), {200, 200}, {300, 0});
  viewport->gameObject()->AddComponent<Image>();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("content", viewport->transform(), {0, 0});
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 5;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 10; ++i) {
    RectTransform* item = MakeRect("item", content->transform(), {200, 60});
    item->gameObject()->AddComponent<Image>();
    item->gameObject()->AddComponent<Button>();
  }
  scroll->content = content;
  scroll->horizontal = false;

  DrawList list;
  // The same list is reused in every call; a new one each time would have to grow again.
  auto frame = [&] {
    engine.Step(0.02f);
    CollectFrame(list);
    SortFrame(list, cam, true);
  };
  Input::FeedPointerMove({940, 360});
  for (int i = 0; i < 10; ++i) frame();
  // More texts than the six labels shows that the rich text really was split into runs.
  ASSERT_GT(list.texts().size(), 6u);

  long long before = g_allocationCount;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(g_allocationCount - before, 0) << "hovering";

  // Dragging the list: layout, routing and drawing every frame with the content moving.
  Input::FeedPointerDown({940, 300});
  frame();
  // These moves add up to 20 pixels, enough to turn the press into a drag before counting starts.
  for (int i = 1; i <= 5; ++i) {
    Input::FeedPointerMove({940, 300 + 4.0f * i});
    frame();
  }
  ASSERT_TRUE(scroll->isDragging());
  before = g_allocationCount;
  // Goes on from 24 to 60 pixels. The content is 10 * 60 + 9 * 5 = 645 high in a 200-high
  // viewport, so it stays clear of its limit and moves in every counted frame.
  for (int i = 6; i <= 15; ++i) {
    Input::FeedPointerMove({940, 300 + 4.0f * i});
    frame();
  }
  EXPECT_EQ(g_allocationCount - before, 0) << "dragging";
}
