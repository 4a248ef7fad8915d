// The scenery bath-salt shows on the real "Washing" scene, played with a finger: the toucan, the
// little lemons, the worms and the ball games answer touches in time; the snow game stops for good
// at its show's exit; the orange show gives the showers back after a show that hid them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bath/BathFingerFixture.h"
#include "bath/Shower.h"
#include "effects/Guacamole.h"
#include "effects/LittleLemon.h"
#include "effects/ThrowBalls.h"
#include "effects/Worm.h"
#include "effects/bathsalt/BathSaltAnimationIce.h"
#include "effects/bathsalt/BathSaltAnimationRose.h"
#include "effects/bathsalt/BathSaltAnimationSlimer.h"
#include "effects/bathsalt/BathSaltAnimationYellow.h"
#include "effects/bathsalt/BathSaltanimationGreen.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider2D.h"
#include "toolkit/drag/DragObject.h"

namespace {

// Fixture for the timed salt tests: PickSalt notes in `started` when the new show appeared, and
// AtTime and BeforeTime then step the engine to moments counted from there. PickSalt therefore has
// to run before a time such as `started + 2.1` means anything.
class ScenerySaltSceneTest : public BathFingerTest {
 protected:
  double started = 0;
  void SetUp() override {
    BathFingerTest::SetUp();
    Screen::SetSize(1280, 720);
  }
  double Now() const { return engine.clock().time; }
  // Steps on to the frame of `t`, or to the last one before it (frame times add up a hair off).
  void AtTime(double t) {
    while (Now() < t - kStep / 2) Steps(1);
  }
  // Stops one step short of the frame AtTime would stop on: with `t` ten steps ahead, AtTime takes
  // ten steps and this takes nine. Calling both with the same `t` checks the frames on either side
  // of a change. A time already past takes no steps.
  void BeforeTime(double t) {
    while (Now() + kStep < t - kStep / 2) Steps(1);
  }
  // Picks the bath salt of that colour (scrolling the list to it); its show, from the frame it started.
  template <class Show> Show* PickSalt(const std::string& colour) {
    // Kept from before the tap, because the old show can still be the summoned one for a while and
    // only a different one counts as the new pick.
    Ref<BathSaltAnimation> old = bath()->SummonedItemAnimation;
    OpenCategory("BathSalts");
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == "BathSalt_" + colour + "(Clone)") wanted = item;
    if (!wanted) return nullptr;
    // A slow drag that brings it to the middle, held still before letting go (no fling).
    for (int swipe = 0; swipe < 6 && std::fabs(wanted->transform()->position().y) > 2.4f; ++swipe) {
      // The finger starts on the item's side of the middle and moves by minus its height: an item
      // at y = -5 is dragged from -1.5 up to 3.5. Within 2.4 of the middle no swipe is needed, and
      // after six the tap goes ahead regardless.
      const float y = wanted->transform()->position().y;
      const Vector2 from{wanted->transform()->position().x, y < 0 ? -1.5f : 1.5f};
      Down(from);
      Glide(from + Vector2{0, -y}, 40);
      Steps(8);
      Up();
      Steps(30);
    }
    Tap(wanted->gameObject());
    // Single steps keep `started` exact to one step. The null check covers the time when no show
    // is summoned.
    for (int i = 0; i < 400; ++i) {
      BathSaltAnimation* now = bath()->SummonedItemAnimation.get();
      if (now && now != old.get()) break;
      Steps(1);
    }
    started = Now();
    // Null when the show is not of the type asked for, so callers assert on the result before
    // using it.
    return dynamic_cast<Show*>(bath()->SummonedItemAnimation.get());
  }
  void TapAt(Vector2 world) {
    finger = world;
    Down(world);
    Up();
  }
  std::string Face() const { return Playing(character()->_skeleton.get(), 0); }
  // Waits for the bath to be gone, so that the next LoadBath in the same test begins with a new
  // scene.
  void LeaveToMenu() {
    SceneManager::LoadSceneAsync("Menu");
    FramesUntil([this] { return !bath(); }, 200);
  }
};

TEST_F(ScenerySaltSceneTest, TheToucanTouchedWhileRestingActsAndTheTouchEndsTheHand) {
  ASSERT_NE(LoadBath(), nullptr);
  auto* green = PickSalt<BathSaltanimationGreen>("Green");
  ASSERT_NE(green, nullptr);
  // The hand has to be absent one step before 2.1 s and present on that frame, which pins its
  // arrival to a single step.
  BeforeTime(started + 2.1);
  EXPECT_FALSE(green->handObject());
  AtTime(started + 2.1);
  ASSERT_TRUE(green->handObject());
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "idle");
  TapAt(At(green->_toucan->transform()->GetChild(0)->gameObject()));
  const std::string act = Playing(green->_toucan.get(), 0);
  EXPECT_TRUE(act == "action" || act == "action2" || act == "attack") << act;
  // The hand is switched off at the touch itself, while its object gets 0.6 s to go; being marked
  // for destruction already counts as gone.
  EXPECT_FALSE(green->handEnabled());
  Seconds(0.6f);
  EXPECT_FALSE(green->handObject() && !green->handObject()->IsBeingDestroyed());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ScenerySaltSceneTest, ALittleLemonIgnoresAFingerInTheGrovesFirstSecondAndAnswersAfterIt) {
  ASSERT_NE(LoadBath(), nullptr);
  auto* yellow = PickSalt<BathSaltAnimationYellow>("Yellow");
  ASSERT_NE(yellow, nullptr);
  LittleLemon* lemon = yellow->_littleLemons[0].get();
  // Half a second in, the tap must neither drop the lemon nor dismiss the hand. The later tap at
  // 1.3 s is also counted from `started`, so the steps spent on this one do not delay it.
  AtTime(started + 0.5);
  TapAt(At(lemon->gameObject()));
  EXPECT_FALSE(lemon->Fallen);
  EXPECT_TRUE(yellow->HandEnabled);
  AtTime(started + 1.3);
  TapAt(At(lemon->gameObject()));
  EXPECT_TRUE(lemon->Fallen);
  EXPECT_FALSE(yellow->HandEnabled);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ScenerySaltSceneTest, AWormOutIsHitByAFingerAndTheCharacterReacts) {
  ASSERT_NE(LoadBath(), nullptr);
  auto* rose = PickSalt<BathSaltAnimationRose>("Rose");
  ASSERT_NE(rose, nullptr);
  Guacamole* game = rose->_guacamole.get();
  Worm* worm = nullptr;
  for (int i = 0; i < 400 && !worm; ++i) {
    Steps(1);
    // A worm counts as out once its collider is enabled and it has risen above y = -3; list
    // entries may be null. Checking after every step catches it while it is still up.
    for (const Ref<Worm>& w : game->_guacamole.value())
      if (w && w->_coll->enabled() && w->transform()->position().y > -3.0f) worm = w.get();
  }
  ASSERT_NE(worm, nullptr);
  TapAt(At(worm->gameObject()) + Vector2{0, -0.4f});
  EXPECT_EQ(Playing(worm->_bodySkeleton.get(), 0), "hit");
  const std::string face = Face();
  EXPECT_TRUE(face == "laugh" || face == "surprise" || face == "cover" || face == "no") << face;
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ScenerySaltSceneTest, AFingerThrowsSlimeAndSnowBallsThatTheCharacterAnswers) {
  for (const char* colour : {"Slime", "Ice"}) {
    SCOPED_TRACE(colour);
    ASSERT_NE(LoadBath(), nullptr);
    // Asked for by the base type, since one loop body serves both colours and needs only the
    // ThrowBalls found among the show's children.
    BathSaltAnimation* show = PickSalt<BathSaltAnimation>(colour);
    ASSERT_NE(show, nullptr);
    Seconds(1.2f);
    ThrowBalls* thrower = show->GetComponentInChildren<ThrowBalls>();
    ASSERT_NE(thrower, nullptr);
    TapAt({-4.2f, -2.6f});
    // Checked straight after the tap, before time moves on and the ball lands.
    ASSERT_NE(thrower->ballInFlight(), nullptr);
    Seconds(0.45f);
    const std::string face = Face();
    const std::string prefix = std::string(colour) == "Slime" ? "slime_" : "ice_";
    // Which reaction plays is left open. Slime may give slime_dodge, slime_idle or slime_hit, and
    // ice gives ice_dodge, cold or ice_hit; the last two names are accepted for both colours.
    EXPECT_TRUE(face == prefix + "dodge" || face == (prefix == "ice_" ? "cold" : "slime_idle") || face == prefix + "hit" ||
                face == "ice_throw" || face == "ice_laugh")
        << face;
    Seconds(0.5f);
    EXPECT_EQ(thrower->_totalBalls, 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    LeaveToMenu();
  }
}

TEST_F(ScenerySaltSceneTest, TheSnowGameStopsAtItsExitAndStaysStoppedWithABallLandingJustBefore) {
  ASSERT_NE(LoadBath(), nullptr);
  auto* ice = PickSalt<BathSaltAnimationIce>("Ice");
  ASSERT_NE(ice, nullptr);
  EXPECT_TRUE(character()->_canHit);
  Seconds(1.5f);
  TapAt({-4.2f, -2.6f});  // a snowball at the character, answered while the next pick begins
  Seconds(0.35f);
  ASSERT_NE(PickSalt<BathSaltAnimation>("Orange"), nullptr);
  EXPECT_FALSE(character()->_snowGameOn);
  Transform* snowBalls = bath()->ParentSnowBall.get();
  // Looks after every one of 300 steps, so a ball or throw that comes and goes quickly is still
  // caught, and the message names the step.
  for (int i = 0; i < 6 * 50; ++i) {
    Steps(1);
    ASSERT_EQ(snowBalls->childCount(), 0) << "step " << i;
    ASSERT_NE(Face(), "ice_throw") << "step " << i;
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ScenerySaltSceneTest, AfterABlueBathSaltTheOrangeShowsShowersCanBeDragged) {
  ASSERT_NE(LoadBath(), nullptr);
  // Found once, before any pick, so the same shower head is followed through being hidden and
  // shown again.
  GameObject* head = Named("Shower0");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(PickSalt<BathSaltAnimation>("Blue"), nullptr);
  Seconds(1.5f);
  EXPECT_FALSE(head->activeInHierarchy());  // the blue show hides them
  ASSERT_NE(PickSalt<BathSaltAnimation>("Orange"), nullptr);
  Seconds(1.5f);
  ASSERT_TRUE(head->activeInHierarchy());
  Shower* shower = head->GetComponent<Shower>();
  const Vector2 hanging = At(head);
  Down(hanging);
  Glide(hanging + Vector2{-2, -1.5f}, 10);
  // The finger moved 2.5 units (2 across, 1.5 down), so a head that trails a little still passes.
  // Both checks come before Up because they concern a shower still being held.
  EXPECT_GT((At(head) - hanging).magnitude(), 1.5f) << "the shower did not follow the finger";
  EXPECT_TRUE(shower->_particle->isPlaying());
  Up();
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
