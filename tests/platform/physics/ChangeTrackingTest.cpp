// The world reads a body's or collider's place only when the change counts of its transforms moved:
// every kind of change game code makes between steps reaches the simulation, nothing unchanged is
// read again (placeReadCount), and a change made in a frame lands in the step it was made before.
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "platform/core/Time.h"

namespace {

class ChangeTrackingTest : public PhysicsTest {
 protected:
  // A static box on its own, a static box under a parent, a static and a kinematic body at rest,
  // and a dynamic ball falling with a child collider: every kind of entry the world keeps.
  struct Scene {
    BoxCollider2D* loose = nullptr;
    GameObject* shelf = nullptr;
    BoxCollider2D* onShelf = nullptr;
    Rigidbody2D* staticBody = nullptr;
    Rigidbody2D* kinematic = nullptr;
    Rigidbody2D* ball = nullptr;
    BoxCollider2D* ballArm = nullptr;
  };
  Scene Build() {
    Scene s;
    s.loose = Box("Loose", {-6, 0, 0}, {1, 1});
    s.shelf = Object("Shelf", {-3, 2, 0});
    GameObject* prop = GameObject::Create("Prop", s.shelf->transform());
    prop->transform()->SetLocalPosition({0.5f, 0, 0});
    s.onShelf = prop->AddComponent<BoxCollider2D>();
    s.staticBody = Body(Box("Post", {0, -3, 0}, {1, 1}), RigidbodyType2D::Static);
    s.kinematic = Body(Box("Lift", {3, -3, 0}, {1, 1}), RigidbodyType2D::Kinematic);
    GameObject* ball = Object("Ball", {6, 4, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    s.ball = ball->AddComponent<Rigidbody2D>();
    GameObject* arm = GameObject::Create("Arm", ball->transform());
    arm->transform()->SetLocalPosition({0.5f, 0, 0});
    s.ballArm = arm->AddComponent<BoxCollider2D>();
    s.ballArm->SetSize({0.2f, 0.2f});
    return s;
  }
};

TEST_F(ChangeTrackingTest, NothingUnchangedIsReadAgainNotEvenAMovingBodyOrWhatSitsBelowIt) {
  Scene s = Build();
  engine.Step(0.02f);
  const int64_t reads = world().placeReadCount();
  const int64_t builds = world().shapeBuildCount();
  const Vector2 ballAt = s.ball->position();
  Frames(50);
  EXPECT_EQ(world().placeReadCount(), reads);
  EXPECT_EQ(world().shapeBuildCount(), builds);
  // The ball fell all along (the world's own write-backs are no change for it), its arm with it.
  EXPECT_LT(s.ball->transform()->position().y, ballAt.y - 1);
  EXPECT_NEAR(s.ballArm->bounds().center().x, s.ball->position().x + 0.5f, 1e-4f);
  EXPECT_NEAR(s.ballArm->bounds().center().y, s.ball->position().y, 1e-4f);
  // Queries read nothing either.
  world().OverlapPoint({0, 0});
  s.loose->bounds();
  EXPECT_EQ(world().placeReadCount(), reads);
}

// Each change between two steps reaches the world in the next step, and reads only what it moved.
TEST_F(ChangeTrackingTest, EveryKindOfChangeBetweenStepsReachesTheNextStep) {
  Scene s = Build();
  GameObject* otherShelf = Object("OtherShelf", {-3, -1, 0});
  engine.Step(0.02f);
  struct Change {
    const char* what;
    std::function<void()> apply;
    int reads;                     // places the step reads
    std::function<bool()> landed;  // true once the world has it
  };
  auto centre = [](Collider2D* c) { return c->bounds().center(); };
  auto near = [](Vector2 a, Vector2 b) { return (a - b).magnitude() < 1e-4f; };
  // A box's bounds have Box2D's skin of 0.01 around them.
  auto width = [](Collider2D* c, float w) { return std::fabs(c->bounds().size().x - 0.02f - w) < 1e-3f; };
  const Change changes[] = {
      {"a static collider's position", [&] { s.loose->transform()->SetLocalPosition({-7, 1, 0}); }, 1,
       [&] { return near(centre(s.loose), {-7, 1}); }},
      {"a static collider's rotation", [&] { s.loose->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45)); }, 1,
       [&] { return width(s.loose, 1.41421f); }},
      {"a static collider's scale", [&] { s.loose->transform()->SetLocalScale({2, 2, 1}); }, 1,
       [&] { return width(s.loose, 2 * 1.41421f); }},
      {"a parent moved", [&] { s.shelf->transform()->SetLocalPosition({-3, 3, 0}); }, 1,
       [&] { return near(centre(s.onShelf), {-2.5f, 3}); }},
      {"a parent turned", [&] { s.shelf->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, 1,
       [&] { return near(centre(s.onShelf), {-3, 3.5f}); }},
      {"a new parent, the local values kept", [&] { s.onShelf->transform()->SetParent(otherShelf->transform(), false); },
       -1, [&] { return near(centre(s.onShelf), {-2.5f, -1}); }},
      {"a static body moved", [&] { s.staticBody->transform()->SetLocalPosition({0, -4, 0}); }, 1,
       [&] { return s.staticBody->position() == Vector2(0, -4); }},
      {"a kinematic body turned", [&] { s.kinematic->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }, 1,
       [&] { return std::fabs(s.kinematic->rotation() - 30) < 1e-3f; }},
      {"a dynamic body put elsewhere", [&] { s.ball->transform()->SetLocalPosition({6, 8, 0}); }, 1,
       [&] { return std::fabs(s.ball->position().y - 8) < 0.1f && std::fabs(centre(s.ballArm).y - s.ball->position().y) < 1e-4f; }},
      {"what lies between a collider and its body", [&] { s.ballArm->transform()->SetLocalPosition({-0.5f, 0, 0}); }, 1,
       [&] { return std::fabs(centre(s.ballArm).x - (s.ball->position().x - 0.5f)) < 1e-4f; }},
      {"a body's scale, for the collider below it and the one beside it", [&] { s.ball->transform()->SetLocalScale({2, 2, 1}); }, 2,
       [&] {
         const Collider2D* circle = s.ball->gameObject()->GetComponent<CircleCollider2D>();
         return width(s.ballArm, 0.4f) && std::fabs(circle->bounds().size().x - 1.2f) < 1e-3f;
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int64_t before = world().placeReadCount();
    c.apply();
    world().Simulate(0.02f);
    if (c.reads >= 0) EXPECT_EQ(world().placeReadCount(), before + c.reads);
    else EXPECT_GT(world().placeReadCount(), before);  // a parent changed: every place under a parent is read
    const int64_t after = world().placeReadCount();
    EXPECT_TRUE(c.landed());
    EXPECT_EQ(world().placeReadCount(), after);  // the query found it done
    world().Simulate(0.02f);
    EXPECT_EQ(world().placeReadCount(), after);  // and only once
  }
}

// A collider's own values: each setter that changes one rebuilds the shapes once, a write of the
// same value is no change, and disabling and enabling again takes the place it has by then.
TEST_F(ChangeTrackingTest, ColliderValuesAndEnablingReachTheWorld) {
  BoxCollider2D* box = Box("Box", {0, 0, 0}, {1, 1});
  GameObject* ballObject = Object("Ball", {0, 0.4f, 0});
  ballObject->AddComponent<ContactLog>();
  ballObject->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  Body(ballObject->transform(), RigidbodyType2D::Kinematic);
  engine.Step(0.02f);
  struct Change {
    const char* what;
    std::function<void()> apply;
    int builds;
    std::function<bool()> landed;
  };
  auto size = [&] { return box->bounds().size() - Vector2(0.02f, 0.02f); };
  auto near = [](Vector2 a, Vector2 b) { return (a - b).magnitude() < 1e-4f; };
  // (The material reaches only the shapes' friction and bounce: the rebuild is what shows it.)
  const Change changes[] = {
      {"the same size again", [&] { box->SetSize({1, 1}); }, 0, [&] { return near(size(), {1, 1}); }},
      {"size", [&] { box->SetSize({3, 1}); }, 1, [&] { return near(size(), {3, 1}); }},
      {"offset", [&] { box->SetOffset({0.5f, 0}); }, 1, [&] { return near(box->bounds().center(), {0.5f, 0}); }},
      {"material", [&] { box->SetSharedMaterial({0.9f, 0.5f}); }, 1, [] { return true; }},
      {"the same material again", [&] { box->SetSharedMaterial({0.9f, 0.5f}); }, 0, [] { return true; }},
      {"trigger", [&] { box->SetIsTrigger(true); }, 1, [&] { return LogOf(box)->Count("Enter:Ball") == 1; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const int64_t before = world().shapeBuildCount();
    c.apply();
    engine.Step(0.02f);
    EXPECT_EQ(world().shapeBuildCount(), before + c.builds);
    EXPECT_TRUE(c.landed());
    engine.Step(0.02f);
    EXPECT_EQ(world().shapeBuildCount(), before + c.builds);
  }
  // Disabled, moved while disabled, enabled again: it is where its transform is now.
  box->SetEnabled(false);
  engine.Step(0.02f);
  EXPECT_EQ(box->shapeCount(), 0);
  EXPECT_EQ(LogOf(box)->Count("Exit:Ball"), 1);
  box->transform()->SetLocalPosition({5, 0, 0});
  box->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_TRUE(near(box->bounds().center(), {5.5f, 0}));
  EXPECT_EQ(world().OverlapPoint({5.5f, 0}), box);
  // The same for an object made inactive and active again.
  box->gameObject()->SetActive(false);
  box->transform()->SetLocalPosition({-5, 0, 0});
  box->gameObject()->SetActive(true);
  engine.Step(0.02f);
  EXPECT_TRUE(near(box->bounds().center(), {-4.5f, 0}));
}

// Moves a trigger area onto a kinematic ball, from FixedUpdate or from Update, on one chosen frame.
class Mover : public Behaviour {
  COMPONENT(Mover)
 public:
  Transform* area = nullptr;
  Vector3 to;
  int frame = -1;
  bool inFixedUpdate = true;
  void FixedUpdate() override {
    if (inFixedUpdate) Move();
  }
  void Update() override {
    if (!inFixedUpdate) Move();
  }

 private:
  void Move() {
    if (Time::frameCount() == frame) area->SetLocalPosition(to);
  }
};

// A change made by FixedUpdate lands in the step right after it, in the same frame; one made by
// Update (after that frame's steps) in the next frame's step.
TEST_F(ChangeTrackingTest, AChangeLandsInTheStepAfterItInTheFrameItWasMade) {
  struct Side {
    const char* what;
    bool inFixedUpdate;
    float x;
    BoxCollider2D* area = nullptr;
    Mover* mover = nullptr;
  };
  Side sides[] = {{"FixedUpdate", true, 0}, {"Update", false, 20}};
  for (Side& side : sides) {
    side.area = Box(std::string("Area") + side.what, {side.x + 10, 0, 0}, {1, 1}, true);
    GameObject* ball = Object("Ball", {side.x, 0, 0});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    Body(ball->transform(), RigidbodyType2D::Kinematic);
    side.mover = Object("Mover", {0, 0, 0})->AddComponent<Mover>();
    side.mover->area = side.area->transform();
    side.mover->to = {side.x, 0, 0};
    side.mover->inFixedUpdate = side.inFixedUpdate;
  }
  engine.Step(0.02f);
  for (Side& side : sides) side.mover->frame = Time::frameCount() + 1;
  engine.Step(0.02f);  // the frame of the moves, one fixed step
  for (Side& side : sides) {
    SCOPED_TRACE(side.what);
    EXPECT_EQ(LogOf(side.area)->Count("Enter:Ball"), side.inFixedUpdate ? 1 : 0);
  }
  engine.Step(0.02f);
  for (Side& side : sides) {
    SCOPED_TRACE(side.what);
    EXPECT_EQ(LogOf(side.area)->Count("Enter:Ball"), 1);
  }
}

}  // namespace
