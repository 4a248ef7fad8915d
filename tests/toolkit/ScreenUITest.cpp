/*
 * Checks two layout helpers: one sizes grid cells to the width of their container, the other fills
 * a scrolling list and passes on its drag events. The objects are built inactive with their
 * components and references in place, and activating them makes the helper do its first work. The
 * tests then call its methods directly and read the outcome from the layout components, the
 * children and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ToolkitFixture.h"
#include "platform/core/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "toolkit/screen/GridLayoutResize.h"
#include "toolkit/screen/ScrollController.h"

namespace {
class ScreenUITest : public ToolkitTest {};

TEST_F(ScreenUITest, GridCellsFillTheWidthWithTheDesignProportions) {
  auto* go = GameObject::Create("Grid");
  go->SetActive(false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetRootRect({1000, 300});
  auto* grid = go->AddComponent<GridLayoutGroup>();
  grid->spacing = {10, 6};
  for (int i = 0; i < 6; ++i) GameObject::Create("Cell", go->transform());
  auto* resize = go->AddComponent<GridLayoutResize>();
  resize->cols = 4;
  resize->cellSize = {200, 100};
  go->SetActive(true);
  // A gap of 10 is taken off for each of the 4 columns, the last one included: (1000 - 40) / 4 =
  // 240. The height keeps the 200 : 100 proportion, so it is 120.
  EXPECT_EQ(grid->cellSize, Vector2(240, 120));
  EXPECT_FLOAT_EQ(resize->ra, 2);
  EXPECT_TRUE(resize->finished);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "GridLayoutResize\n200\n100\n2"));

  // Sized to its children too: 6 cells in 4 columns, fractions kept.
  resize->resizeWidthChildren = true;
  resize->vertical = true;
  resize->horizontal = true;
  resize->rows = 4;
  resize->UpdateSize();
  // 6 cells in 4 columns count as 1.5 rows, not 2, so the height is 126 x 1.5 = 189. The width is
  // worked out the same way from the rows: 250 x 1.5 = 375.
  EXPECT_FLOAT_EQ(rt->rect().height, (120 + 6) * 6 / 4.0f);
  EXPECT_FLOAT_EQ(rt->rect().width, (240 + 10) * 6 / 4.0f);
}

class ScrollControllerTest : public ToolkitTest {
 protected:
  ScrollController* controller = nullptr;
  RectTransform* content = nullptr;
  VerticalLayoutGroup* layout = nullptr;
  ScrollRect* scroll = nullptr;
  // The controller is given just the content container. It has to find the scroll rect and the
  // layout group by itself when the root wakes, so both must exist before that.
  void SetUp() override {
    ToolkitTest::SetUp();
    auto* root = GameObject::Create("List");
    root->SetActive(false);
    auto* view = GameObject::Create("Scroll View", root->transform());
    view->AddComponent<RectTransform>();
    scroll = view->AddComponent<ScrollRect>();
    auto* c = GameObject::Create("Content", view->transform());
    content = c->AddComponent<RectTransform>();
    layout = c->AddComponent<VerticalLayoutGroup>();
    scroll->content = content;
    controller = root->AddComponent<ScrollController>();
    controller->_contentContainer = content;
    controller->_scaleMultiplier = 2;
    root->SetActive(true);
  }
};

TEST_F(ScrollControllerTest, PopulatingReplacesTheItemsWithClonesOrTheObjectsThemselves) {
  EXPECT_EQ(controller->_scrollRect.get(), scroll);
  EXPECT_EQ(controller->_verticalLayoutGroup.get(), layout);
  GameObject* templ = GameObject::CreateTemplate("Item");
  templ->transform()->SetLocalScale({0.5f, 0.5f, 1});
  // With true the objects serve as templates, so the same one given three times makes three
  // separate items.
  controller->PopulateContainer({templ, templ, templ}, true, -0.1f, 40);
  EXPECT_FLOAT_EQ(layout->spacing, 40);
  ASSERT_EQ(content->transform()->childCount(), 3);
  Transform* first = content->transform()->GetChild(0);
  // The item's own scale is multiplied on all three axes: (0.5, 0.5, 1) x 2 = (1, 1, 2).
  EXPECT_EQ(first->localScale, Vector3(1, 1, 2));
  EXPECT_FLOAT_EQ(first->localPosition.z, -0.1f);
  EXPECT_NE(first->GetComponent<LayoutElement>(), nullptr);

  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  controller->PopulateContainer({a, b}, false);
  // Gives the three earlier items a frame to be destroyed before the children are counted.
  Frames(1);
  ASSERT_EQ(content->transform()->childCount(), 2);
  EXPECT_EQ(content->transform()->GetChild(0), a->transform());
  EXPECT_EQ(content->transform()->GetChild(1), b->transform());
  // No spacing was passed this time: the default of 75 replaces the 40 of the earlier call.
  EXPECT_FLOAT_EQ(layout->spacing, 75);
}

TEST_F(ScrollControllerTest, DragRelaysTogglesAndTheMissingContainer) {
  int begun = 0, ended = 0;
  controller->_beginScrolling.Add([&] { ++begun; });
  controller->_endScrolling.Add([&] { ++ended; });
  // The drag events are raised by hand, since no pointer input takes part; the controller must
  // pass each on exactly once.
  scroll->onBeginDrag.Invoke();
  scroll->onEndDrag.Invoke();
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(ended, 1);
  // The first argument is for vertical scrolling, the second for horizontal.
  controller->ToogleScrolling(false, true);
  EXPECT_FALSE(scroll->vertical);
  EXPECT_TRUE(scroll->horizontal);

  // Without a container the call must come back with a logged error instead of failing on the null
  // reference.
  controller->_contentContainer = nullptr;
  controller->PopulateContainer({GameObject::Create("X")});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The ScrollController needs to have a Content Container defined."));
}
}  // namespace
