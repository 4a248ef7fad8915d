// Collider shapes: what each covers under offset, scale and turn; size changes at run time; invalid
// sizes; enabling and disabling; cloned templates.
#include <functional>

#include "PhysicsFixture.h"

namespace {

using ColliderTest = PhysicsTest;

// Points are in world space, so each expected value already includes the object's position,
// offset, scale and turn.
struct PointCase {
  Vector2 point;
  bool inside;
};

// Callers change a collider or its transform and come here without stepping the engine, so
// OverlapPoint itself has to answer for the newest values. EXPECT rather than ASSERT lets the
// remaining points be tried after a miss.
void ExpectPoints(const Collider2D* c, std::initializer_list<PointCase> cases) {
  for (const PointCase& p : cases)
    EXPECT_EQ(c->OverlapPoint(p.point), p.inside) << c->TypeName() << " at (" << p.point.x << ", " << p.point.y << ")";
}

TEST_F(ColliderTest, BoxWithOffsetScaleAndTurn) {
  GameObject* go = Object("Box", {1, 1, 0});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize({2, 1});
  box->SetOffset({1, 0});
  // Centre is position plus offset, (2, 1), so the box spans x 1 to 3 and y 0.5 to 1.5. The last
  // two points lie 0.1 beyond the left and top edges.
  ExpectPoints(box, {{{1.1f, 1}, true}, {{2.9f, 1.4f}, true}, {{0.9f, 1}, false}, {{2, 1.6f}, false}});

  // The scale stretches the offset as well as the size: 1 * 2 puts the centre at x = 1 + 2 = 3.
  go->transform()->SetLocalScale({2, 3, 1});  // now 4 x 3 around (3, 1)
  ExpectPoints(box, {{{1.1f, 1}, true}, {{4.9f, 2.4f}, true}, {{5.1f, 1}, false}, {{3, 2.6f}, false}});
  Bounds2D b = box->bounds();
  // The tolerance has to leave room for Box2D's skin, which pushes each edge of a box's bounds out
  // by 0.01.
  EXPECT_NEAR(b.min.x, 1, 0.02f);
  EXPECT_NEAR(b.max.x, 5, 0.02f);
  EXPECT_NEAR(b.min.y, -0.5f, 0.02f);
  EXPECT_NEAR(b.max.y, 2.5f, 0.02f);

  go->transform()->SetLocalScale({1, 1, 1});
  // The long side now stands upright: x 0.5 to 1.5, y 1 to 3. (2, 1) was the centre before the
  // turn, so it shows that the old place is no longer covered.
  go->transform()->SetEulerAngles({0, 0, 90});  // the offset turns with the object: centre (1, 2)
  ExpectPoints(box, {{{1, 2.9f}, true}, {{1.4f, 2}, true}, {{2, 1}, false}, {{1.6f, 2}, false}});
}

TEST_F(ColliderTest, CircleTakesTheLargerScale) {
  GameObject* go = Object("Circle", {0, 0, 0});
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(1);
  // (0.72, 0.72) is about 1.02 from the centre: outside the circle, though inside the square
  // around it.
  ExpectPoints(circle, {{{0.99f, 0}, true}, {{0.72f, 0.72f}, false}, {{1.01f, 0}, false}});
  go->transform()->SetLocalScale({0.5f, 2, 1});
  // The shape stays a circle under uneven scale and does not become an ellipse: the radius is 1 *
  // max(0.5, 2) = 2, so even x = 1.9 is covered where the x scale is only 0.5.
  ExpectPoints(circle, {{{1.9f, 0}, true}, {{0, -1.99f}, true}, {{2.01f, 0}, false}});
}

TEST_F(ColliderTest, CapsuleHasRoundEndsAlongItsDirection) {
  auto* vertical = Object("V", {0, 0, 0})->AddComponent<CapsuleCollider2D>();
  vertical->SetSize({1, 3});
  // Straight part from y = -1 to 1, round ends of radius 0.5 reaching y = ±1.5.
  ExpectPoints(vertical, {{{0.49f, 1}, true}, {{0, 1.49f}, true}, {{0.45f, 1.45f}, false}, {{0, 1.51f}, false}});

  auto* horizontal = Object("H", {10, 0, 0})->AddComponent<CapsuleCollider2D>();
  horizontal->SetSize({3, 1});
  horizontal->SetDirection(CapsuleDirection2D::Horizontal);
  // The straight part runs from x = 9 to 11 and the ends reach 8.5 and 11.5. (11.45, 0.45) is
  // about 0.64 from the end's centre (11, 0), more than the radius 0.5, so a plain box would fail
  // here.
  ExpectPoints(horizontal, {{{11.49f, 0}, true}, {{11, 0.49f}, true}, {{11.45f, 0.45f}, false}, {{10, 0.51f}, false}});
  EXPECT_EQ(horizontal->shapeCount(), 3);

  // The height 2 gives radius 1, so the circle reaches x = 10.99 although the size along x is only
  // 1.
  horizontal->SetSize({1, 2});  // shorter along than across: a circle as wide as it is across
  EXPECT_EQ(horizontal->shapeCount(), 1);
  ExpectPoints(horizontal, {{{10, 0.99f}, true}, {{10.99f, 0}, true}, {{10, 1.01f}, false}, {{10.72f, 0.72f}, false}});
}

TEST_F(ColliderTest, ConcavePolygonCoversItsOutlineOnly) {
  auto* poly = Object("L", {0, 0, 0})->AddComponent<PolygonCollider2D>();
  // An L: the square (0,0)-(2,2) without its top-right quarter.
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  ExpectPoints(poly, {{{0.5f, 0.5f}, true}, {{1.5f, 0.5f}, true}, {{0.5f, 1.5f}, true}, {{1.5f, 1.5f}, false}});
  // Box2D polygons are convex, so an L needs at least two. The exact number depends on how the
  // outline is cut up, hence no equality.
  EXPECT_GE(poly->shapeCount(), 2);

  // Clockwise, many corners, mirrored by a negative scale: still the same kind of cover.
  std::vector<Vector2> comb;  // a comb with three teeth pointing up
  // Teeth stand at x 0 to 1, 2 to 3 and 4 to 5 on a base 1 high. The twelve corners exceed the
  // eight that one Box2D polygon holds by default.
  comb = {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 1}, {4, 1}, {4, 3}, {5, 3}, {5, 0}};
  poly->SetPoints(comb);
  // Mirroring negates x and also reverses the winding order. (-1.5, 2.5) then falls in a gap
  // between teeth, and (0.5, 0.5), inside the unmirrored comb, must be empty.
  poly->transform()->SetLocalScale({-1, 1, 1});
  ExpectPoints(poly, {{{-0.5f, 2.5f}, true}, {{-1.5f, 2.5f}, false}, {{-2.5f, 0.5f}, true}, {{-4.5f, 2.9f}, true},
                      {{0.5f, 0.5f}, false}});
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(ColliderTest, ChangingSizeAtRunTimeRebuildsTheShape) {
  BoxCollider2D* box = Box("Grab", {0, 0, 0}, {20, 20}, true);
  BoxCollider2D* target = Box("Target", {5, 0, 0}, {1, 1}, true);
  // Only Grab gets a body; Target stays a collider without one, and the pair still has to report
  // its overlap.
  Body(box, RigidbodyType2D::Kinematic);
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(box)->events, std::vector<std::string>{"Enter:Target"});
  EXPECT_TRUE(box->OverlapPoint({9, 9}));

  // The half width drops from 10 to 0.5 while Target starts at x = 4.5. The point query sees this
  // at once, but the exit event is only delivered by the next step.
  box->SetSize({1, 1});  // shrunk while held: only the small box counts
  EXPECT_FALSE(box->OverlapPoint({9, 9}));
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(target)->events.back(), "Exit:Grab");

  box->SetSize({20, 20});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(target)->Count("Enter:Grab"), 2);
  // A count of 1 after two size changes shows that each rebuild replaces the old shape instead of
  // adding to it.
  EXPECT_EQ(box->shapeCount(), 1);
}

TEST_F(ColliderTest, InvalidSizesAreLoggedOnceAndLeaveNoShape) {
  struct Case {
    const char* name;
    std::function<Collider2D*(GameObject*)> make;
    const char* messagePart;
  };
  // The message part holds the bad value as the error prints it. Three points on one line enclose
  // no area and are reported like too few points.
  const Case cases[] = {
      {"box of zero width", [](GameObject* g) { auto* c = g->AddComponent<BoxCollider2D>(); c->SetSize({0, 1}); return c; }, "size (0, 1)"},
      {"box of negative height", [](GameObject* g) { auto* c = g->AddComponent<BoxCollider2D>(); c->SetSize({1, -2}); return c; }, "size (1, -2)"},
      {"circle of zero radius", [](GameObject* g) { auto* c = g->AddComponent<CircleCollider2D>(); c->SetRadius(0); return c; }, "radius 0"},
      {"circle of negative radius", [](GameObject* g) { auto* c = g->AddComponent<CircleCollider2D>(); c->SetRadius(-1); return c; }, "radius -1"},
      {"flat capsule", [](GameObject* g) { auto* c = g->AddComponent<CapsuleCollider2D>(); c->SetSize({1, 0}); return c; }, "size (1, 0)"},
      {"polygon of two points", [](GameObject* g) { auto* c = g->AddComponent<PolygonCollider2D>(); c->SetPoints({{0, 0}, {1, 1}}); return c; }, "at least 3 points"},
      {"polygon on a line", [](GameObject* g) { auto* c = g->AddComponent<PolygonCollider2D>(); c->SetPoints({{0, 0}, {1, 1}, {2, 2}}); return c; }, "at least 3 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing per case makes the count below cover this case's errors alone.
    log.Clear();
    GameObject* go = Object(c.name, {0, 0, 0});
    go->AddComponent<Rigidbody2D>();
    Collider2D* collider = c.make(go);
    // Several frames, so that an error repeated on each one would push the count above 1.
    Frames(5);
    EXPECT_EQ(collider->shapeCount(), 0);
    EXPECT_FALSE(collider->OverlapPoint({0, 0}));
    auto errors = log.texts(LogLevel::Error);
    // ASSERT, because errors[0] is read next and would not exist in an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.messagePart), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.name), std::string::npos) << errors[0];
    // Takes the bad collider out of play so that later cases run without it.
    collider->gameObject()->SetActive(false);
  }
}

TEST_F(ColliderTest, AnInvalidSizeMadeValidGetsItsShapeAndANewBadValueIsLoggedAgain) {
  BoxCollider2D* box = Box("Box", {0, 0, 0}, {0, 0});
  EXPECT_EQ(box->shapeCount(), 0);
  box->SetSize({1, 1});
  EXPECT_EQ(box->shapeCount(), 1);
  EXPECT_TRUE(box->OverlapPoint({0.4f, 0}));
  box->SetSize({-1, 1});
  Frames(3);
  EXPECT_EQ(box->shapeCount(), 0);
  // One error for (0, 0) and one for (-1, 1). The valid size in between allows a new report, while
  // the three frames add no repeats.
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 2u);
}

TEST_F(ColliderTest, AZeroScaleLeavesNoShapeWithoutAnError) {
  BoxCollider2D* box = Box("PopIn", {0, 0, 0}, {1, 1});
  // The size itself stays a valid 1 x 1, so this is not treated as a bad value. Restoring the
  // scale brings the shape back without any setter of the collider being called.
  box->transform()->SetLocalScale({0, 0, 1});
  Frames(2);
  EXPECT_EQ(box->shapeCount(), 0);
  box->transform()->SetLocalScale({1, 1, 1});
  EXPECT_EQ(box->shapeCount(), 1);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(ColliderTest, EnablingAndDisablingAddsAndRemovesTheShape) {
  BoxCollider2D* box = Box("Box", {0, 0, 0}, {1, 1});
  EXPECT_EQ(world().colliderCount(), 1);
  EXPECT_EQ(box->shapeCount(), 1);
  box->SetEnabled(false);
  EXPECT_EQ(world().colliderCount(), 0);
  EXPECT_EQ(box->shapeCount(), 0);
  EXPECT_FALSE(box->OverlapPoint({0, 0}));
  EXPECT_EQ(world().OverlapPoint({0, 0}), nullptr);
  box->SetEnabled(true);
  EXPECT_EQ(world().OverlapPoint({0, 0}), box);

  // A ball resting on it falls once it is disabled.
  Object("Ball", {0, 3, 0})->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  auto* rb = GameObject::Find("Ball")->AddComponent<Rigidbody2D>();
  Frames(100);
  // Rest height is the box's top at 0.5 plus the radius 0.5.
  EXPECT_NEAR(rb->transform()->position().y, 1, 0.03f);
  box->SetEnabled(false);
  Frames(20);
  // The ball must start falling again by itself, even if Box2D had put it to sleep while it
  // rested.
  EXPECT_LT(rb->transform()->position().y, 0.5f);
}

TEST_F(ColliderTest, MakingAColliderATriggerAtRunTimeLetsBodiesThrough) {
  BoxCollider2D* shelf = Box("Shelf", {0, 0, 0}, {4, 0.5f});
  GameObject* ball = Object("Ball", {0, 2, 0});
  ball->AddComponent<ContactLog>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody2D>();
  Frames(60);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);  // resting on the shelf
  EXPECT_EQ(ball->GetComponent<ContactLog>()->Count("Collision:Shelf"), 1);

  shelf->SetIsTrigger(true);
  Frames(30);
  // The shelf's underside is at -0.25, so a ball of radius 0.25 is clear of it below -0.5. By then
  // both the enter and the exit must have been heard.
  EXPECT_LT(ball->transform()->position().y, -0.5f);
  EXPECT_EQ(ball->GetComponent<ContactLog>()->Count("Enter:Shelf"), 1);
  EXPECT_EQ(ball->GetComponent<ContactLog>()->Count("Exit:Shelf"), 1);

  // And solid again: a second ball lands on it.
  shelf->SetIsTrigger(false);
  GameObject* second = Object("Second", {1, 2, 0});
  second->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  second->AddComponent<Rigidbody2D>();
  Frames(60);
  EXPECT_NEAR(second->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(ColliderTest, RaycastFindsTheFirstColliderAlongTheRay) {
  BoxCollider2D* near = Box("Near", {3, 0, 0}, {1, 1});
  Box("Far", {6, 0, 0}, {1, 1});
  BoxCollider2D* zone = Box("Zone", {0, 5, 0}, {2, 2}, true);

  // The direction is deliberately not of length 1: the distance must come out in world units, 3 -
  // 0.5 = 2.5, and not as 1.25 multiples of (2, 0).
  RaycastHit2D hit = world().Raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
  EXPECT_NEAR(hit.distance, 2.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4f);

  EXPECT_FALSE(world().Raycast({0, 0}, {1, 0}, 2.0f));  // too short
  EXPECT_FALSE(world().Raycast({0, 0}, {-1, 0}));
  // A zero direction gives no hit rather than an error.
  EXPECT_FALSE(world().Raycast({0, 0}, {0, 0}));
  EXPECT_EQ(world().Raycast({0, 0}, {0, 1}).collider, zone);  // triggers count

  near->SetEnabled(false);
  EXPECT_EQ(world().Raycast({0, 0}, {1, 0}).collider->name(), "Far");
}

TEST_F(ColliderTest, ClonedTemplatesBuildTheirOwnShapes) {
  GameObject* tmpl = GameObject::CreateTemplate("Drop");
  tmpl->AddComponent<ContactLog>();
  auto* trigger = tmpl->AddComponent<BoxCollider2D>();
  trigger->SetIsTrigger(true);
  EXPECT_EQ(trigger->shapeCount(), 0);  // templates never join the world

  GameObject* left = Instantiate(tmpl, Vector3(-5, 0, 0), Quaternion::identity());
  GameObject* right = Instantiate(tmpl, Vector3(5, 0, 0), Quaternion::identity());
  // Two, not three: the template itself is not counted.
  EXPECT_EQ(world().colliderCount(), 2);
  auto* leftBox = left->GetComponent<BoxCollider2D>();
  auto* rightBox = right->GetComponent<BoxCollider2D>();
  EXPECT_EQ(leftBox->shapeCount(), 1);
  EXPECT_TRUE(leftBox->OverlapPoint({-5, 0}));
  EXPECT_FALSE(leftBox->OverlapPoint({5, 0}));
  EXPECT_TRUE(rightBox->OverlapPoint({5, 0}));

  BoxCollider2D* mover = Box("Mover", {-5, 0, 0}, {0.5f, 0.5f});
  Body(mover, RigidbodyType2D::Kinematic);
  engine.Step(0.02f);
  EXPECT_EQ(left->GetComponent<ContactLog>()->events, std::vector<std::string>{"Enter:Mover"});
  EXPECT_TRUE(right->GetComponent<ContactLog>()->events.empty());

  // A copy of a live, registered collider gets its own shape too: the original going away leaves it.
  GameObject* third = Instantiate(left, Vector3(0, 10, 0), Quaternion::identity());
  auto* thirdBox = third->GetComponent<BoxCollider2D>();
  // Disabling the original must not take the copy's shape along. It also leaves Mover as the only
  // collider at (-5, 0), which makes the last query unambiguous.
  leftBox->SetEnabled(false);
  EXPECT_EQ(thirdBox->shapeCount(), 1);
  EXPECT_TRUE(thirdBox->OverlapPoint({0, 10}));
  EXPECT_EQ(world().OverlapPoint({-5, 0}), mover);
}

TEST_F(ColliderTest, AChildColliderMovesWithItsParentsBody) {
  GameObject* parent = Object("Cart", {0, 5, 0});
  auto* rb = parent->AddComponent<Rigidbody2D>();
  GameObject* wheel = GameObject::Create("Wheel", parent->transform());
  wheel->transform()->SetLocalPosition({2, 0, 0});
  wheel->transform()->SetLocalScale({2, 2, 1});
  auto* circle = wheel->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.5f);  // radius 1 with the scale
  // The wheel has no body of its own, so the one found is its parent's.
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  Frames(25);
  // Read after the fall, so the checks below follow the cart wherever it has got to.
  float y = parent->transform()->position().y;
  EXPECT_LT(y, 4);
  EXPECT_TRUE(circle->OverlapPoint({2.9f, y}));
  // The cart's own position is 2 away from the wheel's centre, outside its radius of 1.
  EXPECT_FALSE(circle->OverlapPoint({0, y}));
  Bounds2D b = circle->bounds();
  EXPECT_NEAR(b.center().x, 2, 1e-3f);
  // The diameter 2 * 0.5 * 2 = 2 is held to a tight tolerance, as a circle's bounds carry no skin
  // like a box's.
  EXPECT_NEAR(b.size().x, 2, 1e-3f);
}

}  // namespace
