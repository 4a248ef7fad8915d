/*
 * Checks moving scenery and objects fitted to the view: floating, edge walls, parallax layers,
 * sprites flying into a point and a background stretched to the width. The fixture fixes the
 * screen at 1500 x 1000 and the orthographic size at 5, so the view is 15 by 10 units and its
 * edges lie at x = -7.5 and 7.5; many expected values follow from that. Components that need scene
 * data are set up on an inactive object and then woken, after which frames of 0.02 s are stepped
 * and transforms and colours read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ToolkitFixture.h"
#include "platform/base/Picture.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/motion/AdaptedBounceColliders.h"
#include "toolkit/motion/FloatingMovement.h"
#include "toolkit/motion/HorizontalBackground.h"
#include "toolkit/motion/Parallax.h"
#include "toolkit/motion/ParallaxDeep.h"

namespace {
class MotionTest : public ToolkitTest {
 protected:
  Camera* camera = nullptr;
  void SetUp() override {
    ToolkitTest::SetUp();
    // A fixed seed makes the random amplitudes and speeds the same in each run, so that a failure
    // can be repeated.
    Random::InitState(1234);
    Screen::SetSize(1500, 1000);  // aspect 1.5
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    camera = go->AddComponent<Camera>();
    camera->orthographicSize = 5;
    go->transform()->SetLocalPosition({0, 0, -10});
  }
  // Makes the object inactive, lets `fill` set the scene data, then wakes it.
  template <class T, class F>
  T* Make(const char* name, F fill, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->SetActive(false);
    T* t = go->AddComponent<T>();
    fill(*t);
    go->SetActive(true);
    return t;
  }
};

TEST_F(MotionTest, FloatingStaysWithinItsAmplitudeAndFreezesWhenDisabled) {
  auto* go = GameObject::Create("Float");
  go->transform()->SetLocalPosition({2, 3, 1});
  auto* f = go->AddComponent<FloatingMovement>();
  EXPECT_GE(f->_xAmplitude, 0.01f);
  EXPECT_LE(f->_xAmplitude, 0.05f);
  float maxX = 0, maxY = 0;
  for (int i = 0; i < 1000; ++i) {
    Frames(1);
    Vector3 d = go->transform()->localPosition - Vector3(2, 3, 1);
    maxX = std::max(maxX, std::fabs(d.x));
    maxY = std::max(maxY, std::fabs(d.y));
    ASSERT_EQ(d.z, 0);
    // The angle may pass a full turn (2 pi) by one step of 0.01 rad before it starts over, so it
    // does not grow with the running time.
    ASSERT_LE(f->_xAngle, 6.2831855f + 0.01f);
  }
  EXPECT_LE(maxX, 0.05f + 1e-6f);
  EXPECT_LE(maxY, 0.05f + 1e-6f);
  EXPECT_GT(maxX, 0.009f);  // it does move: 1000 frames at 0.01 rad is more than a full turn

  // Disabling leaves the object wherever the movement had brought it; it does not go back to (2,
  // 3, 1).
  f->Enabled = false;
  Vector3 frozen = go->transform()->localPosition;
  Frames(20);
  EXPECT_EQ(go->transform()->localPosition, frozen);

  f->Enable(true);
  EXPECT_EQ(f->_originalPosition, frozen);  // afresh from where it stands
  float maxTurn = 0;
  for (int i = 0; i < 700; ++i) {  // 14 s: sin(t * 0.5) passes its peak
    Frames(1);
    float z = go->transform()->eulerAngles().z;
    // Euler angles come back between 0 and 360, so a tilt of -15 degrees reads as 345 and is
    // folded to 15 before it is compared.
    maxTurn = std::max(maxTurn, z > 180 ? 360 - z : z);
  }
  EXPECT_LE(maxTurn, 15.001f);
  EXPECT_GT(maxTurn, 14.5f);
}

TEST_F(MotionTest, WallsAtTheViewEdgesAndUnlocking) {
  GameObject* up = GameObject::Create("Up");
  GameObject* down = GameObject::Create("Down");
  GameObject* left = GameObject::Create("Left");
  GameObject* right = GameObject::Create("Right");
  auto* walls = Make<AdaptedBounceColliders>("Walls", [&](AdaptedBounceColliders& w) {
    w._bouncingUp = up;
    w._bouncingDown = down;
    w._bouncingLeft = left;
    w._bouncingRight = right;
    w._right = 0.9f;
  });
  Frames(1);
  EXPECT_EQ(left->transform()->position(), Vector3(-7.5f, 0, -10));
  // The view starts at -7.5 and 0.9 of its 15 units is 13.5, which gives x = 6 instead of 7.5. The
  // z of -10 in the other checks is the camera's own.
  EXPECT_NEAR(right->transform()->position().x, 6, 1e-4f);  // 0.9 of the view
  EXPECT_EQ(up->transform()->position(), Vector3(0, 5, -10));
  EXPECT_EQ(down->transform()->position(), Vector3(0, -5, -10));

  // The arguments go up, down, left, right, and true takes that wall away by deactivating it.
  walls->UnlockWalls(true, false, true, true);
  EXPECT_FALSE(up->activeSelf());
  EXPECT_TRUE(down->activeSelf());
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  // A call sets all four walls anew instead of adding to the last one: walls passed as false come
  // back.
  walls->UnlockWalls(false, false, false, true);
  EXPECT_TRUE(up->activeSelf());
  EXPECT_TRUE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
}

TEST_F(MotionTest, ParallaxLayerLeavingLeftComesBackBeyondTheRightEdge) {
  auto* root = GameObject::Create("Parallax");
  Transform* layer = GameObject::Create("Layer", root->transform())->transform();
  Transform* nested = GameObject::Create("Nested", layer)->transform();
  layer->SetLocalPosition({0, 1, 3});
  // Inactive while the component is added, so that the speeds are drawn from the range set below
  // and not from the default one.
  root->SetActive(false);
  auto* p = root->AddComponent<Parallax>();
  p->_speedRanges = {-2, 2};  // both bounds made positive: every speed is 2
  root->SetActive(true);
  ASSERT_EQ(p->_childrenObject.size(), 2u);  // the whole subtree
  EXPECT_EQ(p->_childrenObject[1].get(), nested);
  EXPECT_FLOAT_EQ(p->_speed[0], 2);

  // The view is 15 wide from -7.5: 30 per cent beyond the left edge is x = -12.
  float previousX = layer->position().x;
  bool wrapped = false;
  // At 2 units a second the 12 units to the left limit take 6 s, or 300 frames; 400 is a cap that
  // keeps the loop finite if the layer never jumps.
  for (int i = 0; i < 400 && !wrapped; ++i) {
    Frames(1);
    float x = layer->position().x;
    // The layer drifts to the left, so a growing x can only be the jump to the other side.
    if (x > previousX) {
      wrapped = true;
      // A frame moves the layer by 2 x 0.02 = 0.04 units, so its last place before the jump may be
      // that far short of -12.
      EXPECT_LE(previousX, -12 + 0.05f);
      EXPECT_NEAR(x, -7.5f + 1.3f * 15, 1e-3f);  // 30 per cent beyond the right edge
      EXPECT_FLOAT_EQ(layer->position().y, 1);
      EXPECT_FLOAT_EQ(layer->position().z, 3);
    }
    previousX = x;
  }
  EXPECT_TRUE(wrapped);
}

TEST_F(MotionTest, ParallaxFadesItsLayersInAndOut) {
  auto* root = GameObject::Create("Parallax");
  auto* sprite = GameObject::Create("Layer", root->transform())->AddComponent<SpriteRenderer>();
  sprite->color = Color(0.3f, 0.3f, 0.3f, 1);
  root->SetActive(false);
  auto* p = root->AddComponent<Parallax>();
  p->_startWithFade = true;
  p->_timeFade = 0.5f;
  root->SetActive(true);
  // Waking with the fade replaces the sprite's colour by transparent white; the grey set above is
  // not kept.
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 0));
  // 30 frames are 0.6 s, past the 0.5 s of the fade.
  Frames(30);
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  p->FadeOut();
  Frames(30);
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
}

TEST_F(MotionTest, ParallaxDeepFliesEverySpriteIntoThePointAndStartsAgain) {
  auto* root = GameObject::Create("Deep");
  root->transform()->SetLocalPosition({1, 0, 0});
  auto* point = GameObject::Create("Point");
  point->transform()->SetLocalPosition({3, 2, 0});  // (2, 2, 0) in the root's space
  auto* own = root->AddComponent<SpriteRenderer>();
  auto* child = GameObject::Create("Star", root->transform())->AddComponent<SpriteRenderer>();
  child->transform()->SetLocalPosition({-2, 0, 0});
  root->SetActive(false);
  auto* deep = root->GetComponent<SpriteRenderer>()->gameObject()->AddComponent<ParallaxDeep>();
  deep->_timeRanges = {-1, 1};  // every period is 1 s
  deep->_commonPoint = point->transform();
  root->SetActive(true);
  Frames(1);
  ASSERT_EQ(deep->_childrenObject.size(), 2u);
  // The root's own sprite is taken too, ahead of those of its children.
  EXPECT_EQ(deep->_childrenObject[0].get(), own);

  Frames(25);  // halfway through the first pass (the tweens began on the first frame)
  // Halfway from (-2, 0) to (2, 2) is (0, 1). In the same time the scale has gone from 1 to 0.5 on
  // its way to 0, and the alpha from 1 to 0.75 on its way to 0.5.
  EXPECT_NEAR(child->transform()->localPosition.x, 0, 0.05f);
  EXPECT_NEAR(child->transform()->localPosition.y, 1, 0.05f);
  EXPECT_NEAR(child->transform()->localScale.x, 0.5f, 0.03f);
  EXPECT_NEAR(child->color.a, 0.75f, 0.02f);
  Frames(25);
  EXPECT_NEAR(child->transform()->localPosition.x, 2, 1e-4f);
  EXPECT_NEAR(child->transform()->localScale.y, 0, 1e-4f);
  EXPECT_NEAR(child->color.a, 0.5f, 1e-4f);
  // Within a few frames the next pass starts again from the initial state.
  EXPECT_GT(FramesUntil([&] { return child->transform()->localPosition.x < -1.8f; }, 4), 0);
  EXPECT_GT(child->color.a, 0.9f);
}

TEST_F(MotionTest, HorizontalBackgroundSpansTheVisibleWidth) {
  auto picture = std::make_shared<Picture>(200, 100);  // 2 x 1 world units
  auto* bg = Make<SpriteRenderer>("Background", [&](SpriteRenderer& s) { s.sprite = picture; });
  // A scale other than 1 shows that the component sets the scale outright: x becomes 15 / 2 = 7.5
  // whatever it was, and y and z go back to 1.
  bg->transform()->SetLocalScale({3, 3, 3});
  bg->gameObject()->AddComponent<HorizontalBackground>();
  Frames(1);
  EXPECT_NEAR(bg->transform()->localScale.x, 15.0f / 2, 1e-4f);  // 2 * 5 * 1.5 wide
  EXPECT_EQ(bg->transform()->localScale.y, 1);
  EXPECT_EQ(bg->transform()->localScale.z, 1);
  EXPECT_NEAR(bg->boundsSize().x, 15, 1e-3f);
}
}  // namespace
