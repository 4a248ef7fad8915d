// Bodies: falling and landing with collision reports, forces and impulses, settings, constraints,
// and how transforms and bodies follow each other.
#include <cmath>

#include "PhysicsFixture.h"

namespace {

class BodyTest : public PhysicsTest {
 protected:
  // A dynamic circle of radius 0.5 named and tagged "Ball".
  Rigidbody2D* Ball(Vector3 position) {
    GameObject* go = Object("Ball", position);
    go->tag = "Ball";
    go->AddComponent<ContactLog>();
    go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    return go->AddComponent<Rigidbody2D>();
  }
  // A static box 10 wide whose top is at y = 0.5.
  BoxCollider2D* Ground() {
    BoxCollider2D* g = Box("Ground", {0, 0, 0}, {10, 1});
    g->gameObject()->tag = "Floor";
    return g;
  }
};

TEST_F(BodyTest, DefaultsAndGravity) {
  EXPECT_EQ(world().gravity(), Vector2(0, -9.81f));
  Rigidbody2D rb;
  EXPECT_EQ(rb.bodyType, RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(rb.mass, 1);
  EXPECT_FLOAT_EQ(rb.gravityScale, 1);
  EXPECT_TRUE(rb.simulated);
}

TEST_F(BodyTest, ABallFallsOntoAStaticBoxAndReportsTheCollisionOnBothSides) {
  BoxCollider2D* ground = Ground();
  Rigidbody2D* ball = Ball({0, 5, 0});  // its bottom 4 units above the box
  const float expectedSpeed = std::sqrt(2 * 9.81f * 4.0f);

  for (int i = 0; i < 200 && LogOf(ground)->events.empty(); ++i) engine.Step(0.02f);
  ASSERT_EQ(LogOf(ground)->events, std::vector<std::string>{"Collision:Ball"});
  ASSERT_EQ(LogOf(ball)->events, std::vector<std::string>{"Collision:Ground"});

  const Collision2D& onGround = LogOf(ground)->collisions[0];
  EXPECT_EQ(onGround.collider, ball->GetComponent<CircleCollider2D>());
  EXPECT_EQ(onGround.otherCollider, ground);
  EXPECT_EQ(onGround.gameObject()->name, "Ball");
  EXPECT_TRUE(onGround.collider->CompareTag("Ball"));
  EXPECT_EQ(onGround.rigidbody, ball);
  EXPECT_EQ(onGround.otherRigidbody, nullptr);
  // The ball's velocity relative to the ground: straight down at the speed of a 4 m fall.
  EXPECT_NEAR(onGround.relativeVelocity.magnitude(), expectedSpeed, expectedSpeed * 0.06f);
  EXPECT_LT(onGround.relativeVelocity.y, 0);
  EXPECT_NEAR(onGround.relativeVelocity.x, 0, 1e-3f);

  const Collision2D& onBall = LogOf(ball)->collisions[0];
  EXPECT_EQ(onBall.collider, ground);
  EXPECT_EQ(onBall.gameObject()->tag, "Floor");
  EXPECT_GT(onBall.relativeVelocity.y, 0);
  ASSERT_GE(onBall.contactCount(), 1);
  EXPECT_NEAR(onBall.contacts[0].normal.y, 1, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(onBall.contacts[0].point.y, 0.5f, 0.05f);
  EXPECT_NEAR(onBall.contacts[0].point.x, 0, 0.05f);

  // Resting on the box: no more collision reports, and the transform shows it resting there.
  Frames(150);
  EXPECT_EQ(LogOf(ground)->events.size(), 1u);
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(ball->velocity().magnitude(), 0, 0.05f);
}

TEST_F(BodyTest, ResizingWhileTouchingIsNoNewCollision) {
  BoxCollider2D* ground = Ground();
  Rigidbody2D* ball = Ball({0, 2, 0});
  Frames(100);
  ASSERT_EQ(LogOf(ground)->Count("Collision:Ball"), 1);
  // The ground breathes and the ball grows in while they touch.
  for (int i = 0; i < 50; ++i) {
    ground->SetSize({10 + 0.1f * (i % 5), ground->size().y});
    ball->transform()->SetLocalScale(Vector3::one() * (1 + 0.01f * i));
    engine.Step(0.02f);
  }
  EXPECT_EQ(LogOf(ground)->Count("Collision:Ball"), 1);
  EXPECT_EQ(LogOf(ball)->Count("Collision:Ground"), 1);

  // Lifted off and dropped again, it is a new collision.
  ball->transform()->SetPosition({0, 4, 0});
  Frames(100);
  EXPECT_EQ(LogOf(ground)->Count("Collision:Ball"), 2);
}

TEST_F(BodyTest, GravityScaleAndWorldGravity) {
  struct Case {
    float gravityScale;
    float expectedDrop;  // after 1 s, from the step-by-step integration of 9.81 m/s²
  };
  const Case cases[] = {{0, 0}, {1, 9.81f * 0.5f}, {2, 9.81f}, {-1, -9.81f * 0.5f}};
  std::vector<Rigidbody2D*> balls;
  float x = 0;
  for (const Case& c : cases) {
    balls.push_back(Ball({x, 0, 0}));
    balls.back()->gravityScale = c.gravityScale;
    x += 5;
  }
  Frames(50);
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(cases[i].gravityScale);
    // The semi-implicit integration of 50 steps falls a little more than the exact half g t².
    EXPECT_NEAR(-balls[i]->transform()->position().y, cases[i].expectedDrop, std::fabs(cases[i].expectedDrop) * 0.03f + 1e-4f);
    EXPECT_NEAR(balls[i]->velocity().y, -9.81f * cases[i].gravityScale, 1e-3f);
  }
  world().SetGravity({3, 0});
  Vector2 v0 = balls[1]->velocity();
  Frames(50);
  EXPECT_NEAR(balls[1]->velocity().x - v0.x, 3, 1e-3f);
  EXPECT_NEAR(balls[1]->velocity().y - v0.y, 0, 1e-3f);
}

TEST_F(BodyTest, ImpulsesAndForcesChangeVelocityByTheBodysMassAloneWhateverItsSize) {
  world().SetGravity({0, 0});
  Rigidbody2D* small = Ball({0, 0, 0});
  Rigidbody2D* big = Ball({10, 0, 0});
  big->GetComponent<CircleCollider2D>()->SetRadius(3);
  for (Rigidbody2D* rb : {small, big}) {
    rb->mass = 2;
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse acts at once.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
  }
  Frames(50);
  EXPECT_NEAR(small->transform()->position().x, 2, 1e-3f);
  EXPECT_NEAR(big->transform()->position().x, 12, 1e-3f);

  // A force acts over one step: 10 N on 2 kg for 0.02 s.
  small->SetVelocity({0, 0});
  small->AddForce({0, 10});
  EXPECT_NEAR(small->velocity().y, 0, 1e-6f);
  engine.Step(0.02f);
  EXPECT_NEAR(small->velocity().y, 0.1f, 1e-4f);
  engine.Step(0.02f);
  EXPECT_NEAR(small->velocity().y, 0.1f, 1e-4f);  // and is used up
}

TEST_F(BodyTest, OnlyDynamicBodiesRespondToForces) {
  world().SetGravity({0, 0});
  Rigidbody2D* kinematic = Ball({0, 0, 0});
  kinematic->bodyType = RigidbodyType2D::Kinematic;
  kinematic->AddForce({5, 0}, ForceMode2D::Impulse);
  kinematic->AddTorque(5, ForceMode2D::Impulse);
  EXPECT_EQ(kinematic->velocity(), Vector2(0, 0));
  EXPECT_EQ(kinematic->angularVelocity(), 0);
  // Made dynamic, the same call now moves it (the change of type is read before the push).
  kinematic->SetIsKinematic(false);
  kinematic->AddForce({5, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(kinematic->velocity().x, 5, 1e-5f);
}

TEST_F(BodyTest, TorqueTurnsTheBodyAndItsTransformUnlessRotationIsFrozen) {
  world().SetGravity({0, 0});
  Rigidbody2D* spinning = Ball({0, 0, 0});
  Rigidbody2D* frozen = Ball({5, 0, 0});
  frozen->constraints = RigidbodyConstraints2D::FreezeRotation;
  for (Rigidbody2D* rb : {spinning, frozen}) {
    rb->angularDrag = 0;
    rb->AddTorque(0.5f, ForceMode2D::Impulse);
  }
  EXPECT_GT(spinning->angularVelocity(), 0);
  float degreesPerSecond = spinning->angularVelocity();
  Frames(10);  // 0.2 s
  EXPECT_NEAR(spinning->rotation(), degreesPerSecond * 0.2f, 0.5f);
  EXPECT_NEAR(spinning->transform()->eulerAngles().z, Mathf::WrapAngle(degreesPerSecond * 0.2f), 0.5f);
  EXPECT_EQ(frozen->angularVelocity(), 0);
  EXPECT_NEAR(frozen->transform()->eulerAngles().z, 0, 1e-4f);
}

TEST_F(BodyTest, FrozenPositionAxesStayPut) {
  Rigidbody2D* noX = Ball({0, 0, 0});
  noX->constraints = RigidbodyConstraints2D::FreezePositionX;
  noX->SetVelocity({3, 0});
  Rigidbody2D* noXY = Ball({5, 0, 0});
  noXY->constraints = RigidbodyConstraints2D::FreezePosition;
  Frames(25);
  EXPECT_FLOAT_EQ(noX->transform()->position().x, 0);
  EXPECT_LT(noX->transform()->position().y, -1);
  EXPECT_EQ(noXY->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(BodyTest, DragSlowsABody) {
  world().SetGravity({0, 0});
  Rigidbody2D* free = Ball({0, 0, 0});
  Rigidbody2D* damped = Ball({0, 5, 0});
  damped->drag = 2;
  free->SetVelocity({4, 0});
  damped->SetVelocity({4, 0});
  Frames(50);
  EXPECT_NEAR(free->velocity().x, 4, 1e-4f);
  EXPECT_LT(damped->velocity().x, 4 * 0.2f);
  EXPECT_GT(damped->velocity().x, 0);
}

TEST_F(BodyTest, BouncinessSendsABallBackUp) {
  Ground()->SetSharedMaterial({Ground()->sharedMaterial().friction, 0});
  Rigidbody2D* ball = Ball({0, 3, 0});
  auto* circle = ball->GetComponent<CircleCollider2D>();
  circle->SetSharedMaterial({circle->sharedMaterial().friction, 1});
  float highest = -1e9f;
  bool landed = false;
  for (int i = 0; i < 150; ++i) {
    engine.Step(0.02f);
    if (!LogOf(ball)->events.empty()) landed = true;
    if (landed) highest = std::max(highest, ball->transform()->position().y);
  }
  ASSERT_TRUE(landed);
  EXPECT_GT(highest, 2.5f);
}

TEST_F(BodyTest, NotSimulatedBodiesNeitherFallNorTouch) {
  Ground();
  Rigidbody2D* ball = Ball({0, 2, 0});
  ball->simulated = false;
  Frames(50);
  EXPECT_EQ(ball->transform()->position(), Vector3(0, 2, 0));
  EXPECT_EQ(world().OverlapPoint({0, 2}), nullptr);
  ball->simulated = true;
  Frames(100);
  EXPECT_NEAR(ball->transform()->position().y, 1, 0.03f);
  EXPECT_EQ(LogOf(ball)->Count("Collision:Ground"), 1);
}

TEST_F(BodyTest, WriteBackKeepsDepthAndAMirroredObjectsTurn) {
  world().SetGravity({0, 0});
  Rigidbody2D* ball = Ball({0, 0, -1});
  ball->transform()->SetLocalRotation(Quaternion::Euler(0, 180, 0));  // mirrored sprite
  ball->SetVelocity({1, 0});
  ball->SetAngularVelocity(90);
  ball->angularDrag = 0;
  Frames(50);
  Vector3 p = ball->transform()->position();
  EXPECT_NEAR(p.x, 1, 1e-3f);
  EXPECT_FLOAT_EQ(p.z, -1);
  // Still mirrored: its x axis points left, and it turned 90 degrees about the view axis on top.
  Vector3 xAxis = ball->transform()->rotation() * Vector3(1, 0, 0);
  Vector3 yAxis = ball->transform()->rotation() * Vector3(0, 1, 0);
  EXPECT_NEAR(xAxis.x, 0, 1e-3f);
  EXPECT_NEAR(xAxis.y, -1, 1e-3f);
  EXPECT_NEAR(yAxis.x, -1, 1e-3f);
}

TEST_F(BodyTest, MovedTransformsMoveTheirBodies) {
  world().SetGravity({0, 0});
  // A dynamic body put somewhere else by game code goes there and keeps its velocity.
  Rigidbody2D* ball = Ball({0, 0, 0});
  ball->SetVelocity({1, 0});
  Frames(5);
  ball->transform()->SetPosition({-5, 3, 0});
  EXPECT_EQ(ball->position(), Vector2(-5, 3));
  Frames(50);
  EXPECT_NEAR(ball->transform()->position().x, -4, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().y, 3, 1e-4f);

  // A static collider follows its transform.
  BoxCollider2D* wall = Box("Wall", {0, 0, 0}, {1, 1});
  EXPECT_TRUE(wall->OverlapPoint({0, 0}));
  wall->transform()->SetLocalPosition({20, 0, 0});
  wall->transform()->SetEulerAngles({0, 0, 45});
  EXPECT_FALSE(wall->OverlapPoint({0, 0}));
  EXPECT_TRUE(wall->OverlapPoint({20, 0.65f}));  // a corner points up now
}

TEST_F(BodyTest, MovePositionLandsAKinematicBodyExactlyAndSweepsItThroughTriggers) {
  BoxCollider2D* zone = Box("Zone", {0, 0, 0}, {1, 1}, true);
  Rigidbody2D* mover = Ball({-3, 0, 0});
  mover->bodyType = RigidbodyType2D::Kinematic;
  mover->GetComponent<CircleCollider2D>()->SetRadius(0.25f);
  mover->MovePosition({3, 0});
  mover->MoveRotation(30);
  engine.Step(0.02f);
  EXPECT_EQ(mover->position(), Vector2(3, 0));
  EXPECT_EQ(mover->transform()->position(), Vector3(3, 0, 0));
  EXPECT_NEAR(mover->rotation(), 30, 1e-4f);
  EXPECT_EQ(mover->velocity(), Vector2(0, 0));  // the move's velocity is not kept
  Frames(3);
  EXPECT_EQ(mover->transform()->position(), Vector3(3, 0, 0));
  // It stayed out of the zone before and after the step.
  EXPECT_TRUE(LogOf(zone)->events.empty());

  mover->MovePosition({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(zone)->events, std::vector<std::string>{"Enter:Ball"});
}

TEST_F(BodyTest, ABodyTakesItsCollidersAndGivesThemBackWhenItGoes) {
  BoxCollider2D* box = Box("Crate", {0, 2, 0}, {1, 1});
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = box->gameObject()->AddComponent<Rigidbody2D>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Frames(10);
  float y = box->transform()->position().y;
  EXPECT_LT(y, 2);
  EXPECT_TRUE(box->OverlapPoint({0, y}));

  rb->SetEnabled(false);  // now a static collider where it stopped
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  EXPECT_EQ(world().bodyCount(), 0);
  Frames(10);
  EXPECT_FLOAT_EQ(box->transform()->position().y, y);
  EXPECT_TRUE(box->OverlapPoint({0, y}));
  EXPECT_EQ(box->shapeCount(), 1);

  // Enabled again it falls on with the velocity it had.
  Vector2 v = rb->velocity();
  EXPECT_LT(v.y, 0);
  rb->SetEnabled(true);
  EXPECT_EQ(rb->velocity(), v);
}

}  // namespace
