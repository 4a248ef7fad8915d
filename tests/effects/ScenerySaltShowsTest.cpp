// The jungle and the lemon grove: their entries, the touches their animals and lemons answer, and
// their exits.

#include "effects/ScenerySaltShowFixture.h"

namespace {
using namespace ScenerySaltShowTests;

// --- The jungle ----------------------------------------------------------------------------------

TEST_F(ScenerySaltShowsTest, TheJungleGrowsInThenAHandTapsAnAnimalFromTwoPointOneSeconds) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  // Play ends in a dynamic_cast, so null means the template holds another animation class. The
  // assert stops the test before the dereferences below.
  ASSERT_NE(green, nullptr);
  // No frame is stepped since Play, so these clips and the bath colour have to be set inside
  // StartRoutine, before the entry reaches its first wait.
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "in");
  EXPECT_EQ(Playing(green->_snake.get(), 0), "in");
  for (const Ref<SkeletonAnimation>& leaf : green->_leaves) EXPECT_EQ(Playing(leaf.get(), 0), "in");
  EXPECT_EQ(manager->_current, Colour::GREEN);
  EXPECT_EQ(green->_background->color.a, 0);
  // A Before and At pair with the same time pins a change to one frame: the old state must still
  // hold on the frame before, the new one at it.
  Before(t0 + 1.1);
  EXPECT_TRUE(controller->IsChanging);
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "idle");
  At(t0 + 1.1);
  EXPECT_TRUE(Sounding(green->_toucanBranchig));
  Step();  // the base entry's frame
  // Play raised IsChanging by hand, so only the show's own entry can have lowered it.
  EXPECT_FALSE(controller->IsChanging);
  EXPECT_NEAR(green->_background->color.a, 1, 1e-4);
  Before(t0 + 2.1);
  EXPECT_FALSE(HandShown());
  At(t0 + 2.1);
  // An assert, because handObject() is dereferenced next. HandShown also counts a hand that is
  // already being destroyed as not shown.
  ASSERT_TRUE(HandShown());
  // On one of the two animals.
  const Vector3 hand = show->handObject()->transform()->position();
  Step();
  const Vector3 at = show->handObject()->transform()->position();
  const Vector3 toucan = green->_toucan->transform()->GetChild(0)->position();
  const Vector3 snake = green->_snake->transform()->GetChild(0)->position();
  // Either animal will do, and only x and y are compared, so the hand may lie at another depth.
  // The position from before the step serves only the failure message.
  EXPECT_TRUE((at.xy() - toucan.xy()).magnitude() < 1e-3 || (at.xy() - snake.xy()).magnitude() < 1e-3)
      << hand.x << "," << hand.y;
}

TEST_F(ScenerySaltShowsTest, ATouchOnAnAnimalThatIsNotRestingOnlyEndsTheHand) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  At(t0 + 0.3);  // both still coming in
  green->ToucanReaction();
  green->SnakeReaction();
  // The touch is refused as far as the clips go, yet it still switches the hand off.
  EXPECT_FALSE(green->handEnabled());
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "in");
  EXPECT_EQ(Playing(green->_snake.get(), 0), "in");
  // Just past the 2.1 s at which an untouched show brings up its hand, so a hand that was merely
  // late would be caught here.
  At(t0 + 2.2);
  EXPECT_FALSE(HandShown());
}

TEST_F(ScenerySaltShowsTest, TheToucansPeckHitsOrMissesTheCharacterAtItsEvent) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  At(t0 + 1.5);
  std::set<std::string> picks, answers;
  // Each touch picks at random, so rounds go on until both answers and all three clips have turned
  // up. The cap of 60 ends the loop if one never does, and the set checks at the end then fail.
  for (int round = 0; round < 60 && (answers.size() < 2 || picks.size() < 3); ++round) {
    ASSERT_EQ(Playing(green->_toucan.get(), 0), "idle");
    // Puts the face back to idle, so that a hit or dodge seen later must come from this round's
    // peck and not from the one before.
    character->SetReaction("idle", true, 0);
    green->ToucanReaction();
    // The clip changes within the call itself, so the pick can be read before any frame passes,
    // and t below is still the moment of the touch.
    const std::string pick = Playing(green->_toucan.get(), 0);
    picks.insert(pick);
    const double t = Now();
    if (pick == "attack") {
      Before(t + SceneryCritters::kToucanPeckAt);
      EXPECT_EQ(Face(), "idle");
      EXPECT_FALSE(Sounding(green->_toucanPeaking));
      At(t + SceneryCritters::kToucanPeckAt);
      EXPECT_TRUE(Face() == "hit" || Face() == "dodge") << Face();
      EXPECT_TRUE(Sounding(green->_toucanPeaking));
      answers.insert(Face());
    } else {
      EXPECT_TRUE(pick == "action" || pick == "action2") << pick;
      // Screaming and brushing are looked for one frame after the touch, while the peck's sound
      // waits for the peck itself.
      Step();
      EXPECT_TRUE(Sounding(pick == "action" ? green->_toucanScreaming : green->_toucanBrushing));
    }
    // Back to resting before the next touch.
    for (int i = 0; i < 200 && Playing(green->_toucan.get(), 0) != "idle"; ++i) Step();
    At(Now() + 1.2);  // the character's answer (1 s each) is over
  }
  EXPECT_EQ(picks.size(), 3u);
  EXPECT_EQ(answers, (std::set<std::string>{"dodge", "hit"}));
}

TEST_F(ScenerySaltShowsTest, TheSnakeGulpsHalfASecondBeforeItsSoundOrScaresTheCharacterWithItsTrails) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  At(t0 + 1.5);
  bool gulped = false, scared = false;
  for (int round = 0; round < 30 && !(gulped && scared); ++round) {
    ASSERT_EQ(Playing(green->_snake.get(), 0), "idle");
    character->SetReaction("idle", true, 0);
    green->SnakeReaction();
    const double t = Now();
    // The snake has two answers: the gulp, which leaves the character idle, and the scare, which
    // reaches it at the lunge.
    if (Playing(green->_snake.get(), 0) == "action") {
      gulped = true;
      Before(t + 0.5);
      EXPECT_FALSE(Sounding(green->_snakeGulping));
      At(t + 0.5);
      EXPECT_TRUE(Sounding(green->_snakeGulping));
      EXPECT_EQ(Face(), "idle");
    } else {
      scared = true;
      EXPECT_EQ(Playing(green->_snake.get(), 0), "scare");
      Step();
      EXPECT_TRUE(Sounding(green->_snakeHissing));
      Before(t + SceneryCritters::kSnakeLungeAt);
      EXPECT_EQ(Face(), "idle");
      At(t + SceneryCritters::kSnakeLungeAt);
      EXPECT_EQ(Face(), "scare");
      // The trails are timed from the frame the scare landed on, not from the touch. They come on
      // 0.15 s after it and go off at 0.55 s, so they show for 0.4 s.
      const double e = Now();
      Before(e + 0.15);
      EXPECT_FALSE(character->_trailLeft->enabled());
      At(e + 0.15);
      EXPECT_TRUE(character->_trailLeft->enabled());
      EXPECT_TRUE(character->_trailRight->enabled());
      Before(e + 0.55);
      EXPECT_TRUE(character->_trailLeft->enabled());
      At(e + 0.55);
      EXPECT_FALSE(character->_trailLeft->enabled());
    }
    // Bounded, so a snake that never comes back to rest fails the assert at the top of the next
    // round and does not hang the test.
    for (int i = 0; i < 200 && Playing(green->_snake.get(), 0) != "idle"; ++i) Step();
    At(Now() + 1.2);
  }
  EXPECT_TRUE(gulped);
  EXPECT_TRUE(scared);
}

TEST_F(ScenerySaltShowsTest, TheJunglesExitSendsEverythingOutAndEndsThreeSecondsLaterWithTheBath) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  At(t0 + 2);
  // The exit destroys the show's object. This Ref then turns false, while green would be left
  // dangling and must not be read after that.
  Ref<GameObject> root(show->gameObject());
  Exit();
  const double e = Now();
  for (const Ref<SkeletonAnimation>& leaf : green->_leaves) EXPECT_EQ(Playing(leaf.get(), 0), "out");
  Before(e + 0.2);
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "idle");
  At(e + 0.2);
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "out");
  EXPECT_EQ(Playing(green->_snake.get(), 0), "out");
  // 0.2 + 0.75 + 1.8 s (each wait ends on a frame), then the base exit takes the bath back.
  const double back = e + Waited({0.2, 0.75, 1.8});
  // Rounding adds up over the waits. With a frame of 0.02 s, 0.2 stays 0.2, 0.95 becomes 0.96 and
  // the last wait ends at 2.76, not at the plain sum of 2.75.
  Before(back);
  EXPECT_EQ(manager->_current, Colour::GREEN);
  At(back);
  EXPECT_EQ(manager->_current, Colour::DEFAULT);
  At(e + 3.3);
  EXPECT_FALSE(root);
}

// --- The lemon grove -----------------------------------------------------------------------------

TEST_F(ScenerySaltShowsTest, TheGrovesTreesComeInWithinASecondAndItsLittleLemonsTakeNoTouchBeforeIt) {
  auto* yellow = Play<BathSaltAnimationYellow>(ScenerySalts::Grove());
  ASSERT_NE(yellow, nullptr);
  EXPECT_NEAR(yellow->_leftTree->position().x, yellow->xPos1.value().x, 1e-4);
  EXPECT_NEAR(yellow->_rightTree->position().x, yellow->xPos2.value().x, 1e-4);
  EXPECT_EQ(manager->_current, Colour::YELLOW);
  ASSERT_FALSE(yellow->_littleLemons.empty());
  LittleLemon* lemon = yellow->_littleLemons[0].get();
  // Touched in the first second: no owner yet, nothing happens (no fall, no burst, no hand change).
  for (double t : {0.1, 0.5, 0.95}) {
    At(t0 + t);
    lemon->OnPointerDown();
    EXPECT_FALSE(lemon->Fallen);
    EXPECT_TRUE(lemon->_touchCollider->enabled());
    EXPECT_FALSE(lemon->_fallCollider->enabled());
    EXPECT_EQ(lemon->transform()->localScale.x, 1);
  }
  // Unlike in the jungle, a touch that comes too early leaves the hand on; the first one that
  // counts, below, ends it.
  EXPECT_TRUE(yellow->HandEnabled);
  Before(t0 + 1);
  EXPECT_FALSE(lemon->_control.value());
  At(t0 + 1);
  EXPECT_EQ(lemon->_control.value().get(), yellow);
  // The trees began at xPos1 and xPos2 and have to be at their resting places on the same frame as
  // the lemons get their owner.
  EXPECT_NEAR(yellow->_leftTree->position().x, yellow->_initLeftTree.value().x, 1e-3);
  // From then on a touch falls or bursts, and ends the hand.
  lemon->OnPointerDown();
  EXPECT_TRUE(lemon->Fallen);
  EXPECT_FALSE(yellow->HandEnabled);
  EXPECT_FALSE(lemon->_touchCollider->enabled());
  EXPECT_TRUE(lemon->_fallCollider->enabled());
  // A touch while it is away does nothing more.
  const bool burst = lemon->transform()->localScale.x == 0;
  // A burst sets the scale to 0 and a fall does not, so the scale tells which one the first touch
  // picked. The second touch must not turn one into the other.
  lemon->OnPointerDown();
  EXPECT_EQ(lemon->transform()->localScale.x == 0, burst);
}

TEST_F(ScenerySaltShowsTest, ABurstLittleLemonIsGoneThreeSecondsAndRegrowsInOne) {
  auto* yellow = Play<BathSaltAnimationYellow>(ScenerySalts::Grove());
  At(t0 + 1.5);
  LittleLemon* lemon = yellow->_littleLemons[1].get();
  const Vector3 branch = lemon->transform()->position();
  // Called directly because a touch may pick the fall instead.
  lemon->StartExplode();
  const double t = Now();
  EXPECT_TRUE(lemon->Fallen);
  EXPECT_EQ(lemon->transform()->localScale.x, 0);
  EXPECT_EQ(yellow->Explosion->particleCount(), LittleLemon::kBurstParticles);
  // The emitter belongs to the show, not to the lemon, so it has to be moved to where this lemon
  // hung.
  EXPECT_NEAR((yellow->Explosion->transform()->position().xy() - branch.xy()).magnitude(), 0, 1e-4);
  Before(t + 3);
  EXPECT_EQ(lemon->transform()->localScale.x, 0);
  At(t + 3);
  Step();
  EXPECT_GT(lemon->transform()->localScale.x, 0);
  Before(t + 4);
  // Fallen holds through the whole regrowth, from 3 s to 4 s, and clears only at full size.
  EXPECT_TRUE(lemon->Fallen);
  At(t + 4);
  EXPECT_FALSE(lemon->Fallen);
  EXPECT_NEAR(lemon->transform()->localScale.x, 1, 1e-4);
  Step();
  EXPECT_NEAR((lemon->transform()->position().xy() - branch.xy()).magnitude(), 0, 1e-4);
}

TEST_F(ScenerySaltShowsTest, AFallenLittleLemonComesBackFourToSevenSecondsLaterInOnePointOne) {
  auto* yellow = Play<BathSaltAnimationYellow>(ScenerySalts::Grove());
  At(t0 + 1.5);
  LittleLemon* lemon = yellow->_littleLemons[2].get();
  const Vector3 branch = lemon->transform()->position();
  // As a touch does: the fall collider takes over from the touch box.
  lemon->_touchCollider->SetEnabled(false);
  lemon->_fallCollider->SetEnabled(true);
  // StartFall is called directly, since a touch could burst the lemon; the colliders therefore had
  // to be switched by hand above.
  lemon->StartFall();
  const double t = Now();
  EXPECT_EQ(lemon->_rb->bodyType, RigidbodyType2D::Dynamic);
  At(t + 1);
  EXPECT_LT(lemon->transform()->position().y, branch.y - 0.2f);  // it falls
  // Back to a static body between 4 and 7 s.
  while (lemon->_rb->bodyType == RigidbodyType2D::Dynamic && Now() < t + 7.1) Step();
  // The delay is random, so the steps of the return are measured from the frame on which the body
  // stopped being dynamic.
  const double back = Now();
  EXPECT_GE(back, t + 4 - 1e-6);
  EXPECT_LE(back, t + 7 + kDt);
  // Shrunk (0.5 s), on its branch, regrown (0.5 s), and touchable 1.1 s (and a frame) after.
  Before(back + 0.5);
  // While it shrinks the lemon is still where it fell; it moves to the branch only once the 0.5 s
  // are over.
  EXPECT_GT((lemon->transform()->position().xy() - branch.xy()).magnitude(), 0.1f);
  At(back + 0.5);
  EXPECT_NEAR((lemon->transform()->position().xy() - branch.xy()).magnitude(), 0, 1e-4);
  Before(back + 1.1 + kDt);
  EXPECT_TRUE(lemon->Fallen);
  EXPECT_FALSE(lemon->_touchCollider->enabled());
  At(back + 1.1 + kDt);
  EXPECT_FALSE(lemon->Fallen);
  EXPECT_TRUE(lemon->_touchCollider->enabled());
  EXPECT_FALSE(lemon->_fallCollider->enabled());
  EXPECT_NEAR(lemon->transform()->localScale.x, 1, 1e-4);
}

TEST_F(ScenerySaltShowsTest, TheBeeStingsATouchedCharacterAndOnlyFourSecondsLaterAgain) {
  auto* yellow = Play<BathSaltAnimationYellow>(ScenerySalts::Grove());
  yellow->OnTouchCharacter();  // during the entry: not yet
  EXPECT_EQ(Playing(yellow->_bee.get(), 0), "in");
  At(t0 + 1.2);
  EXPECT_EQ(Playing(yellow->_bee.get(), 0), "flying_still_tree");
  yellow->OnTouchCharacter();
  const double t = Now();
  EXPECT_EQ(Playing(yellow->_bee.get(), 0), "sting_stays");
  Step();
  EXPECT_TRUE(Sounding(yellow->_beeSound));
  Before(t + 2);
  EXPECT_EQ(Face(), "idle");
  At(t + 2);
  EXPECT_EQ(Face(), "cover");
  // Touched again before the 4 s are over: no second sting.
  Before(t + 4);
  // The bee is already back at rest here, so it is the 4 s limit that refuses the next touch, not
  // a sting still playing.
  ASSERT_EQ(Playing(yellow->_bee.get(), 0), "flying_still_tree");
  yellow->OnTouchCharacter();
  EXPECT_EQ(Playing(yellow->_bee.get(), 0), "flying_still_tree");
  At(t + 4);
  // One frame after the refused touch. The sting now works, so the 4 s run from the last sting and
  // a refused touch does not restart them.
  yellow->OnTouchCharacter();
  EXPECT_EQ(Playing(yellow->_bee.get(), 0), "sting_stays");
}

TEST_F(ScenerySaltShowsTest, TheGrovesExitSendsTheTreesAwayAndEndsASecondLater) {
  auto* yellow = Play<BathSaltAnimationYellow>(ScenerySalts::Grove());
  At(t0 + 2);
  Exit();
  const double e = Now();
  Before(e + 1);
  EXPECT_EQ(manager->_current, Colour::YELLOW);
  At(e + 1);
  EXPECT_EQ(manager->_current, Colour::DEFAULT);
  // The trees are read on the very frame the bath is given back, while the show still exists;
  // yellow must not be used once the exit has destroyed it.
  EXPECT_NEAR(yellow->_leftTree->position().x, yellow->xPos1.value().x, 1e-3);
  EXPECT_NEAR(yellow->_rightTree->position().x, yellow->xPos2.value().x, 1e-3);
}

}  // namespace
