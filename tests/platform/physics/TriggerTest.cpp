// Trigger areas: enter, stay and exit between kinds of bodies, at several frame times, and the ends
// of overlaps caused by disabling, deactivating and destroying.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

class TriggerTest : public PhysicsTest {
 protected:
  // A static trigger "Zone" at the origin and a kinematic solid "Mover" far to its right.
  void SetUpZoneAndMover() {
    zone = Box("Zone", {0, 0, 0}, {2, 2}, true);
    mover = Box("Mover", {10, 0, 0}, {1, 1});
    Body(mover, RigidbodyType2D::Kinematic);
  }
  int FixedStepsSoFar() const { return static_cast<int>(std::lround(engine.clock().fixedTime / Engine::kFixedDeltaTime)); }

  BoxCollider2D* zone = nullptr;
  BoxCollider2D* mover = nullptr;
};

// One enter, a stay on every later fixed step of the overlap, one exit: whatever the frame time.
class TriggerCountTest : public TriggerTest, public ::testing::WithParamInterface<float> {};

TEST_P(TriggerCountTest, EnterOnceThenStayPerFixedStepThenExit) {
  const float dt = GetParam();
  SetUpZoneAndMover();
  Frames(3, dt);
  EXPECT_TRUE(LogOf(zone)->events.empty());

  mover->transform()->SetLocalPosition({0.5f, 0, 0});
  int before = FixedStepsSoFar();
  Frames(20, dt);
  int stepsInside = FixedStepsSoFar() - before;
  ASSERT_GT(stepsInside, 3);

  for (ContactLog* log : {LogOf(zone), LogOf(mover)}) {
    const std::string other = log == LogOf(zone) ? "Mover" : "Zone";
    EXPECT_EQ(log->Count("Enter:" + other), 1);
    EXPECT_EQ(log->Count("Stay:" + other), stepsInside - 1);
    EXPECT_EQ(log->Count("Exit:" + other), 0);
    ASSERT_FALSE(log->events.empty());
    EXPECT_EQ(log->events.front(), "Enter:" + other);
  }

  mover->transform()->SetLocalPosition({10, 0, 0});
  // Until a fixed step has run nothing can end; run frames until one has.
  int now = FixedStepsSoFar();
  while (FixedStepsSoFar() == now) engine.Step(dt);
  Frames(5, dt);
  EXPECT_EQ(LogOf(zone)->Count("Exit:Mover"), 1);
  EXPECT_EQ(LogOf(mover)->Count("Exit:Zone"), 1);
  EXPECT_EQ(LogOf(zone)->Count("Stay:Mover"), stepsInside - 1);
  EXPECT_EQ(LogOf(zone)->events.back(), "Exit:Mover");
}

// 0.02 s: one fixed step per frame; 0.05 s: two or three; 0.01 s: none on every other frame.
INSTANTIATE_TEST_SUITE_P(FrameTimes, TriggerCountTest, ::testing::Values(0.02f, 0.05f, 0.01f));

TEST_F(TriggerTest, FiftyMillisecondFramesRunTwoOrThreeStaysEach) {
  SetUpZoneAndMover();
  mover->transform()->SetLocalPosition({0, 0, 0});
  engine.Step(0.05f);  // steps 1 and 2: enter, stay
  EXPECT_EQ(LogOf(zone)->events, (std::vector<std::string>{"Enter:Mover", "Stay:Mover"}));
  engine.Step(0.05f);  // 0.06 s accumulated: three more stays
  EXPECT_EQ(LogOf(zone)->Count("Stay:Mover"), 4);
}

TEST_F(TriggerTest, KinematicBodyMovedByItsTransformEntersAStaticTrigger) {
  SetUpZoneAndMover();
  engine.Step(0.02f);
  // Walk it in the way a dragged object moves: its transform set every frame.
  for (int i = 0; i < 10 && LogOf(zone)->events.empty(); ++i) {
    mover->transform()->SetLocalPosition(mover->transform()->localPosition - Vector3{1.0f, 0, 0});
    engine.Step(0.02f);
  }
  EXPECT_EQ(LogOf(zone)->events, std::vector<std::string>{"Enter:Mover"});
  EXPECT_EQ(LogOf(mover)->events, std::vector<std::string>{"Enter:Zone"});
  // It is kinematic: it went where its transform was put, not pushed by anything.
  EXPECT_FLOAT_EQ(mover->transform()->position().y, 0);
}

TEST_F(TriggerTest, WhichPairsReportOverlaps) {
  struct Case {
    const char* name;
    bool aHasBody;
    RigidbodyType2D aType;
    bool aTrigger;
    bool bHasBody;
    RigidbodyType2D bType;
    bool bTrigger;
    bool reports;
  };
  const Case cases[] = {
      {"two static triggers", false, RigidbodyType2D::Static, true, false, RigidbodyType2D::Static, true, false},
      {"static body and static trigger", true, RigidbodyType2D::Static, false, false, RigidbodyType2D::Static, true, false},
      {"kinematic and static trigger", true, RigidbodyType2D::Kinematic, false, false, RigidbodyType2D::Static, true, true},
      {"kinematic trigger and static solid", true, RigidbodyType2D::Kinematic, true, false, RigidbodyType2D::Static, false, true},
      {"two kinematic triggers", true, RigidbodyType2D::Kinematic, true, true, RigidbodyType2D::Kinematic, true, true},
      {"dynamic and static trigger", true, RigidbodyType2D::Dynamic, false, false, RigidbodyType2D::Static, true, true},
      {"two solids are no trigger pair", true, RigidbodyType2D::Kinematic, false, false, RigidbodyType2D::Static, false, false},
  };
  world().SetGravity({0, 0});
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxCollider2D* a = Box("A", {x, 0, 0}, {1, 1}, c.aTrigger);
    BoxCollider2D* b = Box("B", {x + 0.5f, 0, 0}, {1, 1}, c.bTrigger);
    if (c.aHasBody) Body(a, c.aType);
    if (c.bHasBody) Body(b, c.bType);
    Frames(3);
    EXPECT_EQ(LogOf(a)->Count("Enter:B"), c.reports ? 1 : 0);
    EXPECT_EQ(LogOf(b)->Count("Enter:A"), c.reports ? 1 : 0);
    EXPECT_EQ(LogOf(a)->CountPrefix("Collision"), 0);
    x += 10;
  }
}

TEST_F(TriggerTest, ADynamicBallFallsThroughATriggerAndReportsEnterAndExit) {
  BoxCollider2D* zone = Box("Zone", {0, 0, 0}, {4, 1}, true);
  GameObject* ball = Object("Ball", {0, 3, 0});
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  ball->AddComponent<Rigidbody2D>();
  Frames(100);
  EXPECT_EQ(LogOf(zone)->Count("Enter:Ball"), 1);
  EXPECT_EQ(LogOf(zone)->Count("Exit:Ball"), 1);
  EXPECT_GT(LogOf(zone)->Count("Stay:Ball"), 0);
  EXPECT_LT(ball->transform()->position().y, -5);  // a trigger does not hold it up
}

TEST_F(TriggerTest, LeavingOneAreaAndEnteringAnotherInOneStepReportsTheExitFirst) {
  BoxCollider2D* a = Box("A", {0, 0, 0}, {1, 1}, true);
  Box("B", {5, 0, 0}, {1, 1}, true);
  BoxCollider2D* mover = Box("Mover", {0, 0, 0}, {0.5f, 0.5f});
  Body(mover, RigidbodyType2D::Kinematic);
  Frames(2);
  mover->transform()->SetLocalPosition({5, 0, 0});
  LogOf(mover)->events.clear();
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(mover)->events, (std::vector<std::string>{"Exit:A", "Enter:B"}));
  EXPECT_EQ(LogOf(a)->events.back(), "Exit:Mover");
}

TEST_F(TriggerTest, DisablingAColliderEndsItsOverlapsAtOnceAndEnablingStartsThemAgain) {
  SetUpZoneAndMover();
  mover->transform()->SetLocalPosition({0, 0, 0});
  Frames(3);
  zone->SetEnabled(false);
  // Delivered at once, without a step.
  EXPECT_EQ(LogOf(mover)->events.back(), "Exit:Zone");
  EXPECT_EQ(LogOf(zone)->events.back(), "Exit:Mover");
  EXPECT_EQ(zone->shapeCount(), 0);
  Frames(3);
  EXPECT_EQ(LogOf(mover)->Count("Exit:Zone"), 1);
  EXPECT_EQ(LogOf(mover)->Count("Stay:Zone"), 2);  // none while disabled

  zone->SetEnabled(true);
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(mover)->Count("Enter:Zone"), 2);
  EXPECT_EQ(LogOf(mover)->events.back(), "Enter:Zone");
}

TEST_F(TriggerTest, DeactivatingAnObjectEndsItsOverlaps) {
  SetUpZoneAndMover();
  mover->transform()->SetLocalPosition({0, 0, 0});
  Frames(2);
  mover->gameObject()->SetActive(false);
  EXPECT_EQ(LogOf(zone)->events.back(), "Exit:Mover");
  Frames(3);
  EXPECT_EQ(LogOf(zone)->Count("Stay:Mover"), 1);
  mover->gameObject()->SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(zone)->Count("Enter:Mover"), 2);
}

TEST_F(TriggerTest, ADestroyedObjectsOverlapEndsWithAnExit) {
  SetUpZoneAndMover();
  mover->transform()->SetLocalPosition({0, 0, 0});
  Frames(2);
  Destroy(mover->gameObject());
  engine.Step(0.02f);  // destroyed at the end of this frame
  EXPECT_EQ(LogOf(zone)->Count("Exit:Mover"), 1);
  EXPECT_EQ(LogOf(zone)->events.back(), "Exit:Mover");
  EXPECT_EQ(world().colliderCount(), 1);
  EXPECT_EQ(world().bodyCount(), 0);
  Frames(3);
  EXPECT_EQ(LogOf(zone)->Count("Exit:Mover"), 1);
}

// A body on a parent with its collider on a child: both objects hear about the child's contacts.
TEST_F(TriggerTest, EventsReachTheColliderObjectAndTheBodyObject) {
  BoxCollider2D* zone = Box("Zone", {0, 0, 0}, {2, 2}, true);
  GameObject* player = Object("Player", {10, 0, 0});
  auto* playerLog = player->AddComponent<ContactLog>();
  player->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  GameObject* hand = GameObject::Create("Hand", player->transform());
  hand->transform()->SetLocalPosition({1, 0, 0});
  auto* handLog = hand->AddComponent<ContactLog>();
  hand->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  Frames(2);
  EXPECT_EQ(hand->GetComponent<BoxCollider2D>()->attachedRigidbody(), player->GetComponent<Rigidbody2D>());

  player->transform()->SetLocalPosition({-1, 0, 0});  // the hand at x = 0, inside the zone
  engine.Step(0.02f);
  EXPECT_EQ(handLog->events, std::vector<std::string>{"Enter:Zone"});
  EXPECT_EQ(playerLog->events, std::vector<std::string>{"Enter:Zone"});
  EXPECT_EQ(LogOf(zone)->events, std::vector<std::string>{"Enter:Hand"});
}

// Disables the other collider when it enters: the world must survive changes made from callbacks.
class DisableOnEnter : public Behaviour {
  COMPONENT(DisableOnEnter)
 public:
  int exits = 0;
  void OnTriggerEnter2D(Collider2D* other) override { other->SetEnabled(false); }
  void OnTriggerExit2D(Collider2D*) override { ++exits; }
};

TEST_F(TriggerTest, ACallbackMayDisableTheOtherCollider) {
  BoxCollider2D* zone = Box("Zone", {0, 0, 0}, {4, 4}, true);
  auto* guard = zone->gameObject()->AddComponent<DisableOnEnter>();
  std::vector<BoxCollider2D*> movers;
  for (int i = 0; i < 3; ++i) {
    movers.push_back(Box(std::string("M").append(std::to_string(i)), {0.5f * i, 0, 0}, {0.5f, 0.5f}));
    Body(movers.back(), RigidbodyType2D::Kinematic);
  }
  Frames(5);
  for (BoxCollider2D* m : movers) {
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(LogOf(m)->events, (std::vector<std::string>{"Enter:Zone", "Exit:Zone"}));
  }
  EXPECT_EQ(guard->exits, 3);
  EXPECT_EQ(LogOf(zone)->CountPrefix("Stay"), 0);
}

}  // namespace

namespace {

// Many areas at rest and a few moving bodies: the world looks for their overlaps from the moving
// side. The events must be those it gives when it looks from the areas (with more moving bodies
// than areas, here far away and touching nothing): the same, step by step.
class RestingAreasTest : public PhysicsTest {
 protected:
  // In an engine of its own: four areas along a row, an L-shaped polygon area of two pieces and an
  // area on a static body, a kinematic ball and a kinematic trigger sweeping along the row from
  // either end, and `farMovers` moving bodies far off. Every event of 150 steps, "step object event".
  std::vector<std::string> SweepLog(int farMovers) {
    Engine own;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 4; ++i) logs.push_back(LogOf(Box("Area" + std::to_string(i), {2.0f * i, 0, 0}, {1, 1}, true)));
    GameObject* l = Object("L", {8, 0, 0});
    logs.push_back(l->AddComponent<ContactLog>());
    auto* poly = l->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {-0.5f, 0.5f}});
    poly->SetIsTrigger(true);
    BoxCollider2D* shelf = Box("Shelf", {10, 0, 0}, {1, 1}, true);
    Body(shelf, RigidbodyType2D::Static);
    logs.push_back(LogOf(shelf));
    GameObject* ball = Object("Ball", {-2, 0.2f, 0});
    logs.push_back(ball->AddComponent<ContactLog>());
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    Body(ball->transform(), RigidbodyType2D::Kinematic)->SetVelocity({5, 0});
    BoxCollider2D* sweeper = Box("Sweeper", {12, -0.2f, 0}, {0.4f, 0.4f}, true);
    Body(sweeper, RigidbodyType2D::Kinematic)->SetVelocity({-5, 0});
    logs.push_back(LogOf(sweeper));
    for (int i = 0; i < farMovers; ++i) Body(Box("Far", {100.0f + 3 * i, 50, 0}, {1, 1}), RigidbodyType2D::Kinematic);

    std::vector<std::string> out;
    for (int step = 0; step < 150; ++step) {
      own.Step(0.02f);
      for (ContactLog* log : logs) {
        for (const std::string& e : log->events) out.push_back(std::to_string(step) + " " + log->name() + " " + e);
        log->events.clear();
      }
    }
    return out;
  }
  static int Count(const std::vector<std::string>& log, const std::string& object, const std::string& event) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& e) {
      return e.find(" " + object + " " + event) != std::string::npos &&
             e.compare(e.size() - event.size(), event.size(), event) == 0;
    }));
  }
};

TEST_F(RestingAreasTest, LookingFromTheMovingSideFindsTheSameOverlapsStepByStep) {
  const std::vector<std::string> fromMovers = SweepLog(0);
  const std::vector<std::string> fromAreas = SweepLog(10);
  EXPECT_EQ(fromMovers, fromAreas);
  // Both sweeps met every area at rest once, the ball each for several steps; and each other.
  for (const char* area : {"Area0", "Area1", "Area2", "Area3", "L", "Shelf"}) {
    SCOPED_TRACE(area);
    for (const char* mover : {"Ball", "Sweeper"}) {
      EXPECT_EQ(Count(fromMovers, area, std::string("Enter:") + mover), 1);
      EXPECT_EQ(Count(fromMovers, area, std::string("Exit:") + mover), 1);
    }
    EXPECT_GT(Count(fromMovers, area, "Stay:Ball"), 1);
  }
  EXPECT_EQ(Count(fromMovers, "Ball", "Enter:Sweeper"), 1);
  EXPECT_EQ(Count(fromMovers, "Sweeper", "Enter:Ball"), 1);
}

}  // namespace
