// Pointer routing to world colliders: press, drag, release, click, hover, depth order and the user
// interface taking the pointer.
#include "PhysicsFixture.h"

namespace {

// Stands for the user-interface system: it runs before the router and may take the pointer.
class FakeInterface : public EngineSystem {
 public:
  bool takesPointer = false;
  void OnInput() override {
    // The flag is set again on each frame while the interface holds the pointer and is not cleared
    // here, so the second press in the interface test relies on it not lasting into later frames.
    if (takesPointer) Engine::current().input.pointerOverUI = true;
  }
  // The order has to be below the router's, which must find the flag already set when it handles
  // the same frame's press.
  int Order() const override { return -10; }
};

// Each test needs the main camera from SetUp, because the helpers turn world points into screen
// points through it.
class PointerTest : public PhysicsTest {
 protected:
  void SetUp() override { MainCamera(); }
  using Events = std::vector<std::string>;
};

TEST_F(PointerTest, PressAndReleaseOnTheSameColliderIsAClick) {
  BoxCollider2D* button = Box("Button", {1, 1, 0}, {1, 1});
  engine.Step(0.02f);
  PressAt({1, 1});
  engine.Step(0.02f);
  // Hover is worked out after the press within a frame, so Down comes before PointerEnter.
  EXPECT_EQ(LogOf(button)->events, (Events{"Down", "PointerEnter"}));
  // The box spans 0.5 to 1.5 on both axes, so the pointer moves but stays on the button: still a
  // click, and no PointerExit.
  ReleaseAt({1.2f, 1.2f});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(button)->events, (Events{"Down", "PointerEnter", "Click", "Up"}));
}

TEST_F(PointerTest, ReleasedElsewhereGivesUpButNoClick) {
  BoxCollider2D* button = Box("Button", {0, 0, 0}, {1, 1});
  BoxCollider2D* other = Box("Other", {3, 0, 0}, {1, 1});
  PressAt({0, 0});
  engine.Step(0.02f);
  ReleaseAt({3, 0});  // over another collider
  engine.Step(0.02f);
  // Up follows the collider that was pressed, not the one under the pointer; the other one only
  // notices the hover.
  EXPECT_EQ(LogOf(button)->Count("Up"), 1);
  EXPECT_EQ(LogOf(button)->Count("Click"), 0);
  EXPECT_EQ(LogOf(other)->Count("Up"), 0);
  EXPECT_EQ(LogOf(other)->Count("Down"), 0);
  EXPECT_EQ(LogOf(other)->Count("PointerEnter"), 1);
}

TEST_F(PointerTest, DragComesEveryFrameWhileHeldEvenOffTheCollider) {
  BoxCollider2D* item = Box("Item", {0, 0, 0}, {1, 1}, true);  // touch areas are mostly triggers
  PressAt({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(item)->Count("Down"), 1);
  EXPECT_EQ(LogOf(item)->Count("Drag"), 0);  // not in the frame of the press
  Frames(3);
  MoveTo({5, 4});
  Frames(2);
  // Three frames over the item and two at (5, 4) make five; neither the press frame nor the
  // release frame adds one.
  EXPECT_EQ(LogOf(item)->Count("Drag"), 5);
  EXPECT_EQ(LogOf(item)->Count("PointerExit"), 1);
  ReleaseAt({5, 4});
  Frames(3);
  EXPECT_EQ(LogOf(item)->Count("Drag"), 5);
  EXPECT_EQ(LogOf(item)->events.back(), "Up");
  EXPECT_EQ(LogOf(item)->Count("Click"), 0);
}

TEST_F(PointerTest, TheColliderNearestTheCameraTakesThePress) {
  // The camera is at z -10, so a smaller z is nearer: Front is 9 away, Middle 10 and Back 15. They
  // are created out of depth order so that creation order cannot produce the expected result.
  BoxCollider2D* back = Box("Back", {0, 0, 5}, {4, 4});
  BoxCollider2D* front = Box("Front", {0, 0, -1}, {1, 1});
  BoxCollider2D* middle = Box("Middle", {0, 0, 0}, {2, 2});
  PressAt({0, 0});
  engine.Step(0.02f);
  ReleaseAt({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(front)->events, (Events{"Down", "PointerEnter", "Click", "Up"}));
  EXPECT_TRUE(LogOf(middle)->events.empty());
  EXPECT_TRUE(LogOf(back)->events.empty());
  EXPECT_EQ(world().OverlapPointAll({0, 0}), (std::vector<Collider2D*>{front, middle, back}));

  // Off the front one, the middle one is nearest.
  PressAt({0.8f, 0});
  // At x 0.8 the point is past Front's edge at 0.5 but within Middle's at 1 and Back's at 2.
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(middle)->Count("Down"), 1);
  EXPECT_EQ(LogOf(back)->Count("Down"), 0);
}

TEST_F(PointerTest, AtEqualDepthTheColliderEnabledLastWins) {
  BoxCollider2D* first = Box("First", {0, 0, 0}, {1, 1});
  BoxCollider2D* second = Box("Second", {0, 0, 0}, {1, 1});
  EXPECT_EQ(world().OverlapPoint({0, 0}), second);
  // Switching it off and on makes it the latest enabled, which reverses the tie without moving
  // anything.
  first->SetEnabled(false);
  first->SetEnabled(true);
  EXPECT_EQ(world().OverlapPoint({0, 0}), first);
  PressAt({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(first)->Count("Down"), 1);
  EXPECT_EQ(LogOf(second)->Count("Down"), 0);
}

TEST_F(PointerTest, APressTakenByTheInterfaceReachesNoCollider) {
  auto& ui = engine.GetSystem<FakeInterface>();
  BoxCollider2D* button = Box("Button", {0, 0, 0}, {1, 1});
  ui.takesPointer = true;
  PressAt({0, 0});
  engine.Step(0.02f);
  Frames(2);
  // The interface lets go before the release, so what keeps Up and Click away is that no collider
  // was ever pressed, not the flag.
  ui.takesPointer = false;
  ReleaseAt({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(button)->Count("Down"), 0);
  EXPECT_EQ(LogOf(button)->Count("Drag"), 0);
  EXPECT_EQ(LogOf(button)->Count("Up"), 0);
  EXPECT_EQ(LogOf(button)->Count("Click"), 0);

  // The same press without the interface in the way.
  PressAt({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(button)->Count("Down"), 1);
}

TEST_F(PointerTest, HoverEntersAndExitsWithoutAPress) {
  BoxCollider2D* duck = Box("Duck", {2, 0, 0}, {1, 1});
  MoveTo({0, 0});
  engine.Step(0.02f);
  MoveTo({2, 0});
  engine.Step(0.02f);
  // Resting on the duck for two more frames must not repeat PointerEnter.
  Frames(2);
  MoveTo({2, 3});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(duck)->events, (Events{"PointerEnter", "PointerExit"}));
  EXPECT_EQ(engine.GetSystem<PointerRouter>().hovered(), nullptr);
}

TEST_F(PointerTest, ATapInsideOneFrameIsPressThenClick) {
  BoxCollider2D* button = Box("Button", {0, 0, 0}, {1, 1});
  PressAt({0, 0});
  ReleaseAt({0, 0});
  engine.Step(0.02f);
  // Press and release are both handled before hover, so PointerEnter comes last here, unlike in a
  // press held over a frame.
  EXPECT_EQ(LogOf(button)->events, (Events{"Down", "Click", "Up", "PointerEnter"}));
}

TEST_F(PointerTest, ReleaseThenPressInOneFrameEndsTheOldPressWhereItWasAndPressesInTheNextFrame) {
  BoxCollider2D* a = Box("A", {0, 0, 0}, {1, 1});
  BoxCollider2D* b = Box("B", {3, 0, 0}, {1, 1});
  PressAt({0, 0});
  engine.Step(0.02f);
  ReleaseAt({0, 0});
  PressAt({3, 0});
  engine.Step(0.02f);
  // The pointer is already at (3, 0) when the step runs, yet the release still counts as a click
  // on A because it is judged at the place where it happened.
  EXPECT_EQ(LogOf(a)->events, (Events{"Down", "PointerEnter", "Click", "Up"}));  // read over A
  EXPECT_EQ(LogOf(b)->Count("Down"), 0);
  // The new press is held back for one step, so for that step nothing is pressed.
  EXPECT_EQ(engine.GetSystem<PointerRouter>().pressed(), nullptr);
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(b)->Count("Down"), 1);
  EXPECT_EQ(LogOf(a)->Count("Click"), 1);
  EXPECT_EQ(engine.GetSystem<PointerRouter>().pressed(), b);
}

TEST_F(PointerTest, HiddenCollidersTakeNoPointer) {
  // The three hidden boxes are hidden in different ways: component disabled, object inactive, body
  // not simulated. All are nearer than Live at z 3, so one that could still be hit would take the
  // press from it.
  BoxCollider2D* disabled = Box("Disabled", {0, 0, 0}, {1, 1});
  disabled->SetEnabled(false);
  BoxCollider2D* inactive = Box("Inactive", {0, 0, 0}, {1, 1});
  inactive->gameObject()->SetActive(false);
  BoxCollider2D* offline = Box("Offline", {0, 0, 0}, {1, 1});
  Body(offline, RigidbodyType2D::Kinematic)->simulated = false;
  BoxCollider2D* live = Box("Live", {0, 0, 3}, {1, 1});
  PressAt({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(LogOf(live)->Count("Down"), 1);
  for (BoxCollider2D* c : {disabled, inactive, offline}) EXPECT_TRUE(LogOf(c)->events.empty()) << c->name();
}

TEST_F(PointerTest, APressedColliderDestroyedWhileHeldEndsQuietly) {
  BoxCollider2D* worm = Box("Worm", {0, 0, 0}, {1, 1});
  PressAt({0, 0});
  engine.Step(0.02f);
  Destroy(worm->gameObject());
  // After this step the test must not use worm again; it asks the router and the error log
  // instead.
  engine.Step(0.02f);
  EXPECT_EQ(engine.GetSystem<PointerRouter>().pressed(), nullptr);
  ReleaseAt({0, 0});
  Frames(2);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(PointerTest, ACollidersEventsGoToItsOwnObjectOnly) {
  GameObject* parent = Object("Parent", {0, 0, 0});
  auto* parentLog = parent->AddComponent<ContactLog>();
  // The body is on the parent and the collider on the child, so events sent to the body's object
  // would show up in the parent's log.
  parent->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  GameObject* child = GameObject::Create("Child", parent->transform());
  auto* childLog = child->AddComponent<ContactLog>();
  child->AddComponent<BoxCollider2D>();
  PressAt({0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(childLog->Count("Down"), 1);
  EXPECT_EQ(parentLog->Count("Down"), 0);
}

TEST_F(PointerTest, NoMainCameraNoHits) {
  BoxCollider2D* button = Box("Button", {0, 0, 0}, {1, 1});
  // The screen point has to be worked out while the camera is still active, since ScreenOf goes
  // through Camera::main(); that is why the press is fed directly instead of with PressAt.
  Vector2 screen = ScreenOf({0, 0});
  GameObject::Find("Main Camera")->SetActive(false);
  Input::FeedPointerDown(screen);
  engine.Step(0.02f);
  EXPECT_TRUE(LogOf(button)->events.empty());
}

}  // namespace
