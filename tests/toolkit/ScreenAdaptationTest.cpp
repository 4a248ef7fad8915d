/*
 * Checks how the camera size, anchored objects and resize listeners react to the shape of the
 * screen. A ScreenResolution sets the camera's orthographic size as soon as it is added, and in a
 * development run it also raises a notice that reaches ScreenResizeListener handlers and makes
 * anchored objects place themselves again. The screen size must therefore be set before the
 * component is created. The development switch is static and shared by the tests.
 */
#include <gtest/gtest.h>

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
  // The switch outlives a test, so leaving it on would make later tests raise notices they do not
  // expect.
  void TearDown() override { ScreenResolution::developmentRun = false; }
  float SizeOnScreen(int width, int height) {
    Screen::SetSize(width, height);
    // The size is applied while the component is being added, so it can be read back without
    // running a frame.
    GameObject::Create("Resolution")->AddComponent<ScreenResolution>();
    return camera->orthographicSize;
  }
};

TEST_F(ScreenAdaptationTest, OrthographicSizeForEachAspect) {
  struct Case {
    int width, height;
    float size;
  };
  // The expected sizes fit 6.66 / aspect held between 3.75 and 4.8. For 3:2 this is 6.66 / 1.5 =
  // 4.44, while a square screen would give 6.66 and is held at 4.8.
  const Case cases[] = {
      {1920, 1080, 3.75f},   // 16:9
      {2160, 1080, 3.75f},   // 18:9: extra width at the sides
      {1920, 1200, 4.1625f}, // 16:10
      {1500, 1000, 4.44f},   // 3:2
      {1024, 768, 4.8f},     // 4:3: capped, not 4.995
      {1000, 1000, 4.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_NEAR(SizeOnScreen(c.width, c.height), c.size, 1e-4f);
  }
}

TEST_F(ScreenAdaptationTest, PositionRelativeToACornerOfTheView) {
  Screen::SetSize(1920, 1080);
  camera->orthographicSize = 3.75f;
  camera->transform()->localPosition = {100, 100, -10};  // the offsets are from the origin
  auto* go = GameObject::Create("Corner");
  go->SetActive(false);
  auto* p = go->AddComponent<PositionRelativeToDeviceBounds>();
  p->_anchorX = PositionRelativeToDeviceBounds::AnchorX::Right;
  p->_anchorY = PositionRelativeToDeviceBounds::AnchorY::Top;
  p->_position = {-1, -1, 0};
  go->SetActive(true);  // created with its scene data
  Vector3 at = go->transform()->position();
  // Half the view's width is 3.75 * 1920 / 1080 = 6.6667, and the offset of -1 gives 5.6667. The
  // camera's own position of 100 plays no part.
  EXPECT_NEAR(at.x, 5.6667f, 1e-4f);
  EXPECT_NEAR(at.y, 2.75f, 1e-4f);
  EXPECT_NEAR(at.z, 0, 1e-6f);

  p->_anchorX = PositionRelativeToDeviceBounds::AnchorX::Left;
  p->_anchorY = PositionRelativeToDeviceBounds::AnchorY::Bottom;
  p->_position = {0, 0, 2};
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
  // The anchor is changed after the object was first placed, so reaching the right edge later
  // proves that the notice placed it again.
  placed->_anchorX = PositionRelativeToDeviceBounds::AnchorX::Right;

  GameObject::Create("Resolution")->AddComponent<ScreenResolution>();
  EXPECT_EQ(notices, 0);  // a game run never raises it

  Screen::SetSize(1024, 768);
  ScreenResolution::developmentRun = true;
  auto* second = GameObject::Create("Resolution2")->AddComponent<ScreenResolution>();
  EXPECT_EQ(notices, 1);
  EXPECT_NEAR(placed->transform()->position().x, 4.8f * 1024 / 768, 1e-4f);  // placed again

  listener->SetEnabled(false);
  second->Resize();
  EXPECT_EQ(notices, 1);
  // Enabled again first, so that the silence below is due to the destruction and not to the
  // disabled state.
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
  first->OnResizeScreen.Add([&] {
    ++firstNotices;
    // Changes the set of listeners while the notice is being passed on, so the sender has to cope
    // with a listener dropping out midway.
    second->SetEnabled(false);
  });
  second->OnResizeScreen.Add([&] { ++secondNotices; });
  GameObject::Create("Resolution")->AddComponent<ScreenResolution>();
  EXPECT_EQ(firstNotices, 1);
  EXPECT_EQ(secondNotices, 0);  // unsubscribed before its turn came
}
}  // namespace
