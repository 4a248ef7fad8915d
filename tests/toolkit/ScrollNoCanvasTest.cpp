/*
 * Drives a scroll list with simulated pointer input in frames of 0.02 s and checks how far its
 * item container moves. The fixture builds a camera, a box to press on and an empty container,
 * which the tests fill through LoadNewItems or by hand. World heights are turned into screen
 * points for the input, and the outcome is read back from the container's height, its body's speed
 * or the ends the list has found. Drag leaves the finger down, so a test can look at the held list
 * before it calls Release.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ToolkitFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "toolkit/screen/ScrollNoCanvas.h"

namespace {
class ScrollNoCanvasTest : public ToolkitTest {
 protected:
  Camera* camera = nullptr;
  ScrollNoCanvas* scroll = nullptr;
  Transform* container = nullptr;
  std::vector<Ref<GameObject>> templates;

  void SetUp() override {
    ToolkitTest::SetUp();
    Screen::SetSize(1920, 1080);
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 3.75f;

    container = GameObject::Create("Items")->transform();
    auto* go = GameObject::Create("Scroll");
    // The box spans y from -3.5 to 3.5 and the camera shows -3.75 to 3.75, so the heights the
    // tests drag between, -3.4 to 3, lie inside both.
    go->AddComponent<BoxCollider2D>()->SetSize({4, 7});
    scroll = go->AddComponent<ScrollNoCanvas>();
    scroll->_itemContainer = container;
    for (int i = 0; i < 10; ++i) {
      GameObject* t = GameObject::CreateTemplate("Item" + std::to_string(i));
      // A scale of 0.5 differs from both 1 and the 0.8 asked for below, so a check can tell
      // whether an item kept its template's scale or was resized.
      t->transform()->SetLocalScale({0.5f, 0.5f, 1});
      templates.push_back(t);
    }
    Frames(1);
  }
  Vector2 ScreenOf(Vector2 w) { return camera->WorldToScreenPoint(Vector3(w)).xy(); }
  float Scrolled() const { return container->localPosition.y; }
  // A drag on the list from one height to another, over `frames` frames.
  void Drag(float fromY, float toY, int frames) {
    Input::FeedPointerDown(ScreenOf({0, fromY}));
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      // The float difference is multiplied by i before the division, so no integer division
      // occurs: from -2 to 0 in 10 frames the finger passes -1.8, -1.6 and so on, ending exactly
      // at 0.
      Input::FeedPointerMove(ScreenOf({0, fromY + (toY - fromY) * i / frames}));
      Frames(1);
    }
  }
  void Release(float y) {
    Input::FeedPointerUp(ScreenOf({0, y}));
    Frames(1);
  }
};

TEST_F(ScrollNoCanvasTest, ItemsHangBelowTheContainerAndTheRangeFollowsTheCount) {
  scroll->LoadNewItems(templates, -1.2f, -0.8f);
  ASSERT_EQ(container->childCount(), 10);
  for (int k = 1; k <= 10; ++k) {
    Transform* item = container->GetChild(k - 1);
    // Item k hangs k spacings down, so even the first sits at -1.2 and not at the container's
    // origin, and the tenth at -12.
    EXPECT_NEAR(item->position().y, -1.2f * k, 1e-4f);
    EXPECT_FLOAT_EQ(item->localPosition.z, -0.1f);
    EXPECT_EQ(item->localScale, Vector3(0.8f, 0.8f, 0));
  }
  EXPECT_EQ(scroll->_firstChild.get(), container->GetChild(0));
  EXPECT_EQ(scroll->_lastChild.get(), container->GetChild(9));
  EXPECT_NEAR(scroll->ScrollLimit(), 5.85f, 1e-4f);  // 12 - (3.75 + 2.4)
  Rigidbody2D* body = container->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType, RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(body->mass, 0.1f);
  EXPECT_FLOAT_EQ(body->gravityScale, 0);
  EXPECT_EQ(body->constraints, RigidbodyConstraints2D::FreezePositionX);

  // Refilling replaces the items and keeps the templates' scale when no size is given.
  std::vector<Ref<GameObject>> three(templates.begin(), templates.begin() + 3);
  scroll->_itemSize = 0;
  scroll->LoadNewItems(three);
  // A destroyed child stays in the container until the frame ends, so the new count is read one
  // frame after the refill.
  Frames(1);
  ASSERT_EQ(container->childCount(), 3);
  EXPECT_EQ(container->GetChild(0)->localScale, Vector3(0.5f, 0.5f, 1));
}

TEST_F(ScrollNoCanvasTest, DraggingFollowsTheFingerWithinZeroAndTheLimit) {
  scroll->LoadNewItems(templates);
  Frames(2);
  Drag(-2, 0, 10);  // up by 2
  // The finger rests while the list catches up: 40 frames give it 0.8 s to come within 0.05 of the
  // 2 units dragged.
  Frames(40);
  EXPECT_NEAR(Scrolled(), 2, 0.05f);
  Release(0);
  Frames(100);
  // After the release the list may coast, so just its bounds are checked and not an exact place.
  EXPECT_GE(Scrolled(), 0);
  EXPECT_LE(Scrolled(), 5.85f + 1e-4f);

  // The finger travels 6 units, more than the whole range of 5.85, so the limit is reached
  // wherever the coasting ended.
  Drag(-3, 3, 10);  // far beyond the upper limit
  Frames(60);
  EXPECT_LE(Scrolled(), 5.85f + 1e-4f);
  EXPECT_NEAR(Scrolled(), 5.85f, 0.1f);
  Release(3);
  Frames(60);

  // These 6.4 units downwards also exceed the range, so the list must come back to 0 from the
  // upper end.
  Drag(3, -3.4f, 10);  // far beyond the lower limit
  Frames(60);
  EXPECT_GE(Scrolled(), 0);
  EXPECT_NEAR(Scrolled(), 0, 0.1f);
  Release(-3.4f);
  Frames(10);
  EXPECT_FLOAT_EQ(container->localPosition.x, 0);
}

TEST_F(ScrollNoCanvasTest, AFlingCoastsAndStopsAtTheLimit) {
  scroll->LoadNewItems(templates);
  Frames(2);
  // Four units in four frames is a finger speed of 50 units per second.
  Drag(-3, 1, 4);  // fast
  Release(1);
  Rigidbody2D* body = container->GetComponent<Rigidbody2D>();
  // It coasts under its drag of 0.5: each physics step of 0.02 s keeps 1 / (1 + 0.02 * 0.5) of the
  // speed, while it is between its ends.
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    const float before = body->velocity().y;
    // The ratio below means something only while the list still moves; this also keeps the divisor
    // away from zero.
    ASSERT_GT(before, 0.1f);
    Frames(1);
    // At the limit the speed is cut by the stop and not by drag, so the five samples must be taken
    // before it. The expected ratio is 1 / 1.01, about 0.9901.
    ASSERT_LT(Scrolled(), 5.85f);
    EXPECT_NEAR(body->velocity().y / before, 1 / (1 + 0.02f * 0.5f), 1e-4f) << "step " << i;
  }
  bool moved = false;
  float highest = 0;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    highest = std::max(highest, Scrolled());
    if (body->velocity().y > 0.1f) moved = true;
    ASSERT_LE(Scrolled(), 5.85f + 1e-4f);
  }
  EXPECT_TRUE(moved);
  EXPECT_NEAR(highest, 5.85f, 1e-3f);  // the fling reached the limit and was held there
  EXPECT_NEAR(body->velocity().y, 0, 1e-4f);
}

// A turn given to the list dies down under its angular drag of 0.05.
TEST_F(ScrollNoCanvasTest, ATurnOfTheListDiesDownUnderItsAngularDrag) {
  scroll->LoadNewItems(templates);
  Frames(2);
  Rigidbody2D* body = container->GetComponent<Rigidbody2D>();
  body->SetAngularVelocity(90);
  Frames(1);
  for (int i = 0; i < 5; ++i) {
    const float before = body->angularVelocity();
    ASSERT_GT(before, 10);
    Frames(1);
    // The expected ratio is 1 / 1.001, about 0.9990. The tolerance of 1e-5 is a hundredth of that
    // loss, so a body without drag would fail.
    EXPECT_NEAR(body->angularVelocity() / before, 1 / (1 + 0.02f * 0.05f), 1e-5f) << "step " << i;
  }
}

TEST_F(ScrollNoCanvasTest, IdleWithFewerThanTwoItems) {
  std::vector<Ref<GameObject>> one(templates.begin(), templates.begin() + 1);
  scroll->LoadNewItems(one);
  Frames(2);
  // The same drag moves a list of ten items by 2; with one item the container must stay put.
  Drag(-2, 0, 5);
  Frames(20);
  EXPECT_FLOAT_EQ(Scrolled(), 0);
}

TEST_F(ScrollNoCanvasTest, FindsItsEndsAmongTheContainersLiveChildren) {
  Frames(1);
  EXPECT_FALSE(scroll->_firstChild);  // an empty container: idle
  GameObject* a = GameObject::Create("A");
  // Parented by hand without LoadNewItems, so the list has to find its ends during its own frames.
  a->transform()->SetParent(container, false);
  Frames(1);
  EXPECT_FALSE(scroll->_firstChild);  // one item is not a list yet
  GameObject* b = GameObject::Create("B");
  GameObject* c = GameObject::Create("C");
  b->transform()->SetParent(container, false);
  c->transform()->SetParent(container, false);
  Destroy(c);  // still a child until the frame ends, but no item any more
  Frames(1);
  EXPECT_EQ(scroll->_firstChild.get(), a->transform());
  EXPECT_EQ(scroll->_lastChild.get(), b->transform());
}
}  // namespace
