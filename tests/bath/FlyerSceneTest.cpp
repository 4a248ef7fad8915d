// The bath salts' shows that fly and dance on the real "Washing" scene, played with a finger: the
// plane's touches, its fall and a pick in the middle of it, the rocket's countdown, launch and
// pinball, and the poses and dances of the golden show, the rainbow and the disco.

#include <gtest/gtest.h>

#include <set>

#include "app/ManagerSound.h"
#include "bath/BathFingerFixture.h"
#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "effects/bathsalt/BathSaltAnimationBlue.h"
#include "effects/bathsalt/BathSaltAnimationGlitter.h"
#include "effects/bathsalt/BathSaltAnimationRainbow.h"
#include "effects/bathsalt/BathSaltAnimationRed.h"
#include "effects/bathsalt/BathSaltAnimationViolet.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"

namespace {
class FlyerSceneTest : public BathFingerTest {
 protected:
  double t0 = 0;
  double Now() const { return engine.clock().time; }
  double T(double s) const { return t0 + s; }
  void Before(double t) {
    while (Now() + kStep < t - 1e-6) Steps(1);
  }
  void AtTime(double t) {
    Before(t);
    if (Now() < t - 1e-6) Steps(1);
  }
  // Picks the bath salt of that colour from the list (scrolling to it); its show, once it is made.
  template <class Show> Show* PickSalt(const std::string& colour) {
    Ref<BathSaltAnimation> old = bath()->SummonedItemAnimation;
    OpenCategory("BathSalts");
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == "BathSalt_" + colour + "(Clone)") wanted = item;
    if (!wanted) return nullptr;
    for (int swipe = 0; swipe < 6 && wanted->transform()->position().y < -2.4f; ++swipe) {
      const Vector2 from{wanted->transform()->position().x, -1.5f};
      Down(from);
      Glide(from + Vector2{0, 2.5f}, 8);
      Up();
      Steps(30);
    }
    Tap(wanted->gameObject());
    if (FramesUntil([&] { return bath()->SummonedItemAnimation && bath()->SummonedItemAnimation != old; }, 300) < 0) return nullptr;
    t0 = Now();
    return dynamic_cast<Show*>(bath()->SummonedItemAnimation.get());
  }
  // A finger's touch on a show's touch box.
  void Touch(const char* box) {
    GameObject* go = Named(box);
    ASSERT_NE(go, nullptr) << box;
    Down(At(go));
    Up();
  }
  std::string Face() const { return Playing(character()->_skeleton.get(), 0); }
  Transform* Tub() const { return Named("BathTub")->transform(); }
  int Voices() const { return ManagerSound::_instance->_effectsSource->oneShotCount(); }
};

TEST_F(FlyerSceneTest, ThePlaneHidesTheShowersAndFallsOnlyFromTheFourthTouchIgnoringTouchesMeanwhile) {
  ASSERT_NE(LoadBath(), nullptr);
  auto* plane = PickSalt<BathSaltAnimationBlue>("Blue");
  ASSERT_NE(plane, nullptr);
  Steps(2);
  EXPECT_EQ(ShowerManager::instance->_current, BathItemColor::BLUE);
  // The showers vanish and take no touch.
  for (const Ref<Shower>& shower : ShowerManager::instance->_showers)
    EXPECT_FALSE(shower->gameObject()->activeInHierarchy() && shower->_col && shower->_col->enabled());
  AtTime(T(1.5));
  int fallsAt = -1;
  for (int touch = 1; touch <= 7 && fallsAt < 0; ++touch) {
    Touch("PlaneTouch");
    ASSERT_FALSE(plane->_touchesEnabled) << "touch " << touch << " was not taken";
    if (plane->_touchesNumber == 0) fallsAt = touch;
    // Touches in the power loss or the fall are ignored.
    while (!plane->_touchesEnabled && Now() < T(60)) {
      const int count = plane->_touchesNumber;
      Touch("PlaneTouch");
      ASSERT_EQ(plane->_touchesNumber, count);
    }
  }
  EXPECT_GE(fallsAt, 4);
  EXPECT_LE(fallsAt, 7);
  EXPECT_EQ(Face(), "fly_idle");
  EXPECT_EQ(character()->transform()->parent(), Tub());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(FlyerSceneTest, APickInTheMiddleOfTheFallPutsTheCharacterBackInTheTub) {
  ASSERT_NE(LoadBath(), nullptr);
  auto* plane = PickSalt<BathSaltAnimationBlue>("Blue");
  ASSERT_NE(plane, nullptr);
  AtTime(T(1.5));
  Touch("PlaneTouch");
  for (int touch = 1; touch < 8 && plane->_touchesNumber != 0; ++touch) {
    ASSERT_GT(FramesUntil([plane] { return static_cast<bool>(plane->_touchesEnabled); }, 200), 0);
    Touch("PlaneTouch");
  }
  ASSERT_EQ(plane->_touchesNumber, 0);
  t0 = Now();
  AtTime(T(2));  // hanging in the air, the plane gone below
  ASSERT_NE(character()->transform()->parent(), Tub());
  Ref<BathSaltAnimation> show(plane);
  Ref<AudioSource> engine = plane->_engineAudioSource;
  ASSERT_NE(PickSalt<BathSaltAnimationRed>("Red"), nullptr);
  EXPECT_FALSE(show);
  EXPECT_FALSE(engine);
  // Back in its seat in the tub (which the rocket now rumbles about its place).
  EXPECT_EQ(character()->transform()->parent(), Tub());
  EXPECT_NEAR((character()->transform()->localPosition - Vector3(-8.14f, -4.82f, 0.1f)).magnitude(), 0, 1e-3f);
  EXPECT_EQ(character()->transform()->localScale, Vector3(1, 1, 1));
  EXPECT_EQ(Named("BathTubAnchor")->transform()->localScale.x, 1);
  // The rocket takes the next pick already during its countdown.
  AtTime(T(1));
  EXPECT_FALSE(bath()->IsChanging);
  EXPECT_NE(PickSalt<BathSaltAnimationGlitter>("Glitter"), nullptr);
  EXPECT_NEAR((Tub()->localPosition - Vector3{}).magnitude(), 0, 1e-3f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(FlyerSceneTest, TheRocketTakesAPickInItsCountdownLaunchesAt3Point7AndTakesTouchesFrom7Point2) {
  ASSERT_NE(LoadBath(), nullptr);
  auto* rocket = PickSalt<BathSaltAnimationRed>("Red");
  ASSERT_NE(rocket, nullptr);
  Transform* anchor = Named("BathTubAnchor")->transform();
  Steps(1);
  EXPECT_FALSE(bath()->IsChanging);
  EXPECT_EQ(ShowerManager::instance->_current, BathItemColor::RED);
  Before(T(3.7));
  EXPECT_EQ(anchor->localPosition.y, 0);
  Steps(2);  // the launch, and its tween's first step
  EXPECT_GT(anchor->localPosition.y, 0);
  // Touches on the character are not taken before 7.2 s.
  while (Now() + kStep < T(7.2) - 1e-6) {
    if (static_cast<int>((Now() - t0) / kStep) % 20 == 0) {
      Touch("CharacterTouch");
      ASSERT_FALSE(rocket->_canTouchCharacter);
      ASSERT_NE(Face(), "space_surprise");
    } else {
      Steps(1);
    }
  }
  Steps(1);
  EXPECT_TRUE(rocket->_canTouchCharacter);
  AtTime(T(7.8));
  Touch("CharacterTouch");
  EXPECT_EQ(Face(), "space_surprise");
  // The pinball: six hits through the real planets, their bursts in turn (the sixth on the second).
  std::vector<int> bursts;
  std::vector<bool> was(rocket->_particlesPlanet.size(), false);
  while (rocket->_indexPinball != 2 || bursts.size() < 6) {
    Steps(1);
    for (size_t k = 0; k < was.size(); ++k) {
      const bool now = rocket->_particlesPlanet[k]->isPlaying() && rocket->_particlesPlanet[k]->isEmitting();
      if (now && !was[k]) bursts.push_back(static_cast<int>(k));
      was[k] = now;
    }
    ASSERT_LT(Now(), T(16));
  }
  EXPECT_EQ(bursts, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  ASSERT_GT(FramesUntil([anchor] { return anchor->gameObject()->activeSelf(); }, 200), 0);
  Steps(20);
  EXPECT_EQ(Face(), "space_dizzy");
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(FlyerSceneTest, GlitterRainbowAndDiscoTouchesGiveTheirPosesAndVoicesAndNoneWhileLocked) {
  ASSERT_NE(LoadBath(), nullptr);
  // The golden show: gold with a "yeah", then nothing for 0.7 s.
  auto* gold = PickSalt<BathSaltAnimationGlitter>("Glitter");
  ASSERT_NE(gold, nullptr);
  AtTime(T(1.5));
  int voices = Voices();
  Touch("CharacterTouch");
  EXPECT_EQ(Face(), "gold");
  EXPECT_GT(Voices(), voices);
  voices = Voices();
  Touch("CharacterTouch");
  EXPECT_LE(Voices(), voices);
  EXPECT_FALSE(gold->_touchesEnabled);
  ASSERT_GT(FramesUntil([gold] { return static_cast<bool>(gold->_touchesEnabled); }, 40), 0);

  // The rainbow: one of its four poses.
  auto* rainbow = PickSalt<BathSaltAnimationRainbow>("Rainbow");
  ASSERT_NE(rainbow, nullptr);
  Touch("CharacterTouch");
  EXPECT_NE(Face(), "ok");  // not before 1.5 s
  AtTime(T(1.6));
  Touch("CharacterTouch");
  const std::string pose = Face();
  EXPECT_TRUE(pose == "cute" || pose == "dance2" || pose == "dance3" || pose == "ok") << pose;
  EXPECT_FALSE(rainbow->_characterTouchEnabled);
  ASSERT_GT(FramesUntil([rainbow] { return static_cast<bool>(rainbow->_characterTouchEnabled); }, 100), 0);

  // The disco: a dance (or the fourth queued), and a locked floor for 2 s.
  auto* disco = PickSalt<BathSaltAnimationViolet>("Violet");
  ASSERT_NE(disco, nullptr);
  AtTime(T(1.5));
  voices = Voices();
  Touch("CharacterTouch");
  EXPECT_GT(Voices(), voices);
  EXPECT_FALSE(disco->_isCharacterTouchable);
  EXPECT_FALSE(disco->handEnabled());
  const double locked = Now();
  ASSERT_GT(FramesUntil([disco] { return static_cast<bool>(disco->_isCharacterTouchable); }, 200), 0);
  EXPECT_NEAR(Now() - locked, 2, 2 * kStep + 1e-6);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}
}  // namespace
