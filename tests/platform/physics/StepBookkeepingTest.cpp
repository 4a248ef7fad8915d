// What the world keeps from step to step so that a step does little when nothing changed: the body
// a collider was found to belong to, the pose a static collider was read at, a body's turn written
// straight onto its transform, and contacts counted per pair of colliders. Each must follow when
// the tree, a pose or the pieces do change.
#include <cmath>

#include "PhysicsFixture.h"

namespace {

class StepBookkeepingTest : public PhysicsTest {
 protected:
  Rigidbody2D* FallingBall(const std::string& name, Vector3 at) {
    GameObject* go = Object(name, at);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    return go->AddComponent<Rigidbody2D>();
  }
  static float Y(Component* c) { return c->transform()->position().y; }
};

TEST_F(StepBookkeepingTest, ACollidersBodyFollowsTheTree) {
  Rigidbody2D* cart = FallingBall("Cart", {0, 50, 0});
  BoxCollider2D* crate = Box("Crate", {3, 50, 0}, {0.5f, 0.5f});
  Frames(5);
  EXPECT_EQ(crate->attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(Y(crate), 50);

  // Put under the falling body's object, the crate falls with it...
  crate->transform()->SetParent(cart->transform());
  const float cartBefore = Y(cart), crateBefore = Y(crate);
  Frames(20);
  EXPECT_EQ(crate->attachedRigidbody(), cart);
  EXPECT_LT(Y(cart), cartBefore - 0.5f);
  EXPECT_NEAR(Y(crate) - crateBefore, Y(cart) - cartBefore, 1e-4f);

  // ...and taken off again it is a static collider that stays where it was left.
  crate->transform()->SetParent(nullptr);
  Frames(2);
  const float left = Y(crate);
  Frames(20);
  EXPECT_EQ(crate->attachedRigidbody(), nullptr);
  EXPECT_FLOAT_EQ(Y(crate), left);
  EXPECT_TRUE(crate->OverlapPoint({3, left}));

  // A body that appears two levels up takes it too.
  GameObject* holder = Object("Holder", {10, 50, 0});
  GameObject* arm = GameObject::Create("Arm", holder->transform());
  crate->transform()->SetParent(arm->transform());
  Frames(2);
  EXPECT_EQ(crate->attachedRigidbody(), nullptr);
  auto* rb = holder->AddComponent<Rigidbody2D>();
  const float crateThen = Y(crate);
  Frames(20);
  EXPECT_EQ(crate->attachedRigidbody(), rb);
  EXPECT_LT(Y(crate), crateThen - 0.5f);
}

TEST_F(StepBookkeepingTest, StaticCollidersFollowTheirOwnAndTheirParentsMoves) {
  // A root moved by game code, and a child of an object without a body whose parent moves.
  BoxCollider2D* post = Box("Post", {0, 0, 0}, {1, 1});
  GameObject* sign = Object("Sign", {10, 0, 0});
  BoxCollider2D* board = Box("Board", {0, 0, 0}, {1, 1});
  board->transform()->SetParent(sign->transform(), false);
  Frames(2);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    post->transform()->SetLocalPosition({0, 2.0f * i, 0});
    sign->transform()->SetLocalPosition({10, 3.0f * i, 0});
    Frames(1);
    EXPECT_TRUE(post->OverlapPoint({0, 2.0f * i}));
    EXPECT_FALSE(post->OverlapPoint({0, 2.0f * (i - 1)}));
    EXPECT_TRUE(board->OverlapPoint({10, 3.0f * i}));
    EXPECT_FALSE(board->OverlapPoint({10, 3.0f * (i - 1)}));
  }
}

TEST_F(StepBookkeepingTest, TurningForMinutesKeepsAUnitTurnTheBodysAngleAndOneShape) {
  // Spinning balls with nothing to touch: upright, mirrored (its turn is composed step by step)
  // and a child object turning with its parent's body.
  struct Case {
    const char* what;
    Vector3 scale;
  };
  const Case cases[] = {{"upright", {1, 1, 1}}, {"mirrored", {-1, 1, 1}}, {"large", {2.5f, 2.5f, 1}}};
  std::vector<Rigidbody2D*> balls;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = Object(cases[i].what, {4.0f * i, 0, 0});
    go->transform()->SetLocalScale(cases[i].scale);
    go->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    rb->SetAngularVelocity(397);
    balls.push_back(rb);
  }
  GameObject* arm = GameObject::Create("Arm", balls[0]->transform());
  arm->transform()->SetLocalPosition({1, 0, 0});
  arm->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.2f});
  Frames(1);
  const int64_t built = world().shapeBuildCount();

  Frames(15000);  // five minutes
  EXPECT_EQ(world().shapeBuildCount(), built);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(cases[i].what);
    Quaternion q = balls[i]->transform()->rotation();
    EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1, 1e-5f);
    EXPECT_NEAR(std::fabs(balls[i]->angularVelocity()), 397, 1e-2f);
  }
  // The upright ball shows the body's turn (as closely as the body's angle, by now over 100,000
  // degrees, is known in floats); its child arm sits beside it at that turn.
  float shown = balls[0]->transform()->eulerAngles().z;
  float turned = Mathf::WrapAngle(balls[0]->rotation());
  EXPECT_NEAR(std::remainder(shown - turned, 360.0f), 0, 0.02f);
  Vector3 armAt = arm->transform()->position() - balls[0]->transform()->position();
  EXPECT_NEAR(armAt.x, std::cos(turned * kDeg2Rad), 1e-3f);
  EXPECT_NEAR(armAt.y, std::sin(turned * kDeg2Rad), 1e-3f);
}

TEST_F(StepBookkeepingTest, APairTouchingThroughSeveralPiecesCollidesOnce) {
  world().SetGravity({0, -9.81f});
  // A U whose two arms a wide plank lands across: two contacts, one collision.
  GameObject* u = Object("U", {0, 0, 0});
  u->AddComponent<ContactLog>();
  auto* poly = u->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{-2, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 1}, {-1, 1}, {-1, 2}, {-2, 2}});
  ASSERT_GE(poly->shapeCount(), 2);
  BoxCollider2D* plank = Box("Plank", {0, 2.6f, 0}, {3.6f, 0.4f});
  plank->SetSharedMaterial({plank->sharedMaterial().friction, 0});
  Rigidbody2D* rb = plank->gameObject()->AddComponent<Rigidbody2D>();
  Frames(60);
  EXPECT_NEAR(Y(plank), 2.2f, 0.02f);  // resting on both arms
  EXPECT_EQ(LogOf(plank)->Count("Collision:U"), 1);
  EXPECT_EQ(LogOf(poly)->Count("Collision:Plank"), 1);

  // Lifted off and dropped again: a new collision, once more.
  plank->transform()->SetPosition({0, 4, 0});
  rb->SetVelocity({0, 0});
  Frames(5);
  EXPECT_GT(Y(plank), 2.5f);
  Frames(80);
  EXPECT_NEAR(Y(plank), 2.2f, 0.02f);
  EXPECT_EQ(LogOf(plank)->Count("Collision:U"), 2);
  EXPECT_EQ(LogOf(poly)->Count("Collision:Plank"), 2);

  // Two one-piece colliders: each new touch is a collision.
  Rigidbody2D* ball = FallingBall("Ball", {6, 3, 0});
  ball->gameObject()->AddComponent<ContactLog>();
  auto* circle = ball->GetComponent<CircleCollider2D>();
  circle->SetSharedMaterial({circle->sharedMaterial().friction, 0.8f});
  Box("Floor", {6, 0, 0}, {4, 1});
  Frames(150);
  EXPECT_GE(LogOf(ball)->Count("Collision:Floor"), 2);  // bounced and landed again
}

}  // namespace
