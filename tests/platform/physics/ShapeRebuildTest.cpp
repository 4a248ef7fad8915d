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
    go->transform()->SetLocalScale(scale);
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.3f);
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
  arm->transform()->SetLocalPosition({1, 0.5f, 0});
  arm->transform()->SetLocalRotation(Quaternion::AngleAxis(30, {0, 0, 1}));
  arm->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.2f});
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
      {"radius", [&] { ball->SetRadius(0.5f); }, 1.0f},
      {"scale", [&] { t->SetLocalScale({1.5f, 1.5f, 1}); }, 1.5f},
      {"a scale change of a thousandth", [&] { t->SetLocalScale({1.5015f, 1.5015f, 1}); }, 1.5015f},
      {"a mirrored scale", [&] { t->SetLocalScale({-1.5015f, 1.5015f, 1}); }, 1.5015f},
      {"offset", [&] { ball->SetOffset({0.25f, 0}); }, 1.5015f},
      {"bounciness", [&] { ball->SetSharedMaterial({ball->sharedMaterial().friction, 0.5f}); }, 1.5015f},
      {"trigger", [&] { ball->SetIsTrigger(true); }, 1.5015f},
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

// Every kind of collider rebuilds once for each of its own values, whether it names them in place
// or writes them out (a polygon), and a copy's values are its own.
TEST_F(ShapeRebuildTest, EachKindRebuildsForEachOfItsOwnValues) {
  BoxCollider2D* box = Box("Box", {0, 0, 0}, {1, 1});
  auto* capsule = Object("Capsule", {5, 0, 0})->AddComponent<CapsuleCollider2D>();
  auto* polygon = Object("Polygon", {10, 0, 0})->AddComponent<PolygonCollider2D>();
  GameObject* copy = Instantiate(box->gameObject(), Vector3(-5, 0, 0), Quaternion::identity());
  auto* copyBox = copy->GetComponent<BoxCollider2D>();
  engine.Step(0.02f);
  struct Change {
    const char* what;
    std::function<void()> apply;
    Collider2D* changed;
    Vector2 size;  // of its bounds afterwards (a polygon's have Box2D's skin of 0.01 around them)
  };
  const Change changes[] = {
      {"box width", [&] { box->SetSize({2, box->size().y}); }, box, {2, 1}},
      {"box height", [&] { box->SetSize({box->size().x, 3}); }, box, {2, 3}},
      {"box offset", [&] { box->SetOffset({0.5f, 0}); }, box, {2, 3}},
      {"box friction", [&] { box->SetSharedMaterial({0.9f, box->sharedMaterial().bounciness}); }, box, {2, 3}},
      {"the copy's width", [&] { copyBox->SetSize({4, copyBox->size().y}); }, copyBox, {4, 1}},
      {"capsule size", [&] { capsule->SetSize({0.5f, 2}); }, capsule, {0.5f, 2}},
      {"capsule direction", [&] { capsule->SetDirection(CapsuleDirection2D::Horizontal); }, capsule, {2, 2}},
      {"polygon corner", [&] { auto p = polygon->points(); p[2] = {1.5f, 0.5f}; polygon->SetPoints(p); }, polygon, {2, 1}},
      {"polygon corner added", [&] { auto p = polygon->points(); p.push_back({-1.5f, 0}); polygon->SetPoints(p); }, polygon, {3, 1}},
      {"polygon offset", [&] { polygon->SetOffset({0, 1}); }, polygon, {3, 1}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    int64_t before = world().shapeBuildCount();
    c.apply();
    engine.Step(0.02f);
    EXPECT_EQ(world().shapeBuildCount(), before + 1);
    EXPECT_NEAR(c.changed->bounds().size().x, c.size.x, 0.025f);
    EXPECT_NEAR(c.changed->bounds().size().y, c.size.y, 0.025f);
    engine.Step(0.02f);  // and only once
    EXPECT_EQ(world().shapeBuildCount(), before + 1);
  }
  EXPECT_NEAR(box->bounds().size().x, 2, 0.025f);  // the copy's change was its own
  EXPECT_NEAR(box->bounds().center().x, 0.5f, 1e-3f);
  EXPECT_NEAR(polygon->bounds().center().y, 1, 1e-3f);
}

TEST_F(ShapeRebuildTest, ABallRollingAlongAFloorKeepsItsContact) {
  BoxCollider2D* floor = Box("Floor", {0, -1, 0}, {40, 1});
  GameObject* go = Object("Ball", {-10, -0.2f, 0});
  go->transform()->SetLocalScale({1.3f, 1.3f, 1});
  go->AddComponent<ContactLog>();
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.23f);
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetVelocity({4, 0});
  Frames(150);
  EXPECT_LT(rb->rotation(), -90.0f);  // rolled (clockwise) rather than slid
  EXPECT_EQ(LogOf(circle)->Count("Collision:Floor"), 1);
  EXPECT_EQ(LogOf(floor)->Count("Collision:Ball"), 1);
}

}  // namespace
