// The lemon pair of the yellow shows: rolling in to its spot, swaying, rolling out, and crossing.

#include "effects/Lemon.h"

#include <gtest/gtest.h>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "toolkit/ToolkitFixture.h"

namespace {
// Gives the lemon pair a live Behaviour to run on: Lemon is a plain member here, and its routines
// are started through this component's StartRoutine.
class LemonShow : public Behaviour {
  COMPONENT(LemonShow)
 public:
  Lemon lemon;
};

class LemonTest : public ToolkitTest {
 protected:
  LemonShow* show = nullptr;
  void SetUp() override {
    ToolkitTest::SetUp();
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;
    show = GameObject::Create("Show")->AddComponent<LemonShow>();
    Transform* fruit = GameObject::Create("Lemon")->transform();
    Transform* shadow = GameObject::Create("Shadow")->transform();
    fruit->SetLocalPosition({1, -2, 0});
    shadow->SetLocalPosition({1, -3, 0});
    show->lemon._lemon = fruit;
    show->lemon._shadow = shadow;
    // With frames of 0.02 s, 0.5 s is exactly 25 frames, which is why the tests check at 24 and
    // then 25.
    show->lemon._time = 0.5f;
    Frames(1);
  }
  Vector2 LemonAt() const { return show->lemon._lemon->position().xy(); }
  // World x for a fraction of the view's width; values outside 0 to 1 lie off screen, so 1.5 is
  // half a width past the right edge.
  float ViewX(float u) const { return Camera::main()->ViewportToWorldPoint({u, 0, 0}).x; }
};

TEST_F(LemonTest, ThePairRollsInSwaysAndRollsBackOut) {
  for (bool fromRight : {true, false}) {
    SCOPED_TRACE(fromRight);
    Lemon& l = show->lemon;
    l._fromRight = fromRight;
    // The pair's place at the call is the spot it rolls to, so the second pass must undo the first
    // one's roll out.
    l._lemon->SetLocalPosition({1, -2, 0});
    l._shadow->SetLocalPosition({1, -3, 0});
    l.StartToSpecificPosition();
    const float side = ViewX(fromRight ? 1.5f : -0.3f);
    EXPECT_FLOAT_EQ(LemonAt().x, side);
    EXPECT_FLOAT_EQ(l._shadow->position().x, side);
    Frames(24);  // 0.48 s: still on its way
    // Position and turn are summed so that the check holds while either one is still unfinished.
    EXPECT_GT(std::abs(LemonAt().x - 1) + std::abs(l._lemon->localEulerAngles().z), 1e-3f);
    Frames(1);  // 0.5 s: at its spot, a whole turn done
    EXPECT_NEAR(LemonAt().x, 1, 1e-4);
    EXPECT_NEAR(LemonAt().y, -2, 1e-4);
    EXPECT_NEAR(l._shadow->position().x, 1, 1e-4);

    show->StartRoutine(l.IdleLemon());
    Frames(25);  // waits _time first
    EXPECT_NEAR(LemonAt().x, 1, 1e-4);
    float furthest = 0;
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      furthest = std::max(furthest, std::abs(LemonAt().x - 1));
      EXPECT_NEAR(l._shadow->position().x - 1, LemonAt().x - 1, 1e-4);  // the shadow sways with it
    }
    // Over the 3 s watched, the sway must really move the pair, yet stay within 0.4 of its spot.
    EXPECT_GT(furthest, 0.15f);
    EXPECT_LE(furthest, 0.4f + 1e-4f);

    // Called while the idle routine is still running; a surviving sway would pull the pair off the
    // side during the 60 further frames.
    l.LeaveLemon();
    Frames(25);
    EXPECT_NEAR(LemonAt().x, side, 1e-3);
    EXPECT_NEAR(LemonAt().y, -2, 1e-4);
    Frames(60);  // the sway is over for good
    EXPECT_NEAR(LemonAt().x, side, 1e-3);
  }
}

TEST_F(LemonTest, CrossingTheScreenFlipsTheSideAndStopSendsThePairAway) {
  Lemon& l = show->lemon;
  l._fromRight = true;
  RoutineHandle crossing = show->StartRoutine(l.StartToEndScreen());
  EXPECT_FLOAT_EQ(LemonAt().x, ViewX(1.5f));
  // The side flips as soon as the routine starts, before a frame has passed.
  EXPECT_FALSE(l._fromRight);
  EXPECT_LE(l._initPos[0].x, ViewX(-0.3f) + 1e-4f);
  EXPECT_GE(l._initPos[0].x, ViewX(-0.5f) - 1e-4f);
  Frames(24);
  EXPECT_FALSE(crossing.done());
  Frames(1);
  EXPECT_TRUE(crossing.done());
  l.Stop();
  Frames(50);
  EXPECT_NEAR(LemonAt().x, ViewX(1.5f), 1e-3);  // now set to come from the left: away to the right
}
}  // namespace
