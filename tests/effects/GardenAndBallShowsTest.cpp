// The worm garden, the slime and snow ball games and the orange: their entries, the worms, the balls
// and their exits.

#include "effects/ScenerySaltShowFixture.h"

namespace {
using namespace ScenerySaltShowTests;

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
