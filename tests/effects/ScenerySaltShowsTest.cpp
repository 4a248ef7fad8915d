// The six scenery bath-salt shows, played from their real templates in a small bath: their entries,
// the touches their animals, lemons, worms and balls answer, and their exits, each timing checked
// the frame before it and at it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "bath/BathFixture.h"
#include "bath/BathManager.h"
#include "content/bath/BathColours.h"
#include "content/effects/SceneryCritters.h"
#include "content/effects/ScenerySalts.h"
#include "effects/Guacamole.h"
#include "effects/LittleLemon.h"
#include "effects/ThrowBalls.h"
#include "effects/Worm.h"
#include "effects/bathsalt/BathSaltAnimationIce.h"
#include "effects/bathsalt/BathSaltAnimationOrange.h"
#include "effects/bathsalt/BathSaltAnimationRose.h"
#include "effects/bathsalt/BathSaltAnimationSlimer.h"
#include "effects/bathsalt/BathSaltAnimationYellow.h"
#include "effects/bathsalt/BathSaltanimationGreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/render/SortingGroup.h"

namespace {
using Colour = BathManager::BathItemColor;

class ScenerySaltShowsTest : public BathTest {
 protected:
  BathManager* manager = nullptr;
  BathSaltAnimation* show = nullptr;
  double t0 = 0;

  void SetUp() override {
    BathTest::SetUp();
    Random::InitState(2601);
    MakeBath();
    MakeCamera();
    controller->HandPrefab = MakeHandTemplate();
    BathManager m;
    m._bathEffect.resize(static_cast<size_t>(BathColours::Count()));
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
    controller->BathManager = manager;
    Step();
  }

  // The show as its product plays it: cloned from its template at the origin, the controller's show,
  // its phases begun. t0 is the moment it started.
  template <class Show> Show* Play(BathSaltAnimation* made) {
    show = Instantiate(made, Vector3{}, Quaternion::identity());
    controller->SummonedItemAnimation = show;
    controller->IsChanging = true;
    show->StartRoutine(show->PlayAnimation());
    t0 = Now();
    return dynamic_cast<Show*>(show);
  }
  void Exit() { show->StartRoutine(show->StopAnimation()); }
  std::string Face() const { return Playing(skeleton, 0); }
  // Whether a channel plays the clip now.
  bool Sounding(const AudioClipPtr& clip) const {
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>())
      if (s->clip == clip && s->isPlaying()) return true;
    return false;
  }
  // How long waits one after the other last when each ends on the first frame at or after its time.
  static double Waited(std::initializer_list<double> waits) {
    double t = 0;
    for (double w : waits) t = std::ceil((t + w) / kDt - 1e-6) * kDt;
    return t;
  }
  bool HandShown() const { return show->handObject() && !show->handObject()->IsBeingDestroyed(); }
};

// --- The jungle ----------------------------------------------------------------------------------

TEST_F(ScenerySaltShowsTest, TheJungleGrowsInThenAHandTapsAnAnimalFromTwoPointOneSeconds) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  ASSERT_NE(green, nullptr);
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "in");
  EXPECT_EQ(Playing(green->_snake.get(), 0), "in");
  for (const Ref<SkeletonAnimation>& leaf : green->_leaves) EXPECT_EQ(Playing(leaf.get(), 0), "in");
  EXPECT_EQ(manager->_current, Colour::GREEN);
  EXPECT_EQ(green->_background->color.a, 0);
  Before(t0 + 1.1);
  EXPECT_TRUE(controller->IsChanging);
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "idle");
  At(t0 + 1.1);
  EXPECT_TRUE(Sounding(green->_toucanBranchig));
  Step();  // the base entry's frame
  EXPECT_FALSE(controller->IsChanging);
  EXPECT_NEAR(green->_background->color.a, 1, 1e-4);
  Before(t0 + 2.1);
  EXPECT_FALSE(HandShown());
  At(t0 + 2.1);
  ASSERT_TRUE(HandShown());
  // On one of the two animals.
  const Vector3 hand = show->handObject()->transform()->position();
  Step();
  const Vector3 at = show->handObject()->transform()->position();
  const Vector3 toucan = green->_toucan->transform()->GetChild(0)->position();
  const Vector3 snake = green->_snake->transform()->GetChild(0)->position();
  EXPECT_TRUE((at.xy() - toucan.xy()).magnitude() < 1e-3 || (at.xy() - snake.xy()).magnitude() < 1e-3)
      << hand.x << "," << hand.y;
}

TEST_F(ScenerySaltShowsTest, ATouchOnAnAnimalThatIsNotRestingOnlyEndsTheHand) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  At(t0 + 0.3);  // both still coming in
  green->ToucanReaction();
  green->SnakeReaction();
  EXPECT_FALSE(green->handEnabled());
  EXPECT_EQ(Playing(green->_toucan.get(), 0), "in");
  EXPECT_EQ(Playing(green->_snake.get(), 0), "in");
  At(t0 + 2.2);
  EXPECT_FALSE(HandShown());
}

TEST_F(ScenerySaltShowsTest, TheToucansPeckHitsOrMissesTheCharacterAtItsEvent) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  At(t0 + 1.5);
  std::set<std::string> picks, answers;
  for (int round = 0; round < 60 && (answers.size() < 2 || picks.size() < 3); ++round) {
    ASSERT_EQ(Playing(green->_toucan.get(), 0), "idle");
    character->SetReaction("idle", true, 0);
    green->ToucanReaction();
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
    for (int i = 0; i < 200 && Playing(green->_snake.get(), 0) != "idle"; ++i) Step();
    At(Now() + 1.2);
  }
  EXPECT_TRUE(gulped);
  EXPECT_TRUE(scared);
}

TEST_F(ScenerySaltShowsTest, TheJunglesExitSendsEverythingOutAndEndsThreeSecondsLaterWithTheBath) {
  auto* green = Play<BathSaltanimationGreen>(ScenerySalts::Jungle());
  At(t0 + 2);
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
  EXPECT_TRUE(yellow->HandEnabled);
  Before(t0 + 1);
  EXPECT_FALSE(lemon->_control.value());
  At(t0 + 1);
  EXPECT_EQ(lemon->_control.value().get(), yellow);
  EXPECT_NEAR(yellow->_leftTree->position().x, yellow->_initLeftTree.value().x, 1e-3);
  // From then on a touch falls or bursts, and ends the hand.
  lemon->OnPointerDown();
  EXPECT_TRUE(lemon->Fallen);
  EXPECT_FALSE(yellow->HandEnabled);
  EXPECT_FALSE(lemon->_touchCollider->enabled());
  EXPECT_TRUE(lemon->_fallCollider->enabled());
  // A touch while it is away does nothing more.
  const bool burst = lemon->transform()->localScale.x == 0;
  lemon->OnPointerDown();
  EXPECT_EQ(lemon->transform()->localScale.x == 0, burst);
}

TEST_F(ScenerySaltShowsTest, ABurstLittleLemonIsGoneThreeSecondsAndRegrowsInOne) {
  auto* yellow = Play<BathSaltAnimationYellow>(ScenerySalts::Grove());
  At(t0 + 1.5);
  LittleLemon* lemon = yellow->_littleLemons[1].get();
  const Vector3 branch = lemon->transform()->position();
  lemon->StartExplode();
  const double t = Now();
  EXPECT_TRUE(lemon->Fallen);
  EXPECT_EQ(lemon->transform()->localScale.x, 0);
  EXPECT_EQ(yellow->Explosion->particleCount(), LittleLemon::kBurstParticles);
  EXPECT_NEAR((yellow->Explosion->transform()->position().xy() - branch.xy()).magnitude(), 0, 1e-4);
  Before(t + 3);
  EXPECT_EQ(lemon->transform()->localScale.x, 0);
  At(t + 3);
  Step();
  EXPECT_GT(lemon->transform()->localScale.x, 0);
  Before(t + 4);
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
  lemon->StartFall();
  const double t = Now();
  EXPECT_EQ(lemon->_rb->bodyType, RigidbodyType2D::Dynamic);
  At(t + 1);
  EXPECT_LT(lemon->transform()->position().y, branch.y - 0.2f);  // it falls
  // Back to a static body between 4 and 7 s.
  while (lemon->_rb->bodyType == RigidbodyType2D::Dynamic && Now() < t + 7.1) Step();
  const double back = Now();
  EXPECT_GE(back, t + 4 - 1e-6);
  EXPECT_LE(back, t + 7 + kDt);
  // Shrunk (0.5 s), on its branch, regrown (0.5 s), and touchable 1.1 s (and a frame) after.
  Before(back + 0.5);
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
  ASSERT_EQ(Playing(yellow->_bee.get(), 0), "flying_still_tree");
  yellow->OnTouchCharacter();
  EXPECT_EQ(Playing(yellow->_bee.get(), 0), "flying_still_tree");
  At(t + 4);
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
  EXPECT_NEAR(yellow->_leftTree->position().x, yellow->xPos1.value().x, 1e-3);
  EXPECT_NEAR(yellow->_rightTree->position().x, yellow->xPos2.value().x, 1e-3);
}

// --- The worm garden -----------------------------------------------------------------------------

class WormGardenTest : public ScenerySaltShowsTest {
 protected:
  Guacamole* game = nullptr;
  int Shown() const {
    int n = 0;
    for (const Ref<Worm>& w : game->_pool) n += w && w->gameObject()->activeSelf();
    return n;
  }
  int Used() const {
    int n = 0;
    for (const Positions& p : game->_allPositions) n += p.CheckUse();
    return n;
  }
  // The game starts on its first frame, the one after the show's.
  double Started() const { return t0 + kDt; }
  Worm* NewestShown() const {
    const std::vector<Ref<Worm>>& shown = game->_guacamole;
    return shown.empty() ? nullptr : shown.back().get();
  }
  BathSaltAnimationRose* PlayGarden(int holes) {
    BathSaltAnimation* made = ScenerySalts::Garden();
    auto* rose = dynamic_cast<BathSaltAnimationRose*>(made);
    if (holes > 0) rose->_guacamole->_allPositions.resize(static_cast<size_t>(holes));
    auto* played = Play<BathSaltAnimationRose>(made);
    game = played->_guacamole.get();
    return played;
  }
};

TEST_F(WormGardenTest, TheFirstWormComesAfterOnePointFiveSecondsAndNeverMoreThanTwoAreOut) {
  PlayGarden(0);
  EXPECT_EQ(Face(), "idle_worms");
  Step();
  EXPECT_EQ(game->_pool.size(), 4u);
  Before(Started() + 1.5);
  EXPECT_EQ(Shown(), 0);
  At(Started() + 1.5);
  EXPECT_EQ(Shown(), 1);
  int most = 0, spawns = 0;
  std::vector<bool> out(4, false);
  for (int frame = 0; frame < 40 * 32; ++frame) {
    Step();
    ASSERT_LE(Shown(), 2) << "frame " << frame;
    ASSERT_EQ(Used(), Shown()) << "frame " << frame;
    most = std::max(most, Shown());
    for (size_t i = 0; i < 4; ++i) {
      const bool now = game->_pool[i]->gameObject()->activeSelf();
      spawns += now && !out[i];
      out[i] = now;
    }
  }
  EXPECT_EQ(most, 2);
  EXPECT_GT(spawns, 12);  // about one every 2.5 s
}

TEST_F(WormGardenTest, WithAsManyHolesAsWormsOutTheGameWaitsForAFreeHoleAndGoesOn) {
  PlayGarden(2);
  game->_timeBetweenInstance = {0.1f, 0.1f};
  int spawns = 0;
  std::vector<bool> out(4, false);
  for (int frame = 0; frame < 30 * 32; ++frame) {
    Step();
    ASSERT_LE(Shown(), 2);
    // No hole stays taken by a worm that is gone or that was handed out again.
    ASSERT_EQ(Used(), Shown()) << "frame " << frame;
    for (size_t i = 0; i < 4; ++i) {
      const bool now = game->_pool[i]->gameObject()->activeSelf();
      spawns += now && !out[i];
      out[i] = now;
    }
  }
  EXPECT_GT(spawns, 10);
}

TEST_F(WormGardenTest, AWormTakesNoTouchBeforePointEightFiveSecondsAndAHitSendsItDown) {
  PlayGarden(0);
  At(Started() + 1.5);
  Worm* worm = NewestShown();
  ASSERT_NE(worm, nullptr);
  const double s = Now();
  const float hole = worm->transform()->position().y;
  Before(s + 0.85);
  worm->OnPointerDown();
  EXPECT_FALSE(worm->_coll->enabled());
  EXPECT_EQ(Playing(worm->_bodySkeleton.get(), 0), "idle");
  At(s + 0.85);
  EXPECT_TRUE(worm->_coll->enabled());
  EXPECT_TRUE(game->_handEnabled);
  At(s + 1);
  EXPECT_NEAR(worm->transform()->position().y, hole + 1, 1e-3);  // risen by one unit
  worm->OnPointerDown();
  const double h = Now();
  EXPECT_EQ(Playing(worm->_bodySkeleton.get(), 0), "hit");
  EXPECT_FALSE(worm->_coll->enabled());
  EXPECT_FALSE(game->_handEnabled);
  const std::string face = Face();
  EXPECT_TRUE(face == "laugh" || face == "surprise" || face == "cover" || face == "no") << face;
  // Down over 2 s, then back in the pool (unless its own sinking took it first, after 2 or 3 s).
  Before(h + 2);
  const bool early = !worm->gameObject()->activeSelf();
  At(h + 2);
  EXPECT_FALSE(worm->gameObject()->activeSelf());
  if (!early) {
    EXPECT_EQ(Used(), Shown());
  }
}

TEST_F(WormGardenTest, AnUntouchedWormSinksTwoOrThreeSecondsAfterItCameAndIsGonePointNineFiveLater) {
  PlayGarden(0);
  At(Started() + 1.5);
  Worm* worm = NewestShown();
  ASSERT_NE(worm, nullptr);
  const double s = Now();
  const float top = worm->transform()->position().y + 1;
  At(s + 2);
  Step(3);
  // Its sinking starts the frame after the 2 or 3 s (it has been up since 0.85 s).
  // (the sink eases in: it first lifts a little)
  const bool sinksAtTwo = std::fabs(worm->transform()->position().y - top) > 1e-4f;
  const double gone = s + Waited({sinksAtTwo ? 2.0 : 3.0, kDt, 0.95});
  Before(gone);
  EXPECT_TRUE(worm->gameObject()->activeSelf());
  At(gone);
  EXPECT_FALSE(worm->gameObject()->activeSelf());
}

TEST_F(WormGardenTest, TheHandPointsAtAWormOutUntilTheFirstHit) {
  PlayGarden(0);
  Before(Started() + 2.5);
  EXPECT_FALSE(game->_handObject.value());
  At(Started() + 2.5);  // 1 s after the first worm
  ASSERT_TRUE(game->_handObject.value());
  // A worm that can be hit, and the hand over one of those out.
  Worm* worm = nullptr;
  for (int i = 0; i < 96 && !worm; ++i) {
    Step();
    for (const Ref<Worm>& w : game->_guacamole.value())
      if (w && w->_coll->enabled()) worm = w.get();
  }
  ASSERT_NE(worm, nullptr);
  const float handX = game->_handObject.value()->transform()->position().x;
  bool overOne = false;
  for (const Ref<Worm>& w : game->_guacamole.value())
    overOne |= w && std::fabs(w->transform()->position().x + Guacamole::kHandOffset.x - handX) < 1e-3f;
  EXPECT_TRUE(overOne);
  worm->OnPointerDown();
  const double hit = Now();
  At(hit + Guacamole::kHandTap + kDt);
  EXPECT_FALSE(game->_handObject.value()) << "the hand stays after a hit";
}

TEST_F(WormGardenTest, TheGardensExitTakesTheGameAwayAndEndsThreeQuartersOfASecondLater) {
  auto* rose = PlayGarden(0);
  At(t0 + 3);
  Ref<Guacamole> prop(game);
  Exit();
  const double e = Now();
  EXPECT_EQ(Face(), "idle");
  EXPECT_FALSE(prop->gameObject()->activeSelf());
  Step();
  EXPECT_FALSE(prop);
  Before(e + 0.75);
  EXPECT_EQ(manager->_current, Colour::ROSE);
  At(e + 0.75);
  EXPECT_EQ(manager->_current, Colour::DEFAULT);
  (void)rose;
}

// --- The slime and snow ball games ---------------------------------------------------------------

class BallGameTest : public ScenerySaltShowsTest {
 protected:
  ThrowBalls* thrower = nullptr;
  template <class Show> Show* PlayGame(BathSaltAnimation* made) {
    auto* played = Play<Show>(made);
    thrower = played->_thrower.get();
    thrower->_thorwTime = {0.6f, 0.6f};  // one flight time, to pin its moments
    return played;
  }
  int Balls() const { return thrower ? thrower->transform()->childCount() : 0; }
};

TEST_F(BallGameTest, SlimeBallsHitOrMissAndTheCharacterAnswersEach) {
  PlayGame<BathSaltAnimationSlimer>(ScenerySalts::Slime());
  Step();
  EXPECT_EQ(Playing(skeleton, 1), "slime");
  EXPECT_EQ(show->idleAnimation(), "slime_idle");
  EXPECT_EQ(manager->_current, Colour::SLIME);
  At(t0 + 1.5);
  bool hit = false, missed = false;
  for (int round = 0; round < 40 && !(hit && missed); ++round) {
    character->SetReaction("slime_idle", true, 0);
    const int before = Balls();
    thrower->OnPointerDown();
    const double t = Now();
    GameObject* ball = thrower->ballInFlight();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(Balls(), before + 1);
    EXPECT_NEAR(ball->transform()->position().x, -3, 1e-4);
    EXPECT_NEAR(ball->transform()->localScale.x, 7, 1e-4);
    thrower->OnPointerDown();  // a second touch with the ball in the air throws nothing
    EXPECT_EQ(Balls(), before + 1);
    Before(t + 0.3);
    EXPECT_EQ(Face(), "slime_idle");
    At(t + 0.3);  // half the flight: the character answers
    const bool isMiss = Face() == "slime_dodge";
    if (isMiss) {
      missed = true;
    } else {
      EXPECT_EQ(Face(), "slime_idle");  // a hit answers 0.3 s later
      At(t + 0.6);
      EXPECT_EQ(Face(), "slime_hit");
      hit = true;
    }
    At(t + 0.6);  // landed: the burst where it lands
    EXPECT_FALSE(thrower->ballInFlight());
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(thrower->_collisionParticles->particleCount(), isMiss ? ThrowBalls::kMissParticles : ThrowBalls::kHitParticles);
    EXPECT_EQ(thrower->_sortingGroupParticles->sortingOrder, isMiss ? ThrowBalls::kMissOrder : ThrowBalls::kHitOrder);
    EXPECT_NEAR(ball->transform()->localScale.x, isMiss || missed ? ThrowBalls::kMissScale : 1.5f, 1e-3);
    thrower->_collisionParticles->Clear();
    At(Now() + 1.5);
  }
  EXPECT_TRUE(hit);
  EXPECT_TRUE(missed);
  EXPECT_EQ(thrower->_minScale, ThrowBalls::kMissScale);
  EXPECT_FALSE(character->_canHit);  // no throwing in the slime
}

// At the slime's exit a ball in flight and its answer go before the closing pose: `lead` seconds
// after the throw (before the answer, or after a hit's answer began).
class SlimeExitTest : public BallGameTest, public ::testing::WithParamInterface<double> {};

TEST_P(SlimeExitTest, ABallInFlightAndItsAnswerGoBeforeTheClosingPose) {
  PlayGame<BathSaltAnimationSlimer>(ScenerySalts::Slime());
  At(t0 + 1.5);
  character->SetReaction("slime_idle", true, 0);
  thrower->OnPointerDown();
  Ref<GameObject> ball(thrower->ballInFlight());
  ASSERT_TRUE(ball);
  At(Now() + GetParam());
  Exit();
  EXPECT_EQ(Face(), "idle");
  Step();
  EXPECT_FALSE(ball);
  for (int i = 0; i < 64; ++i) {
    Step();
    ASSERT_EQ(Face(), "idle") << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Leads, SlimeExitTest, ::testing::Values(0.1, 0.45));

TEST_F(BallGameTest, TheSnowShowThrowsSnowballsTillItsExitAndNeverAfterEvenWithABallLandingJustBefore) {
  auto* ice = PlayGame<BathSaltAnimationIce>(ScenerySalts::Snow());
  EXPECT_EQ(Playing(skeleton, 1), "ice");
  EXPECT_EQ(Face(), "cold");
  EXPECT_TRUE(character->_canHit);
  At(t0 + 1.4);  // the loop's pause is 1 s and its wind-up 0.3 s
  EXPECT_EQ(snowBalls->childCount(), 1);
  // The player's snowball: its answer comes at 0.3 s, and the exit 0.1 s after it.
  At(t0 + 2);
  thrower->OnPointerDown();
  At(Now() + 0.3);
  EXPECT_FALSE(character->_canHit);  // the answer holds the loop
  At(Now() + 0.1);
  Exit();
  const double e = Now();
  EXPECT_FALSE(character->_snowGameOn);
  Step();
  EXPECT_EQ(snowBalls->childCount(), 0);
  Before(e + ice->_snowTime);
  EXPECT_NE(Face(), "idle");
  At(e + ice->_snowTime);
  EXPECT_EQ(Face(), "idle");
  for (int i = 0; i < 5 * 32; ++i) {
    Step();
    ASSERT_EQ(snowBalls->childCount(), 0) << "frame " << i;
    ASSERT_NE(Face(), "ice_throw") << "frame " << i;
  }
  EXPECT_FALSE(character->_canHit);
}

TEST_F(BallGameTest, SnowballsHitOrMissWithTheSnowAnswers) {
  PlayGame<BathSaltAnimationIce>(ScenerySalts::Snow());
  At(t0 + 0.5);
  bool hit = false, missed = false;
  for (int round = 0; round < 40 && !(hit && missed); ++round) {
    thrower->OnPointerDown();
    const double t = Now();
    At(t + 0.3);
    if (Face() == "ice_dodge") {
      missed = true;
    } else {
      At(t + 0.6);
      EXPECT_EQ(Face(), "ice_hit");
      hit = true;
    }
    At(t + 0.65);
    thrower->_collisionParticles->Clear();
  }
  EXPECT_TRUE(hit);
  EXPECT_TRUE(missed);
}

// --- Orange --------------------------------------------------------------------------------------

TEST_F(ScenerySaltShowsTest, OrangesSpritesShowFromTheStartAndFadeInAQuarterSecondAtTheExit) {
  auto* orange = Play<BathSaltAnimationOrange>(ScenerySalts::Orange());
  ASSERT_NE(orange, nullptr);
  ASSERT_FALSE(orange->_sprites.empty());
  for (const Ref<SpriteRenderer>& s : orange->_sprites) EXPECT_EQ(s->color.a, 1);
  EXPECT_EQ(manager->_current, Colour::ORANGE);
  At(t0 + 1);
  Exit();
  const double e = Now();
  Before(e + 0.15);
  EXPECT_GT(orange->_sprites[0]->color.a, 0);
  At(e + 0.15);
  for (const Ref<SpriteRenderer>& s : orange->_sprites) EXPECT_NEAR(s->color.a, 0, 1e-4);
  EXPECT_EQ(manager->_current, Colour::DEFAULT);  // the base exit ran at once
}

}  // namespace
