// Trails record their object's path, age it away and draw a ribbon that narrows and fades.

#include <gtest/gtest.h>

#include "RenderTestHelpers.h"
#include "platform/core/EngineFixture.h"
#include "platform/render/Frame.h"
#include "platform/render/TrailRenderer.h"

class TrailTest : public EngineTest {
 protected:
  Camera* cam = MakeCamera();
  GameObject* ball = GameObject::Create("ball");
  TrailRenderer* trail = ball->AddComponent<TrailRenderer>();

  void SetUp() override {
    trail->time = 0.45f;
    trail->minVertexDistance = 0.05f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0;
    trail->startColor = {1, 0, 0, 1};
    trail->endColor = {1, 0, 0, 0};
  }
  // Moves the ball 0.1 to the right before each frame of 0.1 s.
  void MoveFrames(int n) {
    for (int i = 0; i < n; ++i) {
      ball->transform()->SetLocalPosition(ball->transform()->localPosition + Vector3{0.1f, 0, 0});
      engine.Step(0.1f);
    }
  }
  std::vector<DrawQuad> Quads() {
    DrawList list;
    BuildFrame(*cam, list);
    std::vector<DrawQuad> out;
    for (auto& r : list.drawOrder()) out.push_back(list.quads()[r.index].quad);
    return out;
  }
};

TEST_F(TrailTest, RecordsPositionsAndAgesThemAway) {
  MoveFrames(3);
  ASSERT_EQ(trail->positionCount(), 3);
  EXPECT_NEAR(trail->points()[0].position.x, 0.1f, 1e-5f);
  EXPECT_NEAR(trail->points()[2].position.x, 0.3f, 1e-5f);
  MoveFrames(7);
  // Points live 0.45 s: those of the last five frames remain.
  ASSERT_EQ(trail->positionCount(), 5);
  EXPECT_NEAR(trail->points().front().position.x, 0.6f, 1e-4f);
  EXPECT_NEAR(trail->points().back().position.x, 1.0f, 1e-4f);
}

TEST_F(TrailTest, StandingStillLaysNoNewPoints) {
  MoveFrames(2);
  Frames(2, 0.1f);
  EXPECT_EQ(trail->positionCount(), 2);
  Frames(4, 0.1f);
  // The old ones have aged away; only a point where the ball rests is laid again.
  EXPECT_EQ(trail->positionCount(), 1);
}

TEST_F(TrailTest, RibbonNarrowsAndFadesTowardsTheTail) {
  MoveFrames(5);
  auto quads = Quads();
  // Five points: four segments (the newest point is where the ball is).
  ASSERT_EQ(quads.size(), 4u);
  const DrawQuad& newest = quads.back();
  const DrawQuad& oldest = quads.front();
  float headWidth = Vector2::Distance(newest.corners[1], newest.corners[2]);
  float tailWidth = Vector2::Distance(oldest.corners[0], oldest.corners[3]);
  EXPECT_NEAR(headWidth, 0.4f, 1e-4f);
  // The oldest point is 0.4 s old of 0.45: 1/9 of the start width left.
  EXPECT_NEAR(tailWidth, 0.4f / 9, 1e-3f);
  EXPECT_GT(newest.tint.a, oldest.tint.a);
  EXPECT_EQ(newest.picture, nullptr);
  // Horizontal motion: the ribbon spans the path.
  EXPECT_NEAR(oldest.corners[0].x, 0.1f, 1e-4f);
  EXPECT_NEAR(newest.corners[1].x, 0.5f, 1e-4f);
}

TEST_F(TrailTest, EmittingOffStopsRecordingButKeepsDrawingUntilAged) {
  MoveFrames(3);
  trail->emitting = false;
  MoveFrames(2);
  EXPECT_EQ(trail->positionCount(), 3);
  EXPECT_EQ(Quads().size(), 2u);  // no segment reaches out to the ball any more
  MoveFrames(3);
  EXPECT_EQ(trail->positionCount(), 0);
  EXPECT_TRUE(Quads().empty());
}

TEST_F(TrailTest, DisablingHidesAndForgetsClearEmpties) {
  MoveFrames(3);
  trail->SetEnabled(false);
  EXPECT_TRUE(Quads().empty());
  EXPECT_EQ(trail->positionCount(), 0);
  MoveFrames(2);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetEnabled(true);
  MoveFrames(2);
  // Starts afresh where the ball is, no segment back to where it was switched off.
  ASSERT_EQ(trail->positionCount(), 2);
  EXPECT_NEAR(trail->points().front().position.x, 0.6f, 1e-4f);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, TrailWithoutLifetimeDrawsNothing) {
  trail->time = 0;
  MoveFrames(3);
  EXPECT_TRUE(Quads().empty());
}
