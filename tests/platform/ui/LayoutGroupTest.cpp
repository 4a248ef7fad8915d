// Vertical and grid layouts place their children; content size fitting grows a list.

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {
// A child's rectangle in its parent's space (its local position plus its own rectangle).
Rect InParent(const RectTransform* rt) {
  Rect r = rt->rect();
  Vector3 p = rt->transform()->localPosition;
  return {p.x + r.x, p.y + r.y, r.width, r.height};
}
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}
}  // namespace

class LayoutGroupTest : public EngineTest {
 protected:
  Canvas* canvas = MakeOverlayCanvas();
  // A 200 x 500 panel at the screen's centre: its own space runs from (-100, -250) to (100, 250).
  RectTransform* panel = MakeRect("panel", canvas->transform(), {200, 500});
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithPaddingSpacingAndAlignment) {
  auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 10, 20, 0};
  v->spacing = 5;
  v->childAlignment = TextAnchor::UpperCenter;
  RectTransform* a = MakeRect("a", panel->transform(), {50, 30});
  MakeRect("hidden", panel->transform(), {10, 10})->gameObject()->SetActive(false);
  RectTransform* ignored = MakeRect("ignored", panel->transform(), {10, 10}, {70, 70});
  ignored->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  RectTransform* b = MakeRect("b", panel->transform(), {80, 40});
  Frames(1);
  ExpectRect(InParent(a), {-25, 200, 50, 30}, "a");
  ExpectRect(InParent(b), {-40, 155, 80, 40}, "b");
  ExpectRect(InParent(ignored), {65, 65, 10, 10}, "ignored keeps its own place");

  // Controlling the width with forced expansion fills the padded width.
  v->childControlWidth = true;
  v->childForceExpandWidth = true;
  Frames(1);
  ExpectRect(InParent(a), {-90, 200, 180, 30}, "a expanded");

  // Controlling the height takes the LayoutElement's preferred height.
  v->childControlHeight = true;
  a->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 60;
  Frames(1);
  ExpectRect(InParent(a), {-90, 170, 180, 60}, "a preferred");
  EXPECT_NEAR(InParent(b).height, 0, 1e-3f);  // nothing asks for a height: zero
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsAListWithItsItems) {
  RectTransform* content = MakeRect("content", panel->transform(), {200, 10});
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 10};
  auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 75;
  v->padding.top = 5;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Plain scene objects given a layout element: zero-size items, one spacing apart.
  std::vector<GameObject*> items;
  for (int i = 0; i < 4; ++i) {
    GameObject* item = GameObject::Create("item", content->transform());
    item->AddComponent<LayoutElement>();
    items.push_back(item);
  }
  Frames(1);
  EXPECT_NEAR(content->rect().height, 5 + 3 * 75, 1e-3f);
  // Items hang from the content's top edge (y 0 in its space).
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(items[i]->transform()->localPosition.y, -(5 + 75.0f * i), 1e-3f) << i;
  // A layout keeps its items in place even when something moved them.
  items[1]->transform()->SetLocalPosition({0, 0, -0.1f});
  Frames(1);
  EXPECT_NEAR(items[1]->transform()->localPosition.y, -80, 1e-3f);
  EXPECT_FLOAT_EQ(items[1]->transform()->localPosition.z, -0.1f);

  GameObject* extra = GameObject::Create("item", content->transform());
  extra->AddComponent<LayoutElement>();
  Frames(1);
  EXPECT_NEAR(content->rect().height, 5 + 4 * 75, 1e-3f);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfFixedColumns) {
  panel->sizeDelta = {400, 300};  // space from (-200, -150) to (200, 150)
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 5};
  grid->padding = {5, 0, 5, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("cell", panel->transform(), {1, 1}));
  Frames(1);
  ExpectRect(InParent(cells[0]), {-195, 95, 100, 50}, "cell 0");
  ExpectRect(InParent(cells[2]), {25, 95, 100, 50}, "cell 2");
  ExpectRect(InParent(cells[4]), {-85, 40, 100, 50}, "cell 4");
  EXPECT_EQ(grid->ColumnsFor(5, 400), 3);
  Vector2 preferred = grid->PreferredSize(*panel);
  EXPECT_NEAR(preferred.x, 5 + 3 * 100 + 2 * 10, 1e-3f);
  EXPECT_NEAR(preferred.y, 5 + 2 * 50 + 5, 1e-3f);

  // Flexible: as many columns as fit the width.
  grid->constraint = GridLayoutGroup::Constraint::Flexible;
  EXPECT_EQ(grid->ColumnsFor(5, 400), 3);
  EXPECT_EQ(grid->ColumnsFor(5, 230), 2);
  EXPECT_EQ(grid->ColumnsFor(5, 2000), 5);
  // Fixed rows: the columns follow.
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 2;
  EXPECT_EQ(grid->ColumnsFor(5, 400), 3);

  // A centred block of two cells.
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->padding = {};
  grid->childAlignment = TextAnchor::MiddleCenter;
  for (int i = 2; i < 5; ++i) cells[i]->gameObject()->SetActive(false);
  Frames(1);
  ExpectRect(InParent(cells[0]), {-105, -25, 100, 50}, "centred 0");
  ExpectRect(InParent(cells[1]), {5, -25, 100, 50}, "centred 1");
}

TEST_F(LayoutGroupTest, PreferredSizeComesFromGraphicsAndNestedGroups) {
  RectTransform* row = MakeRect("row", panel->transform(), {10, 10});
  auto* image = row->gameObject()->AddComponent<Image>();
  image->sprite = std::make_shared<Picture>(64, 32);
  EXPECT_EQ(LayoutGroup::ChildPreferredSize(*row), (Vector2{64, 32}));
  auto* le = row->gameObject()->AddComponent<LayoutElement>();
  le->preferredWidth = 20;
  le->minHeight = 40;
  EXPECT_EQ(LayoutGroup::ChildPreferredSize(*row), (Vector2{20, 40}));
}
