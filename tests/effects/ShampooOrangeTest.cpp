// The orange show: the balls poured one a pause, and each ball's pop, touch and sound.

#include "effects/ShampooShowFixture.h"

namespace {
using namespace ShampooShowTests;

TEST_F(ShampooShowsTest, OrangePoursABallEveryPauseAndAFrameAndStopsAtThirtyOne) {
  ShampooAnimationOrange data;
  data._ballParent = Part("Balls")->transform();
  GameObject* ball = GameObject::CreateTemplate("Ball");
  auto* sprite = ball->AddComponent<SpriteRenderer>();
  sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* body = ball->AddComponent<Rigidbody2D>();
  // Without gravity only the launch moves the ball, which keeps it close to its pouring height for
  // the check a frame later.
  body->gravityScale = 0;
  Bouncing b;
  b._rb2D = body;
  b._sr = sprite;
  b._collider = ball->AddComponent<CircleCollider2D>();
  b._creationSFX = TestClip("pop", 0.2f);
  data._ballPrefab = ball->AddComponent<Bouncing>(b);
  // Equal values fix the pause at 0.1 s, and the exact frame counts below rely on that.
  data._waitingTime = {0.1f, 0.1f};
  auto* orange = Play(data);
  ASSERT_TRUE(orange);
  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::ORANGE);
  Rub(1);
  ASSERT_EQ(orange->_balls.size(), 1u);
  const Vector3 at = orange->_balls[0]->transform()->position();
  // The slack covers the frame the ball has already flown: at up to 3 units a second and 50 frames
  // a second that is 0.06.
  EXPECT_GE(at.x, -1 - 0.1f);
  EXPECT_LE(at.x, 2.25f + 0.1f);
  EXPECT_NEAR(at.y, -1.2f, 0.1f);  // a frame after its pop
  EXPECT_EQ(orange->_balls[0]->transform()->parent(), orange->_ballParent.get());
  // 0.1 s and a frame to the next ball, which the next physics step starts.
  Rub(6);
  EXPECT_EQ(orange->_balls.size(), 1u);
  Rub(1);
  EXPECT_EQ(orange->_balls.size(), 2u);
  // Seven frames a ball: 28 more on top of the 2 make 30.
  Rub(7 * 28);
  EXPECT_EQ(orange->_balls.size(), 30u);
  Rub(7);
  EXPECT_EQ(orange->_balls.size(), 31u);
  Rub(200);
  // 200 frames would have room for 28 more balls, so an unchanged count shows the limit and not a
  // long pause.
  EXPECT_EQ(orange->_balls.size(), 31u);
  EXPECT_EQ(orange->_ballParent->childCount(), 31);
}

TEST_F(ShampooShowsTest, ABallPopsRightOrLeftIsTouchableAfterSevenTenthsAndSoundsOncePerHalfSecond) {
  // n below 51 goes right, from 51 left.
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 0), Vector2(2, 1.5f));
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 50), Vector2(2, 1.5f));
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 51), Vector2(-2, 1.5f));
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 99), Vector2(-2, 1.5f));

  GameObject* go = GameObject::Create("Ball");
  go->transform()->SetLocalPosition({0, 0, 3});
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* body = go->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  Bouncing b;
  b._rb2D = body;
  b._sr = sprite;
  b._collider = go->AddComponent<CircleCollider2D>();
  b._bounceSFX = TestClip("boing", 0.3f);
  auto* ball = go->AddComponent<Bouncing>(b);
  Run(1);
  // The ball was placed at z 3 and moves itself to -1.
  EXPECT_FLOAT_EQ(go->transform()->position().z, -1);
  const Vector2 v = body->velocity();
  EXPECT_GE(std::abs(v.x), 1.5f - 1e-3f);
  EXPECT_LE(std::abs(v.x), 3 + 1e-3f);
  EXPECT_GE(v.y, 1.5f - 1e-3f);
  EXPECT_FALSE(ball->_collider->enabled());
  // 34 frames so far, one short of 0.7 s; the collider and the mask have to change together just
  // after.
  Run(33);
  EXPECT_FALSE(ball->_collider->enabled());
  EXPECT_EQ(sprite->maskInteraction, MaskInteraction::VisibleInsideMask);
  Run(2);
  EXPECT_TRUE(ball->_collider->enabled());
  EXPECT_EQ(sprite->maskInteraction, MaskInteraction::None);
  // Two hard bounces within half a second: one sound.
  FakeApp app;
  // Installed only now, so the call list holds nothing from the launch.
  app.Install();
  Collision2D hard;
  // The figures are squared lengths: 2 x 2 + 1.5 x 1.5 = 6.25 here, and 2 x 2 + 1 x 1 = 5 for the
  // soft one.
  hard.relativeVelocity = {2, 1.5f};  // 6.25
  Collision2D soft;
  soft.relativeVelocity = {2, 1};  // 5: not above
  ball->OnCollisionEnter2D(soft);
  EXPECT_FALSE(ball->_sound);
  EXPECT_TRUE(app.calls.empty());
  ball->OnCollisionEnter2D(hard);
  EXPECT_TRUE(ball->_sound);
  Run(1);
  ball->OnCollisionEnter2D(hard);
  EXPECT_EQ(app.calls, std::vector<std::string>{"PlaySound boing random"});
  // With the frame already run this makes 24, and the next is the 25th, 0.5 s after the first hard
  // bounce. The second bounce did not extend the time.
  Run(23);
  EXPECT_TRUE(ball->_sound);
  Run(1);
  EXPECT_FALSE(ball->_sound);
  ball->OnCollisionEnter2D(hard);
  EXPECT_EQ(app.calls.size(), 2u);
  // A touch kicks it up.
  body->SetVelocity({0, 0});
  ball->OnPointerDown();
  Run(1);
  // The velocity was zeroed before the touch, so all of this upward speed comes from the kick.
  EXPECT_GT(body->velocity().y, 1);
  EXPECT_EQ(app.calls.size(), 3u);  // the touch sounds whatever the bounces did
}

}  // namespace
