// Rectangles placed by anchors, pivot, position and size; canvases sized to the screen and scaled.

#include <gtest/gtest.h>

#include "UITestHelpers.h"
#include "platform/core/Camera.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UISystem.h"

namespace {
// Sets anchors, pivots, sizes and screen scaling, lets the layout run, and compares the result
// with pixel or world positions worked out by hand. Most tests follow one path: make a canvas, add
// rectangles to it, write their fields, step a frame, then read corners or sizes. Fields assigned
// directly are checked after a layout, while the setter tests also read values before the next
// frame. Corner checks use corners 0 and 2 alone, bottom left and top right, which is enough only
// for rectangles that are not rotated.
void ExpectCorners(const RectTransform* rt, Vector2 bottomLeft, Vector2 topRight, const std::string& what) {
  Vector3 c[4];
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f) << what;
  EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f) << what;
  EXPECT_NEAR(c[2].x, topRight.x, 1e-3f) << what;
  EXPECT_NEAR(c[2].y, topRight.y, 1e-3f) << what;
}
}  // namespace

TEST_F(EngineTest, AnchoredRectanglesOnAnOverlayCanvas) {
  // The default screen is 1280 x 720 pixels.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Vector2 bottomLeft, topRight;  // on the screen
  };
  // The anchors give a base span, size is added to it, and the pivot point lands at the anchor
  // plus position. For topRightCorner the pivot is at (1270, 710) and the rectangle extends 200
  // left and 100 down. For stretchWithMargins the span 1280 x 720 shrinks to 1260 x 680 around the
  // centre.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {600, 355}, {700, 405}},
      {"bottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 100}, {5, 5}, {105, 105}},
      {"topRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1070, 610}, {1270, 710}},
      {"stretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1270, 700}},
      {"topBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640}, {1280, 720}},
      {"offCentrePivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0}, {0, 0}, {100, 40}, {615, 360}, {715, 400}},
  };
  Canvas* canvas = MakeOverlayCanvas();
  std::vector<RectTransform*> rects;
  for (const Case& c : cases) {
    RectTransform* rt = MakeRect(c.name, canvas->transform(), c.size, c.position);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rects.push_back(rt);
  }
  // Index 3 must remain stretchWithMargins: the nested square measures from that parent's bottom
  // left corner, (10, 20), not from the screen's.
  RectTransform* nested = MakeRect("nested", rects[3]->transform(), {30, 30});
  nested->anchorMin = nested->anchorMax = nested->pivot = {0, 0};
  Frames(1);
  for (size_t i = 0; i < rects.size(); ++i) ExpectCorners(rects[i], cases[i].bottomLeft, cases[i].topRight, cases[i].name);
  ExpectCorners(nested, {10, 20}, {40, 50}, "nested");
  EXPECT_NEAR(rects[3]->rect().width, 1260, 1e-3f);

  // A new screen size reaches every stretched element at the next layout.
  Screen::SetSize(800, 600);
  // Runs the layout without stepping a frame. The stretched element becomes 780 x 560, with the
  // same margins as before.
  UISystem::ForceUpdateCanvases();
  ExpectCorners(rects[3], {10, 20}, {790, 580}, "stretch after resize");
  ExpectCorners(rects[1], {5, 5}, {105, 105}, "corner after resize");
}

TEST_F(EngineTest, MovingTheTransformMovesTheElement) {
  Canvas* canvas = MakeOverlayCanvas();
  RectTransform* rt = MakeRect("moved", canvas->transform(), {100, 100}, {0, 0});
  Frames(1);
  // A tween or SetParent moves the Transform: the rectangle follows and keeps that place.
  rt->transform()->SetLocalPosition(rt->transform()->localPosition + Vector3{30, 0, 0});
  Frames(2);
  // The move is taken over into anchoredPosition, so the later layouts reproduce it: 640 + 30 =
  // 670.
  EXPECT_NEAR(rt->anchoredPosition.x, 30, 1e-4f);
  EXPECT_NEAR(rt->worldCenter().x, 670, 1e-3f);
  // And SetAnchoredPosition moves the Transform at once, before any layout.
  rt->SetAnchoredPosition({-40, 10});
  EXPECT_NEAR(rt->transform()->position().x, 600, 1e-3f);
  EXPECT_NEAR(rt->transform()->position().y, 370, 1e-3f);
  Frames(1);
  EXPECT_NEAR(rt->anchoredPosition.x, -40, 1e-4f);
}

TEST_F(EngineTest, SetSizeWithCurrentAnchorsKeepsStretching) {
  Canvas* canvas = MakeOverlayCanvas();
  RectTransform* rt = MakeRect("grid", canvas->transform(), {-280, 0});
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->sizeDelta = {-280, 100};
  Frames(1);
  EXPECT_NEAR(rt->rect().width, 1000, 1e-3f);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 250);
  // The anchors span 1280 horizontally, so a width of 900 is stored as sizeDelta.x = 900 - 1280 =
  // -380. Vertically they coincide, and the height is the size itself.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 900);
  EXPECT_NEAR(rt->rect().height, 250, 1e-3f);
  Frames(1);
  EXPECT_NEAR(rt->rect().width, 900, 1e-3f);
  EXPECT_NEAR(rt->rect().height, 250, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta.x, -380, 1e-3f);
}

TEST(CanvasScaler, ScaleWithScreenSizeMatchesWidthHeightOrBetween) {
  CanvasScaler s;
  EXPECT_FLOAT_EQ(s.ScaleFor(1280, 720), 1);
  s.scaleFactor = 2;
  EXPECT_FLOAT_EQ(s.ScaleFor(1280, 720), 2);
  s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  s.referenceResolution = {800, 600};
  s.matchWidthOrHeight = 0;
  // Width alone decides: 1280 / 800 = 1.6. With a match of 1 it is the height, 720 / 600 = 1.2.
  EXPECT_NEAR(s.ScaleFor(1280, 720), 1.6f, 1e-5f);
  s.matchWidthOrHeight = 1;
  EXPECT_NEAR(s.ScaleFor(1280, 720), 1.2f, 1e-5f);
  s.matchWidthOrHeight = 0.5f;
  // Halfway is the geometric mean, about 1.386, not the average 1.4.
  EXPECT_NEAR(s.ScaleFor(1280, 720), std::sqrt(1.6f * 1.2f), 1e-5f);
  // A zero reference width cannot be divided by. The result is 1, even though scaleFactor is still
  // 2.
  s.referenceResolution = {0, 600};
  EXPECT_FLOAT_EQ(s.ScaleFor(1280, 720), 1);
}

TEST_F(EngineTest, ScaledCanvasKeepsItsReferenceLayout) {
  Canvas* canvas = MakeOverlayCanvas();
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {800, 600};
  scaler->matchWidthOrHeight = 0;  // scale 1.6
  RectTransform* box = MakeRect("box", canvas->transform(), {100, 100});
  RectTransform* corner = MakeRect("corner", canvas->transform(), {50, 50});
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  Frames(1);
  EXPECT_NEAR(canvas->rectTransform()->rect().width, 800, 1e-3f);
  // 720 / 1.6 = 450, not the reference 600, because only the width is matched.
  EXPECT_NEAR(canvas->rectTransform()->rect().height, 450, 1e-3f);
  // 100 units become 160 pixels around (640, 360), and the corner's 50 units become 80.
  ExpectCorners(box, {560, 280}, {720, 440}, "box");
  ExpectCorners(corner, {1200, 640}, {1280, 720}, "corner");
}

TEST_F(EngineTest, ScreenSpaceCameraCanvasFillsTheCameraView) {
  GameObject* camGo = GameObject::Create("cam");
  camGo->transform()->SetLocalPosition({3, 1, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 5;
  Canvas* canvas = MakeOverlayCanvas();
  canvas->renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  canvas->planeDistance = 10;
  RectTransform* full = MakeRect("full", canvas->transform(), {0, 0});
  full->anchorMin = {0, 0};
  full->anchorMax = {1, 1};
  Frames(1);
  EXPECT_FALSE(canvas->isOverlay());
  // The view is centred on the camera at (3, 1) and reaches 5 up and down, so y runs from -4 to 6.
  const float halfW = 5 * 1280.0f / 720.0f;
  ExpectCorners(full, {3 - halfW, -4}, {3 + halfW, 6}, "camera canvas");
  // Camera z of -10 plus the plane distance of 10.
  EXPECT_NEAR(canvas->transform()->position().z, 0, 1e-5f);
}
