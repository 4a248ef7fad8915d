// Interface trees built as templates work once cloned: handles inside the copy point at the
// copy's own elements, and a cloned list scrolls its own content.

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {
class Counter : public Behaviour {
  COMPONENT(Counter)

 public:
  int count = 0;
  void Bump() { ++count; }
};
}  // namespace

TEST_F(EngineTest, ClonedPanelUsesItsOwnElements) {
  Canvas* canvas = MakeOverlayCanvas();
  // The template: a 200 x 200 list with a 400-high content and one button in it.
  GameObject* tpl = GameObject::CreateTemplate("panel");
  auto* view = tpl->AddComponent<RectTransform>();
  view->sizeDelta = {200, 200};
  tpl->AddComponent<Image>();
  auto* scroll = tpl->AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("content", tpl->transform(), {200, 400});
  content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
  content->anchoredPosition = {0, 0};
  scroll->content = content;
  scroll->horizontal = false;
  scroll->inertia = false;
  RectTransform* buttonRect = MakeRect("button", content->transform(), {200, 100});
  buttonRect->anchorMin = buttonRect->anchorMax = {0.5f, 1};
  buttonRect->anchoredPosition = {0, -50};
  auto* image = buttonRect->gameObject()->AddComponent<Image>();
  auto* button = buttonRect->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  auto* counter = tpl->AddComponent<Counter>();
  button->onClick.Add(counter, &Counter::Bump);

  GameObject* copy = Instantiate(tpl, canvas->transform());
  Frames(1);
  auto* copyScroll = copy->GetComponent<ScrollRect>();
  RectTransform* copyContent = copy->transform()->Find("content")->gameObject()->GetComponent<RectTransform>();
  ASSERT_EQ(copyScroll->content.get(), copyContent);
  Button* copyButton = copy->transform()->Find("content/button")->gameObject()->GetComponent<Button>();
  EXPECT_EQ(copyButton->targetGraphic.get(), copyButton->GetComponent<Image>());

  // The copy sits at the screen's centre: its button covers y 360..460.
  Input::FeedPointerDown({640, 420});
  engine.Step(0.02f);
  EXPECT_EQ(copyButton->GetComponent<Image>()->stateTint(), copyButton->pressedColor);
  Input::FeedPointerUp({640, 420});
  engine.Step(0.02f);
  EXPECT_EQ(copy->GetComponent<Counter>()->count, 1);
  EXPECT_EQ(counter->count, 0);

  Input::FeedPointerDown({640, 300});
  engine.Step(0.02f);
  for (int i = 1; i <= 10; ++i) {
    Input::FeedPointerMove({640, 300 + 10.0f * i});
    engine.Step(0.02f);
  }
  Input::FeedPointerUp({640, 400});
  engine.Step(0.02f);
  EXPECT_NEAR(copyContent->anchoredPosition.y, 100, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-6f);
}
