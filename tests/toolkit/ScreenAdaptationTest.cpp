/*
 * Checks the camera size chosen for a screen shape and what depends on it: objects anchored to the
 * view's edges and listeners told of a resize. ScreenResolution works as soon as it is added, so a
 * test sets the screen size and any listeners first, then adds it and reads the camera, the
 * positions or the notice counts. Notices are raised only while the static developmentRun flag is
 * set, and the tests share that flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ToolkitFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "toolkit/screen/PositionRelativeToDeviceBounds.h"
#include "toolkit/screen/ScreenResizeListener.h"
#include "toolkit/screen/ScreenResolution.h"

namespace {
class ScreenAdaptationTest : public ToolkitTest {
 protected:
  Camera* camera = nullptr;
  void SetUp() override {
    ToolkitTest::SetUp();
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<Camera>();
  }
  // The flag is static and would otherwise stay set for the next test, which may expect a plain
  // game run without notices.
  void TearDown() override { ScreenResolution::developmentRun = false; }
  // The screen has to be sized before the component is added. Earlier components stay in the
  // scene, and the size read is the one set by the latest.
  float SizeOnScreen(int width, int height) {
    Screen::SetSize(width, height);
    GameObject::Create("Resolution")->AddComponent<ScreenResolution>();
    return camera->orthographicSize;
  }
};

TEST_F(ScreenAdaptationTest, OrthographicSizeForEachAspect) {
  struct Case {
    int width, height;
    float size;
  };
  // The largest bound decides. The design width asks for 6.66 / aspect: 4.1625 at 16:10 and 4.44
  // at 3:2. At 4:3 it would give 4.995, so the play area's 5.0270 wins; at 16:9 it gives 3.746, so
  // the design height's 3.75 holds.
  const Case cases[] = {
      {1920, 1080, 3.75f},   // 16:9
      {2160, 1080, 3.75f},   // 18:9: extra width at the sides
      {2560, 1080, 3.75f},   // 21:9
      {1920, 1200, 4.1625f}, // 16:10: the design width
      {1500, 1000, 4.44f},   // 3:2
      {1024, 768, 5.0270f},  // 4:3: the play area with its margin, 6.2 / (4/3 - 0.1)
      {1000, 1000, 6.8889f}, // 6.2 / 0.9
      {720, 1280, 12.2469f}, // 9:16 portrait: 6.2 / (0.9 x 9/16)
      {900, 2100, 16.0741f}, // 9:21 portrait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(SizeOnScreen(c.width, c.height), c.size, 1e-4f);
  }
}

// Whatever the shape, the play area lies inside the view with 5 % of the short side to spare, and
// the design height is always seen; a scene's own design and play area are used.
TEST_F(ScreenAdaptationTest, ThePlayAreaKeepsItsMarginAtEveryShape) {
  struct Shape {
    int width, height;
  };
  const Shape shapes[] = {{2560, 1080}, {1920, 1080}, {1024, 768}, {800, 480}, {1080, 1080}, {720, 1280}, {900, 2100}};
  const Vector2 areas[] = {ScreenResolution::kPlayArea, {7.1f, 4.5f}};
  for (Vector2 area : areas)
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " area " + std::to_string(area.x));
      const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
      // The 5 is the least size allowed, whatever the shape; wide screens end up there unless the
      // play area needs more.
      const float size = ScreenResolution::OrthographicSizeFor(aspect, 5, 0, area);
      // The view is 2 x size units high. At 1024 x 768 with a half-width of 6.2 the size is
      // 5.0270, so a unit is about 76.4 pixels, and the 0.503 units left at the side make 38.4
      // pixels: 5 % of 768.
      const float pixelsPerUnit = static_cast<float>(shape.height) / (2 * size);
      const float margin = 0.05f * static_cast<float>(std::min(shape.width, shape.height));
      EXPECT_GE((size * aspect - area.x) * pixelsPerUnit, margin - 0.01f);
      EXPECT_GE((size - area.y) * pixelsPerUnit, margin - 0.01f);
      EXPECT_GE(size, 5.0f);
      // And not larger than it needs: one of the three bounds holds exactly.
      const bool tight = std::abs(size - 5) < 1e-4f || std::abs((size * aspect - area.x) * pixelsPerUnit - margin) < 0.05f ||
                         std::abs((size - area.y) * pixelsPerUnit - margin) < 0.05f;
      EXPECT_TRUE(tight);
    }
}

TEST_F(ScreenAdaptationTest, PositionRelativeToACornerOfTheView) {
  Screen::SetSize(1920, 1080);
  camera->orthographicSize = 3.75f;
  camera->transform()->SetLocalPosition({100, 100, -10});  // the offsets are from the origin
  auto* go = GameObject::Create("Corner");
  go->SetActive(false);
  auto* p = go->AddComponent<PositionRelativeToDeviceBounds>();
  p->_anchorX = PositionRelativeToDeviceBounds::AnchorX::Right;
  p->_anchorY = PositionRelativeToDeviceBounds::AnchorY::Top;
  p->_position = {-1, -1, 0};
  go->SetActive(true);  // created with its scene data
  Vector3 at = go->transform()->position();
  // Half the view is 3.75 x 16 / 9 = 6.6667 wide and 3.75 high; the offset of -1 from the right
  // and top edges gives 5.6667 and 2.75.
  EXPECT_NEAR(at.x, 5.6667f, 1e-4f);
  EXPECT_NEAR(at.y, 2.75f, 1e-4f);
  EXPECT_NEAR(at.z, 0, 1e-6f);

  p->_anchorX = PositionRelativeToDeviceBounds::AnchorX::Left;
  p->_anchorY = PositionRelativeToDeviceBounds::AnchorY::Bottom;
  p->_position = {0, 0, 2};
  // Places the object again from the changed anchors and offset, this time right on the left and
  // bottom edges.
  p->Reset();
  at = go->transform()->position();
  EXPECT_NEAR(at.x, -6.6667f, 1e-4f);
  EXPECT_NEAR(at.y, -3.75f, 1e-4f);
  EXPECT_NEAR(at.z, 2, 1e-6f);
}

TEST_F(ScreenAdaptationTest, ResizeNoticeOnlyInDevelopmentRunsAndOnlyToEnabledListeners) {
  Screen::SetSize(1920, 1080);
  auto* listenerObject = GameObject::Create("Listener");
  auto* listener = listenerObject->AddComponent<ScreenResizeListener>();
  int notices = 0;
  listener->OnResizeScreen.Add([&] { ++notices; });
  auto* placed = GameObject::Create("Placed")->AddComponent<PositionRelativeToDeviceBounds>();
  // Set after the component has woken, so the new anchor shows when the object is next placed,
  // which the resize notice below brings about.
  placed->_anchorX = PositionRelativeToDeviceBounds::AnchorX::Right;

  GameObject::Create("Resolution")->AddComponent<ScreenResolution>();
  EXPECT_EQ(notices, 0);  // a game run never raises it

  Screen::SetSize(1024, 768);
  ScreenResolution::developmentRun = true;
  auto* second = GameObject::Create("Resolution2")->AddComponent<ScreenResolution>();
  EXPECT_EQ(notices, 1);
  // The camera size for 4:3 times the aspect: 5.0270 x 1.3333 = 6.7027, the right edge of the
  // view.
  EXPECT_NEAR(placed->transform()->position().x, 6.2f / (1024.0f / 768 - 0.1f) * 1024 / 768, 1e-4f);  // placed again

  listener->SetEnabled(false);
  second->Resize();
  EXPECT_EQ(notices, 1);
  // Enabled again before it is destroyed, so that the silence afterwards is due to the destruction
  // and not to the earlier disabling.
  listener->SetEnabled(true);
  Destroy(listenerObject);
  Frames(1);
  second->Resize();  // a destroyed listener is never called
  EXPECT_EQ(notices, 1);
}

TEST_F(ScreenAdaptationTest, AListenerDisabledDuringANoticeIsNotCalled) {
  Screen::SetSize(1024, 768);
  ScreenResolution::developmentRun = true;
  auto* first = GameObject::Create("First")->AddComponent<ScreenResizeListener>();
  auto* second = GameObject::Create("Second")->AddComponent<ScreenResizeListener>();
  int firstNotices = 0, secondNotices = 0;
  // The first listener's handler switches off the second in the middle of the notice. The notice
  // therefore has to check each listener when its turn comes; a list copied beforehand would still
  // call the second. The test relies on listeners being called in the order they were created.
  first->OnResizeScreen.Add([&] {
    ++firstNotices;
    second->SetEnabled(false);
  });
  second->OnResizeScreen.Add([&] { ++secondNotices; });
  GameObject::Create("Resolution")->AddComponent<ScreenResolution>();
  EXPECT_EQ(firstNotices, 1);
  EXPECT_EQ(secondNotices, 0);  // unsubscribed before its turn came
}
}  // namespace
