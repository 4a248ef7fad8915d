// When a collider's shapes are built again: only when its own size, its object's scale, its place on
// the body or its material really changed, not when rounding in a turning object's scale wobbles.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"

namespace {

class ShapeRebuildTest : public PhysicsTest {
 protected:
  // A scaled ball turning fast on a dynamic body, with nothing to touch.
  CircleCollider2D* SpinningBall(Vector3 at, Vector3 scale) {
    GameObject* go = Object("Ball", at);
    go->transform()->localScale = scale;
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->radius = 0.3f;
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->angularDrag = 0;
    rb->SetAngularVelocity(397);
    return circle;
  }
};

TEST_F(ShapeRebuildTest, TurningBodiesKeepTheirShapes) {
  // Scales whose world value, read back from the turned transform, rounds differently at most angles.
  const Vector3 scales[] = {{1, 1, 1}, {1.3f, 1.3f, 1}, {0.7f, 0.7f, 1}, {2.1f, -2.1f, 1}};
  std::vector<CircleCollider2D*> balls;
  for (int i = 0; i < 4; ++i) balls.push_back(SpinningBall({3.0f * i, 0, 0}, scales[i]));
  // A child collider on a turning body is placed by a frame that is also recomputed each step.
  GameObject* arm = GameObject::Create("Arm", balls[1]->transform());
  arm->transform()->localPosition = {1, 0.5f, 0};
  arm->transform()->localRotation = Quaternion::AngleAxis(30, {0, 0, 1});
  arm->AddComponent<BoxCollider2D>()->size = {0.4f, 0.2f};
  engine.Step(0.02f);
  int64_t built = world().shapeBuildCount();
  EXPECT_GE(built, 5);

  Frames(300);
  EXPECT_EQ(world().shapeBuildCount(), built);
  EXPECT_GT(std::fabs(balls[0]->GetComponent<Rigidbody2D>()->rotation()), 1.0f);  // it did turn
  Bounds2D b = balls[1]->bounds();
  EXPECT_NEAR(b.size().x, 2 * 0.3f * 1.3f, 1e-4f);
}

TEST_F(ShapeRebuildTest, RealChangesStillRebuild) {
  CircleCollider2D* ball = SpinningBall({0, 0, 0}, {1, 1, 1});
  Transform* t = ball->transform();
  engine.Step(0.02f);
  struct Change {
    const char* what;
    std::function<void()> apply;
    float width;  // of the ball's bounds afterwards
  };
  const Change changes[] = {
      {"radius", [&] { ball->radius = 0.5f; }, 1.0f},
      {"scale", [&] { t->localScale = {1.5f, 1.5f, 1}; }, 1.5f},
      {"a scale change of a thousandth", [&] { t->localScale = {1.5015f, 1.5015f, 1}; }, 1.5015f},
      {"a mirrored scale", [&] { t->localScale = {-1.5015f, 1.5015f, 1}; }, 1.5015f},
      {"offset", [&] { ball->offset = {0.25f, 0}; }, 1.5015f},
      {"bounciness", [&] { ball->sharedMaterial.bounciness = 0.5f; }, 1.5015f},
      {"trigger", [&] { ball->isTrigger = true; }, 1.5015f},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    int64_t before = world().shapeBuildCount();
    c.apply();
    engine.Step(0.02f);
    EXPECT_EQ(world().shapeBuildCount(), before + 1);
    EXPECT_NEAR(ball->bounds().size().x, c.width, 1e-3f);
    engine.Step(0.02f);  // and only once
    EXPECT_EQ(world().shapeBuildCount(), before + 1);
  }
}

TEST_F(ShapeRebuildTest, ABallRollingAlongAFloorKeepsItsContact) {
  BoxCollider2D* floor = Box("Floor", {0, -1, 0}, {40, 1});
  GameObject* go = Object("Ball", {-10, -0.2f, 0});
  go->transform()->localScale = {1.3f, 1.3f, 1};
  go->AddComponent<ContactLog>();
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->radius = 0.23f;
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetVelocity({4, 0});
  Frames(150);
  EXPECT_LT(rb->rotation(), -90.0f);  // rolled (clockwise) rather than slid
  EXPECT_EQ(LogOf(circle)->Count("Collision:Floor"), 1);
  EXPECT_EQ(LogOf(floor)->Count("Collision:Ball"), 1);
}

}  // namespace
