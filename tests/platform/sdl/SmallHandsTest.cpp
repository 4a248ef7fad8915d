// Small hands on a touch screen, fed as SDL delivers finger events and played by stepping the
// engine: a resting thumb never blocks a tap, the newest finger is the pointer, wobbly and long
// presses are clicks, and a drag is handed over cleanly.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/TouchPointer.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointerRouter.h"
#include "platform/sdl/SdlInput.h"

namespace {

// Records the pointer hooks of its object; with `follows` it is dragged along like a toy.
class Toy : public Behaviour {
  COMPONENT(Toy)

 public:
  std::vector<std::string> events;
  bool follows = false;
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  void OnPointerDown() override { events.push_back("Down"); }
  void OnPointerUp() override { events.push_back("Up"); }
  void OnPointerClick() override { events.push_back("Click"); }
  void OnPointerDrag() override {
    if (!follows) return;
    Vector3 p = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    transform()->SetLocalPosition({p.x, p.y, 0});
  }
};

class SmallHandsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;
  Engine engine;
  SdlInput input;

  void SetUp() override {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();  // 10 units of height: 72 pixels a unit
    engine.GetSystem<PhysicsWorld>();
  }

  // A toy of 2 x 2 units (144 pixels) centred at a screen point.
  Toy* MakeToy(const std::string& name, Vector2 screen) {
    GameObject* go = GameObject::Create(name);
    Vector3 w = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0});
    go->transform()->SetLocalPosition({w.x, w.y, 0});
    go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    return go->AddComponent<Toy>();
  }
  Vector2 ScreenOf(Toy* toy) {
    Vector3 s = Camera::main()->WorldToScreenPoint(toy->transform()->position());
    return {s.x, s.y};
  }

  // Finger events as SDL gives them: positions from 0 to 1, y down from the top.
  void Finger(Uint32 type, SDL_FingerID id, Vector2 screen) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = screen.x / kWidth;
    e.tfinger.y = (kHeight - 1 - screen.y) / kHeight;
    ASSERT_TRUE(input.Handle(e, kWidth, kHeight));
  }
  void Down(SDL_FingerID id, Vector2 p) { Finger(SDL_FINGERDOWN, id, p); }
  void Move(SDL_FingerID id, Vector2 p) { Finger(SDL_FINGERMOTION, id, p); }
  void Up(SDL_FingerID id, Vector2 p) { Finger(SDL_FINGERUP, id, p); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  float Slop() { return TouchPointer::Current().slopPixels(); }
};

TEST_F(SmallHandsTest, AThumbRestingOnTheEdgeNeverBlocksATapOnAButton) {
  Toy* button = MakeToy("Button", {640, 360});
  Toy* edge = MakeToy("EdgeButton", {40, 360});  // under the thumb
  const Vector2 thumb{30, 380};
  Down(1, thumb);
  Frames(60);
  EXPECT_EQ(edge->events, (std::vector<std::string>{"Down"}));

  for (int tap = 0; tap < 3; ++tap) {
    Down(2, {640 + 10.0f * tap, 360});
    Frames(6);
    // The thumb shifts a little now and then while it holds the tablet; a thumb also rolls.
    Move(1, thumb + Vector2{2.0f * (tap % 2), 1});
    Frames(3);
    Up(2, {640 + 10.0f * tap, 360});
    Frames(30);
    EXPECT_EQ(button->Count("Click"), tap + 1) << "tap " << tap;
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the thumb did not take the pointer back";
  }
  // Even a big roll of the resting thumb takes nothing back, and its lift clicks nothing.
  Move(1, thumb + Vector2{0, 120});
  Frames(5);
  EXPECT_FALSE(Input::GetMouseButton(0));
  Up(1, thumb + Vector2{0, 120});
  Frames(5);
  EXPECT_EQ(edge->events, (std::vector<std::string>{"Down", "Up"}));
  EXPECT_EQ(button->Count("Click"), 3);
  EXPECT_EQ(button->Count("Down"), 3);
}

TEST_F(SmallHandsTest, TwoFingersDownAndTheFirstLiftsGivesNoClickAndNoJump) {
  Toy* first = MakeToy("First", {400, 360});
  Toy* second = MakeToy("Second", {900, 360});
  Down(1, {400, 360});
  Frames(3);
  Down(2, {900, 360});
  Frames(3);
  EXPECT_EQ(first->events, (std::vector<std::string>{"Down", "Up"}));  // handed over: no click
  EXPECT_EQ(second->events, (std::vector<std::string>{"Down"}));
  EXPECT_EQ(Input::mousePosition(), Vector3(900, 360, 0));

  Up(1, {400, 360});
  engine.Step(1.0f / 60);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(900, 360, 0));
  Frames(3);
  EXPECT_EQ(first->Count("Click"), 0);
  EXPECT_EQ(second->events, (std::vector<std::string>{"Down"}));

  Up(2, {900, 360});
  Frames(1);
  EXPECT_EQ(second->events, (std::vector<std::string>{"Down", "Click", "Up"}));
}

TEST_F(SmallHandsTest, AWobblyTapIsAClickAndADragStartsOnlyPastTheSlop) {
  const float slop = Slop();
  ASSERT_GT(slop, 10.0f);
  // Pressed near the button's right side (it ends at x 712), the finger wobbles to the right and
  // lifts there, off the button but for the first rows within the slop.
  struct Row {
    float wobble;
    bool clicks;
  };
  const Row rows[] = {{4, true}, {slop - 1, true}, {slop + 2, false}};
  for (const Row& row : rows) {
    Toy* button = MakeToy("Button", {640, 360});
    Toy* toy = MakeToy("Toy", {640, 100});
    toy->follows = true;
    const Vector2 press{705, 360};
    const Vector2 lift = press + Vector2{row.wobble, 1};
    Down(1, press);
    Frames(2);
    Move(1, press + Vector2{row.wobble * 0.5f, -2});
    Frames(2);
    Move(1, lift);
    Frames(2);
    EXPECT_EQ(Input::mousePosition(), Vector3(row.clicks ? press : lift)) << row.wobble;
    Up(1, lift);
    Frames(2);
    EXPECT_EQ(button->Count("Click"), row.clicks ? 1 : 0) << row.wobble;
    EXPECT_EQ(button->Count("Up"), 1);
    Destroy(button->gameObject());
    Frames(1);

    // The same wobble on a toy that follows the finger: it moves only once past the slop.
    const Vector2 grab{640, 100};
    Down(2, grab);
    Frames(2);
    Move(2, grab + Vector2{row.wobble, 1});
    Frames(2);
    const Vector2 at = ScreenOf(toy);
    EXPECT_NEAR(at.x, row.clicks ? 640 : 640 + row.wobble, 0.5f) << row.wobble;
    Up(2, grab + Vector2{row.wobble, 1});
    Frames(2);
    Destroy(toy->gameObject());
    Frames(1);
  }
}

TEST_F(SmallHandsTest, ALongStillPressIsAPressAndHoldThenAClick) {
  Toy* button = MakeToy("Button", {640, 360});
  Down(1, {630, 350});
  Frames(1);
  EXPECT_EQ(button->events, (std::vector<std::string>{"Down"}));
  for (int i = 0; i < 180; ++i) {  // three seconds with the small tremble of a still finger
    if (i % 20 == 0) Move(1, {630.0f + static_cast<float>(i % 40 == 0), 350});
    Frames(1);
  }
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(button->events, (std::vector<std::string>{"Down"}));
  Up(1, {631, 350});
  Frames(1);
  EXPECT_EQ(button->events, (std::vector<std::string>{"Down", "Click", "Up"}));
}

TEST_F(SmallHandsTest, ADragIsHandedOverToASecondFinger) {
  Toy* balloon = MakeToy("Balloon", {300, 360});
  balloon->follows = true;
  Down(1, {300, 360});
  Frames(2);
  for (int i = 1; i <= 10; ++i) {
    Move(1, {300.0f + 20 * i, 360});
    Frames(1);
  }
  EXPECT_NEAR(ScreenOf(balloon).x, 500, 0.5f);

  // A second finger lands on the balloon: the first lets go where it is, the second carries on.
  Down(2, {510, 370});
  Frames(1);
  EXPECT_EQ(balloon->events, (std::vector<std::string>{"Down", "Up"}));
  EXPECT_NEAR(ScreenOf(balloon).x, 500, 0.5f);
  Frames(1);
  EXPECT_EQ(balloon->Count("Down"), 2);
  for (int i = 1; i <= 10; ++i) {
    Move(2, {510.0f + 20 * i, 370});
    Move(1, {500, 360.0f - 5 * i});  // the first finger still wanders; it is not the pointer
    Frames(1);
  }
  EXPECT_NEAR(ScreenOf(balloon).x, 710, 0.5f);
  EXPECT_NEAR(ScreenOf(balloon).y, 370, 0.5f);
  Up(2, {710, 370});
  Frames(1);
  // Only the second finger's release clicks (it lets go over the balloon it carries).
  EXPECT_EQ(balloon->events, (std::vector<std::string>{"Down", "Up", "Down", "Click", "Up"}));

  // With the pointer free, the first finger moving on takes it back (it is not resting).
  Move(1, {700, 300});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(700, 300, 0));
  Up(1, {700, 300});
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SmallHandsTest, ASecondFingerElsewhereDropsTheDraggedToyWhereTheFirstWas) {
  Toy* balloon = MakeToy("Balloon", {300, 360});
  Toy* other = MakeToy("Other", {1000, 360});
  balloon->follows = true;
  Down(1, {300, 360});
  Frames(2);
  Move(1, {400, 380});
  Frames(2);
  Down(2, {1000, 360});
  Frames(1);
  EXPECT_EQ(balloon->events, (std::vector<std::string>{"Down", "Up"}));
  EXPECT_NEAR(ScreenOf(balloon).x, 400, 0.5f);
  EXPECT_NEAR(ScreenOf(balloon).y, 380, 0.5f);
  EXPECT_TRUE(other->events.empty());
  Frames(1);
  EXPECT_EQ(other->events, (std::vector<std::string>{"Down"}));
  Up(2, {1000, 360});
  Frames(1);
  EXPECT_EQ(other->events, (std::vector<std::string>{"Down", "Click", "Up"}));
  EXPECT_EQ(balloon->Count("Click"), 0);
}

}  // namespace
