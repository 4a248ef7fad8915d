// The seven shampoo shows, driven the way a held shampoo drives them: entry, a contact, one stay
// phase per physics step while it is rubbed, the contact's end, and the exit at the next pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bath/BathFixture.h"
#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "content/bath/BathColours.h"
#include "effects/Duck.h"
#include "effects/FireWorkRocket.h"
#include "effects/LittleWorm.h"
#include "effects/RocketLauncher.h"
#include "effects/shampoo/ShampooAnimationBlue.h"
#include "effects/shampoo/ShampooAnimationGreen.h"
#include "effects/shampoo/ShampooAnimationOrange.h"
#include "effects/shampoo/ShampooAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRose.h"
#include "effects/shampoo/ShampooAnimationViolet.h"
#include "effects/shampoo/ShampooAnimationYellow.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/FakeApp.h"
#include "toolkit/motion/Bouncing.h"

namespace {
constexpr float kFrame = 0.02f;  // one physics step a frame, as the bath plays
using Colour = BathItemColor;

// Starts the show's stay phase at every physics step, where a held shampoo starts it.
class StayDriver : public Behaviour {
  COMPONENT(StayDriver)

 public:
  Ref<BathSaltAnimation> show;
  void FixedUpdate() override {
    if (show) show->StartRoutine(show->PlayStayContact());
  }
};

class ShampooShowsTest : public BathTest {
 protected:
  BathManager* manager = nullptr;
  BathSaltAnimation* show = nullptr;
  GameObject* templ = nullptr;

  void SetUp() override {
    BathTest::SetUp();
    MakeBath();
    MakeCamera();
    controller->HandPrefab = MakeHandTemplate();
    controller->DucksSound = TestClips("squeak", 2);
    controller->WaterSplash = TestClip("splash", 0.5f);
    BathManager m;
    m._bathEffect.resize(static_cast<size_t>(BathColours::Count()));
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
    controller->BathManager = manager;
    templ = GameObject::CreateTemplate("Show");
    Frames(1, kFrame);
  }

  // The show as its product plays it: cloned from the template, the controller's show, its phases begun.
  template <class Show> Show* Play(Show data) {
    templ->AddComponent<Show>(data);
    GameObject* product = GameObject::Create("Product");
    product->AddComponent<Bathsalt>()->AnimatedObject = templ->GetComponent<Show>();
    controller->IsChanging = true;
    for (int i = 0; i < 40 && !controller->SummonedItemAnimation; ++i) Frames(1, kFrame);
    show = controller->SummonedItemAnimation.get();
    return dynamic_cast<Show*>(show);
  }
  // A child of the show's template.
  GameObject* Part(const char* name, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, templ->transform());
    go->transform()->SetLocalPosition(at);
    return go;
  }
  static ParticleSystem* Emitter(GameObject* host) {
    ParticleSystem data;
    data.main.playOnAwake = false;
    data.main.loop = false;
    data.main.duration = 0.1f;
    data.main.startLifetime = 0.5f;
    data.emission.rateOverTime = 0;
    data.emission.bursts = {{0, 5}};
    return host->AddComponent<ParticleSystem>(data);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void ContactIn() { show->StartRoutine(show->PlayContact()); }
  // Steps frames with the shampoo held on the character: one stay phase per physics step.
  void Rub(int steps) {
    if (!driver) driver = GameObject::Create("Shampoo")->AddComponent<StayDriver>();
    driver->show = show;
    Run(steps);
    driver->show = nullptr;
  }
  StayDriver* driver = nullptr;
  void ContactOut() { show->StartRoutine(show->StopContact()); }
  void Exit() {
    controller->IsChanging = true;
    show->StartRoutine(show->StopAnimation());
  }
  std::string Face() const { return Playing(skeleton, 0); }
  // Channels of the sound manager that play one of these clips now.
  int Sounding(const AudioClipPtr& clip) const {
    int n = 0;
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip == clip) ++n;
    return n;
  }
};

TEST_F(ShampooShowsTest, RoseBurstsAboveFullNotBeforeAndGrowsAgainOnlyFiveSecondsLater) {
  ShampooAnimationRose data;
  data._bigHeart = Part("Heart");
  data._bigHeart->AddComponent<SpriteRenderer>();
  data._heartExplosionParticles = Emitter(Part("Burst"));
  data._inflateBalloonSFX = TestClip("inflate", 1);
  data._explodeSFX = TestClip("bang", 0.5f);
  data._magicSpellSFX = TestClip("spell", 0.5f);
  auto* rose = Play(data);
  ASSERT_TRUE(rose);
  EXPECT_EQ(rose->idleAnimation(), "cute_idle");
  Transform* heart = rose->_bigHeart->transform();
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  EXPECT_EQ(heart->localScale.x, 0);

  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::ROSE);
  Rub(1);
  EXPECT_TRUE(rose->_bigHeart->activeSelf());
  EXPECT_EQ(Face(), "cute_idle");
  ASSERT_TRUE(rose->_inflateBallonAS);
  EXPECT_TRUE(rose->_inflateBallonAS->loop);
  EXPECT_TRUE(rose->_inflateBallonAS->isPlaying());
  EXPECT_NEAR(heart->localScale.x, 0.005f, 1e-6f);
  // Let go halfway: the loop stops, the heart keeps its size and grows on at the next contact.
  Rub(99);
  ContactOut();
  Run(1);
  EXPECT_FALSE(rose->_inflateBallonAS);
  EXPECT_EQ(Sounding(data._inflateBalloonSFX), 0);
  EXPECT_NEAR(heart->localScale.x, 0.5f, 1e-4f);
  ContactIn();
  Rub(98);  // 198 steps
  EXPECT_TRUE(rose->_inflateBallonAS);
  EXPECT_FALSE(rose->_isExploding);
  Rub(1);  // the 199th: not yet
  EXPECT_FALSE(rose->_isExploding);
  EXPECT_TRUE(rose->_bigHeart->activeSelf());
  int burst = 199;
  while (!rose->_isExploding && burst < 201) {
    ++burst;
    Rub(1);
  }
  ASSERT_TRUE(rose->_isExploding) << "by 201 it has burst";
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  EXPECT_EQ(heart->localScale.x, 0);
  EXPECT_FALSE(rose->_inflateBallonAS);
  EXPECT_EQ(Sounding(data._inflateBalloonSFX), 0);
  EXPECT_EQ(Face(), "surprise");
  EXPECT_TRUE(rose->_heartExplosionParticles->isPlaying());
  EXPECT_EQ(rose->_sounds.size(), 2u);
  // 0.7 s after the burst the dance; 5 s after it the heart grows again.
  Rub(1);
  EXPECT_GT(flash->color.a, 0);  // the pink flash
  EXPECT_NEAR(flash->color.g, 0.749f, 1e-3f);
  Rub(33);
  EXPECT_EQ(Face(), "surprise");
  Rub(1);
  EXPECT_EQ(Face(), "dance2");
  Rub(214);
  EXPECT_TRUE(rose->_isExploding);
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  Rub(1);  // the 250th frame ends the burst; this step still found it running
  EXPECT_FALSE(rose->_isExploding);
  EXPECT_FALSE(rose->_bigHeart->activeSelf());
  Rub(1);
  EXPECT_TRUE(rose->_bigHeart->activeSelf());
  EXPECT_NEAR(heart->localScale.x, 0.005f, 1e-6f);
  EXPECT_TRUE(rose->_inflateBallonAS);

  // Taken away mid-inflate (no contact end comes): the loop goes with the show.
  Ref<AudioSource> loop = rose->_inflateBallonAS;
  Destroy(rose->gameObject());
  controller->SummonedItemAnimation = nullptr;
  Run(1);
  EXPECT_FALSE(loop);
  EXPECT_EQ(Sounding(data._inflateBalloonSFX), 0);
}

TEST_F(ShampooShowsTest, VioletsBatsFlyOnThe301stCountedStepOverAnyNumberOfContacts) {
  ShampooAnimationViolet data;
  for (float x : {-1.0f, 1.0f}) {
    GameObject* bat = Part("Bat", {x, -1, 0});
    GameObject::Create("Art", bat->transform())
        ->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("bat", {{"flying", 0.25f}}));
    data._bats.emplace_back(bat);
  }
  data._werewolfhowlSFX = TestClip("howl", 2);
  data._stringsSFX = TestClip("strings", 2);
  data._batsFlySFX = TestClip("wings", 2);
  for (int contacts : {1, 3}) {
    SCOPED_TRACE(contacts);
    if (show) {
      Destroy(show->gameObject());
      controller->SummonedItemAnimation = nullptr;
      Run(1);
      templ = GameObject::CreateTemplate("Show");
      data._bats.clear();
      for (float x : {-1.0f, 1.0f}) {
        GameObject* bat = Part("Bat", {x, -1, 0});
        GameObject::Create("Art", bat->transform())
            ->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("bat", {{"flying", 0.25f}}));
        data._bats.emplace_back(bat);
      }
    }
    auto* violet = Play(data);
    ASSERT_TRUE(violet);
    ASSERT_EQ(violet->_originalPositions.size(), 2u);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    for (int c = 0; c < contacts; ++c) {
      ContactIn();
      Rub(300 / contacts);
      ContactOut();
      Run(2);
    }
    EXPECT_EQ(violet->_soapAmount, 300);  // a contact's end keeps the count
    EXPECT_FALSE(violet->_animating);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    ContactIn();
    Rub(1);
    EXPECT_TRUE(violet->_animating);
    EXPECT_EQ(violet->_soapAmount, 0);
    EXPECT_TRUE(violet->_bats[0]->activeSelf());
    EXPECT_EQ(Playing(violet->_bats[0]->GetComponentInChildren<SkeletonAnimation>(), 0), "flying");
    EXPECT_EQ(violet->_sounds.size(), 3u);
    EXPECT_NE(Face(), "scare");
    // The character jumps half a second in.
    Rub(24);
    EXPECT_NE(Face(), "scare");
    Rub(1);
    EXPECT_EQ(Face(), "scare");
    // The flight's steps are not counted; 7 s after it began the bats are back in place, hidden.
    Rub(300);
    EXPECT_EQ(violet->_soapAmount, 0);
    EXPECT_TRUE(violet->_animating);
    EXPECT_GT(violet->_bats[0]->transform()->localPosition.y, 6.9f);
    Rub(24);
    EXPECT_TRUE(violet->_animating);
    EXPECT_TRUE(violet->_bats[0]->activeSelf());
    Rub(1);
    EXPECT_FALSE(violet->_animating);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    EXPECT_EQ(violet->_bats[1]->transform()->localPosition, Vector3(1, -1, 0));
    Rub(1);
    EXPECT_EQ(violet->_soapAmount, 1);  // counting again
  }
}

// A yellow show of three placed ducks and a duck template, at most `most` cloned ducks up.
ShampooAnimationYellow YellowShow(ShampooShowsTest& t, GameObject* templ, float most) {
  ShampooAnimationYellow data;
  for (float x : {-2.0f, 0.5f, 2.5f}) {
    GameObject* duck = GameObject::Create("Placed", templ->transform());
    duck->transform()->SetLocalPosition({x, -1.2f, 0});
    duck->AddComponent<SpriteRenderer>();
    duck->AddComponent<FloatingMovement>();
    data._ducks.emplace_back(duck->transform());
  }
  ParticleSystem ps;
  ps.main.playOnAwake = false;
  data._splash = GameObject::Create("Splash", templ->transform())->AddComponent<ParticleSystem>(ps);
  data._parentBack = GameObject::Create("Back", templ->transform());
  data._parentFront = GameObject::Create("Front", templ->transform());
  GameObject* walls = GameObject::Create("Walls", templ->transform());
  AdaptedBounceColliders w;
  w._bouncingUp = GameObject::Create("Up", walls->transform());
  w._bouncingDown = GameObject::Create("Down", walls->transform());
  w._bouncingLeft = GameObject::Create("Left", walls->transform());
  w._bouncingRight = GameObject::Create("Right", walls->transform());
  data._adapted = walls->AddComponent<AdaptedBounceColliders>(w);
  GameObject* duck = GameObject::CreateTemplate("Duck");
  duck->AddComponent<SpriteRenderer>();
  duck->AddComponent<Rigidbody2D>()->gravityScale = 0;
  duck->AddComponent<CircleCollider2D>();
  data._duckPrefab = duck->AddComponent<Duck>();
  data._maxInstances = most;
  data._waitingTime = {0.1f, 0.1f};
  (void)t;
  return data;
}

TEST_F(ShampooShowsTest, YellowsPlacedDucksComeInOnceAtTheFirstContactOneEveryEightTenths) {
  auto* yellow = Play(YellowShow(*this, templ, 3));
  ASSERT_TRUE(yellow);
  Run(1);
  ASSERT_EQ(yellow->_preSave.size(), 3u);
  EXPECT_NEAR(yellow->_preSave[1].x, 0.5f, 0.06f);  // where it stood (floating a little)
  EXPECT_NEAR(yellow->_preSave[1].y, -1.2f, 0.06f);
  for (const Ref<Transform>& duck : yellow->_ducks) EXPECT_FLOAT_EQ(duck->position().y, -2);
  for (const Ref<FloatingMovement>& f : yellow->_floating) EXPECT_FALSE(f->enabled());
  EXPECT_TRUE(yellow->handEnabled());
  Run(20);
  for (const Ref<Transform>& duck : yellow->_ducks) EXPECT_FLOAT_EQ(duck->position().y, -2);  // waiting

  ContactIn();
  EXPECT_FALSE(yellow->handEnabled());
  // Duck i starts up 0.1 s + i x 0.8 s after the contact and takes 0.3 s; a frame later it floats
  // (with a splash and its sound), and 0.5 s after that the next one starts: checked every frame.
  for (int frame = 1; frame <= 110; ++frame) {
    Run(1);
    for (int i = 0; i < 3; ++i) {
      const int floatsAt = 21 + 41 * i;
      ASSERT_EQ(yellow->_floating[i]->enabled(), frame >= floatsAt) << "duck " << i << " frame " << frame;
      if (frame < floatsAt - 16) {
        ASSERT_FLOAT_EQ(yellow->_ducks[i]->position().y, -2) << "duck " << i << " frame " << frame;
      }
    }
  }
  EXPECT_TRUE(yellow->_floating[0]->enabled());
  EXPECT_NEAR(yellow->_ducks[2]->position().y, yellow->_preSave[2].y, 0.06f);
  EXPECT_GT(yellow->_splash->particleCount(), 0);
  EXPECT_EQ(Sounding(controller->WaterSplash), 1);
  // A second contact after the entrance: the ducks do not come in again.
  Run(50);
  EXPECT_EQ(Sounding(controller->WaterSplash), 0);
  ContactIn();
  Run(100);
  EXPECT_EQ(Sounding(controller->WaterSplash), 0);
  EXPECT_TRUE(yellow->_floating[0]->enabled());
}

TEST_F(ShampooShowsTest, YellowClonesUpToItsLimitThenRelaunchesAroundItsListAndItsExitSendsEveryDuckOff) {
  auto* yellow = Play(YellowShow(*this, templ, 3));
  ASSERT_TRUE(yellow);
  ContactIn();
  // A spawn step takes 0.2 s and a frame: the first duck is cloned 0.2 s after the first step.
  Rub(10);
  EXPECT_TRUE(yellow->_allDucks.empty());
  Rub(1);
  ASSERT_EQ(yellow->_allDucks.size(), 1u);
  Ref<Duck> first = yellow->_allDucks[0];
  EXPECT_EQ(first->transform()->parent(), yellow->_parentBack->transform());
  EXPECT_EQ(Face(), "idle");
  // 0.4 s later it is up, in front, and the character reacts.
  Rub(19);
  EXPECT_EQ(first->transform()->parent(), yellow->_parentBack->transform());
  Rub(1);
  EXPECT_EQ(first->transform()->parent(), yellow->_parentFront->transform());
  EXPECT_TRUE(Face() == "surprise" || Face() == "ok") << Face();
  // The character answers at most once in 3 s however many ducks come.
  int reactions = 0;
  std::string last = Face();
  int relaunchesSeen = 0;
  int lastIndex = yellow->_index;
  for (int step = 0; step < 40 * 50; ++step) {  // 40 s of rubbing
    Rub(1);
    if (Face() != last && (Face() == "surprise" || Face() == "ok")) ++reactions;
    last = Face();
    if (yellow->_index != lastIndex) ++relaunchesSeen;
    lastIndex = yellow->_index;
    ASSERT_LE(yellow->_index, static_cast<int>(yellow->_allDucks.size()));
  }
  // Up to the limit plus the ones still rising when it was reached; then only relaunches, more than
  // twice around the list.
  EXPECT_GE(yellow->_allDucks.size(), 3u);
  EXPECT_LE(yellow->_allDucks.size(), 5u);
  EXPECT_GT(relaunchesSeen, 2 * static_cast<int>(yellow->_allDucks.size()));
  EXPECT_LE(reactions, 40 / 3 + 1);
  EXPECT_GE(reactions, 40 / 5 - 1);
  EXPECT_EQ(Playing(skeleton, 0).empty(), false);
  EXPECT_TRUE(NoErrors());

  Ref<BathSaltAnimation> alive(yellow);
  const Vector2 before = yellow->_allDucks[0]->_rb->velocity();
  Exit();
  Run(1);
  EXPECT_FALSE(yellow->_adapted->_bouncingUp->activeSelf());
  EXPECT_FALSE(yellow->_adapted->_bouncingLeft->activeSelf());
  EXPECT_FALSE(yellow->_adapted->_bouncingRight->activeSelf());
  EXPECT_TRUE(yellow->_adapted->_bouncingDown->activeSelf());
  Run(1);
  for (const Ref<Transform>& duck : yellow->_ducks) EXPECT_FALSE(duck->gameObject()->activeSelf());
  Run(1);
  EXPECT_NE(yellow->_allDucks[0]->_rb->velocity(), before);  // pushed off
  Run(static_cast<int>(yellow->_allDucks.size()) + 50 + 20 + 5);
  EXPECT_FALSE(alive);
}

TEST_F(ShampooShowsTest, YellowWithNoDuckClonedRelaunchesNothingAndGoesOn) {
  auto* yellow = Play(YellowShow(*this, templ, 0));  // never a new duck
  ASSERT_TRUE(yellow);
  ContactIn();
  Rub(200);
  EXPECT_TRUE(yellow->_allDucks.empty());
  EXPECT_EQ(yellow->_index, 0);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, DucksWithoutSqueaksRiseAndAreFlickedSilently) {
  controller->DucksSound.clear();
  controller->WaterSplash = nullptr;
  auto* yellow = Play(YellowShow(*this, templ, 2));
  ASSERT_TRUE(yellow);
  ContactIn();
  Rub(100);
  ASSERT_GE(yellow->_allDucks.size(), 2u);
  Duck* duck = yellow->_allDucks[0].get();
  EXPECT_EQ(duck->transform()->parent(), yellow->_parentFront->transform());
  EXPECT_TRUE(yellow->_sounds.empty());
  duck->_rb->SetVelocity({0, 0});
  duck->OnPointerEnter();
  Run(1);
  EXPECT_GT(duck->_rb->velocity().y, 0.3f);  // flicked up (by 0.6 on a body of mass 1 here; the others may bump it)
  EXPECT_TRUE(duck->_sounds.empty());
  EXPECT_TRUE(NoErrors());
}

ShampooAnimationRed RedShow(GameObject* templ) {
  ShampooAnimationRed data;
  GameObject* night = GameObject::Create("Night", templ->transform());
  data._background = night->AddComponent<SpriteRenderer>();
  data._background->color = {1, 1, 1, 0};
  GameObject* rocket = GameObject::CreateTemplate("Rocket");
  FireWorkRocket r;
  r._rocketImage = GameObject::Create("Image", rocket->transform())->AddComponent<SpriteRenderer>();
  ParticleSystem ps;
  ps.main.playOnAwake = false;
  ps.main.loop = false;
  ps.main.duration = 0.1f;
  ps.main.startLifetime = 0.6f;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, 10}};
  r._explosionParticles = GameObject::Create("Burst", rocket->transform())->AddComponent<ParticleSystem>(ps);
  r._flyingSFX = TestClip("whoosh", 0.5f);
  r._explosionSFX = TestClip("bang", 0.8f);
  RocketLauncher launcher;
  launcher._rocketPF = rocket->AddComponent<FireWorkRocket>(r);
  data._rocketLauncher = GameObject::Create("Launcher", templ->transform())->AddComponent<RocketLauncher>(launcher);
  return data;
}

TEST_F(ShampooShowsTest, RedFadesItsNightInAndFiresWhileRubbedAndItsBurntRocketsGo) {
  auto* red = Play(RedShow(templ));
  ASSERT_TRUE(red);
  RocketLauncher* launcher = red->_rocketLauncher.get();
  Run(100);
  EXPECT_EQ(launcher->rocketCount(), 0);  // off until rubbed
  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::RED);
  Rub(1);
  EXPECT_TRUE(launcher->_enabled);
  const std::string face = Face();
  EXPECT_TRUE(face == "surprise" || face == "cute" || face == "cute2" || face == "laugh" || face == "ok") << face;
  // The night: half dark 0.3 s after the first rub, not a frame before.
  Rub(14);
  EXPECT_LT(red->_background->color.a, 0.5f);
  EXPECT_GT(red->_background->color.a, 0);
  Rub(1);
  EXPECT_FLOAT_EQ(red->_background->color.a, 0.5f);
  // 20 s of rubbing: a rocket every 0.3 to 0.6 s, each gone once it has burst.
  int most = 0;
  for (int i = 0; i < 20 * 50; ++i) {
    Rub(1);
    most = std::max(most, launcher->rocketCount());
  }
  EXPECT_GE(most, 2);
  EXPECT_LE(most, 8);
  EXPECT_LE(launcher->transform()->childCount(), 8);
  ContactOut();
  Run(1);
  EXPECT_FALSE(launcher->_enabled);
  // No new rocket after the contact's end: the last ones burst and go.
  Run(14);
  EXPECT_GT(red->_background->color.a, 0);
  Run(1);
  EXPECT_EQ(red->_background->color.a, 0);
  Run(100);
  EXPECT_EQ(launcher->rocketCount(), 0);
  EXPECT_EQ(launcher->transform()->childCount(), 0);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, ARocketFliesHalfASecondAtItsAngleBurstsAndGoesOnceItsSparksAndBangAreOver) {
  ShampooAnimationRed data = RedShow(templ);
  auto* red = Play(data);
  ASSERT_TRUE(red);
  FireWorkRocket* rocket = Instantiate(red->_rocketLauncher->_rocketPF.get(), red->_rocketLauncher->transform());
  Ref<FireWorkRocket> alive(rocket);
  rocket->Launch();
  const float angle = rocket->transform()->localEulerAngles().z;
  EXPECT_GE(angle, 80 - 1e-3f);
  EXPECT_LT(angle, 100);
  Run(24);
  EXPECT_TRUE(rocket->_rocketImage->enabled());
  Run(1);
  EXPECT_FALSE(rocket->_rocketImage->enabled());
  EXPECT_TRUE(rocket->_explosionParticles->isPlaying());
  const Vector3 at = rocket->transform()->localPosition;
  const float r = std::sqrt(at.x * at.x + at.y * at.y);
  EXPECT_GE(r, 7 - 1e-2f);
  EXPECT_LE(r, 9 + 1e-2f);
  EXPECT_NEAR(std::atan2(at.y, at.x) / kDeg2Rad, angle, 0.5f);
  // The bang (0.8 s, a little longer at a low pitch) outlasts the sparks (0.6 s); then it goes.
  Run(33);
  EXPECT_TRUE(alive);
  EXPECT_EQ(rocket->_explosionParticles->particleCount(), 0);
  Run(14);
  EXPECT_FALSE(alive);
}

TEST_F(ShampooShowsTest, ARocketWithoutLooksOrColoursStillFlies) {
  ShampooAnimationRed data = RedShow(templ);
  data._rocketLauncher->_rocketPF->_possibleSprites.clear();
  data._rocketLauncher->_rocketPF->_colors.clear();
  data._rocketLauncher->_rocketPF->_flyingSFX = nullptr;
  auto* red = Play(data);
  ASSERT_TRUE(red);
  ContactIn();
  Rub(100);
  EXPECT_GT(red->_rocketLauncher->rocketCount(), 0);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, OrangePoursABallEveryPauseAndAFrameAndStopsAtThirtyOne) {
  ShampooAnimationOrange data;
  data._ballParent = Part("Balls")->transform();
  GameObject* ball = GameObject::CreateTemplate("Ball");
  auto* sprite = ball->AddComponent<SpriteRenderer>();
  sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  Bouncing b;
  b._rb2D = body;
  b._sr = sprite;
  b._collider = ball->AddComponent<CircleCollider2D>();
  b._creationSFX = TestClip("pop", 0.2f);
  data._ballPrefab = ball->AddComponent<Bouncing>(b);
  data._waitingTime = {0.1f, 0.1f};
  auto* orange = Play(data);
  ASSERT_TRUE(orange);
  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::ORANGE);
  Rub(1);
  ASSERT_EQ(orange->_balls.size(), 1u);
  const Vector3 at = orange->_balls[0]->transform()->position();
  EXPECT_GE(at.x, -1 - 0.1f);
  EXPECT_LE(at.x, 2.25f + 0.1f);
  EXPECT_NEAR(at.y, -1.2f, 0.1f);  // a frame after its pop
  EXPECT_EQ(orange->_balls[0]->transform()->parent(), orange->_ballParent.get());
  // 0.1 s and a frame to the next ball, which the next physics step starts.
  Rub(6);
  EXPECT_EQ(orange->_balls.size(), 1u);
  Rub(1);
  EXPECT_EQ(orange->_balls.size(), 2u);
  Rub(7 * 28);
  EXPECT_EQ(orange->_balls.size(), 30u);
  Rub(7);
  EXPECT_EQ(orange->_balls.size(), 31u);
  Rub(200);
  EXPECT_EQ(orange->_balls.size(), 31u);
  EXPECT_EQ(orange->_ballParent->childCount(), 31);
}

TEST_F(ShampooShowsTest, ABallPopsRightOrLeftIsTouchableAfterSevenTenthsAndSoundsOncePerHalfSecond) {
  // n below 51 goes right, from 51 left.
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 0), Vector2(2, 1.5f));
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 50), Vector2(2, 1.5f));
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 51), Vector2(-2, 1.5f));
  EXPECT_EQ(Bouncing::LaunchImpulse(2, 1.5f, 99), Vector2(-2, 1.5f));

  GameObject* go = GameObject::Create("Ball");
  go->transform()->SetLocalPosition({0, 0, 3});
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* body = go->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  Bouncing b;
  b._rb2D = body;
  b._sr = sprite;
  b._collider = go->AddComponent<CircleCollider2D>();
  b._bounceSFX = TestClip("boing", 0.3f);
  auto* ball = go->AddComponent<Bouncing>(b);
  Run(1);
  EXPECT_FLOAT_EQ(go->transform()->position().z, -1);
  const Vector2 v = body->velocity();
  EXPECT_GE(std::abs(v.x), 1.5f - 1e-3f);
  EXPECT_LE(std::abs(v.x), 3 + 1e-3f);
  EXPECT_GE(v.y, 1.5f - 1e-3f);
  EXPECT_FALSE(ball->_collider->enabled());
  Run(33);
  EXPECT_FALSE(ball->_collider->enabled());
  EXPECT_EQ(sprite->maskInteraction, MaskInteraction::VisibleInsideMask);
  Run(2);
  EXPECT_TRUE(ball->_collider->enabled());
  EXPECT_EQ(sprite->maskInteraction, MaskInteraction::None);
  // Two hard bounces within half a second: one sound.
  FakeApp app;
  app.Install();
  Collision2D hard;
  hard.relativeVelocity = {2, 1.5f};  // 6.25
  Collision2D soft;
  soft.relativeVelocity = {2, 1};  // 5: not above
  ball->OnCollisionEnter2D(soft);
  EXPECT_FALSE(ball->_sound);
  EXPECT_TRUE(app.calls.empty());
  ball->OnCollisionEnter2D(hard);
  EXPECT_TRUE(ball->_sound);
  Run(1);
  ball->OnCollisionEnter2D(hard);
  EXPECT_EQ(app.calls, std::vector<std::string>{"PlaySound boing random"});
  Run(23);
  EXPECT_TRUE(ball->_sound);
  Run(1);
  EXPECT_FALSE(ball->_sound);
  ball->OnCollisionEnter2D(hard);
  EXPECT_EQ(app.calls.size(), 2u);
  // A touch kicks it up.
  body->SetVelocity({0, 0});
  ball->OnPointerDown();
  Run(1);
  EXPECT_GT(body->velocity().y, 1);
  EXPECT_EQ(app.calls.size(), 3u);  // the touch sounds whatever the bounces did
}

// A green show of two worms, each with the four animations, a box and sounds.
ShampooAnimationGreen GreenShow(GameObject* templ) {
  ShampooAnimationGreen data;
  ParticleSystem ps;
  ps.main.playOnAwake = false;
  data._smokeParticles = GameObject::Create("Smoke", templ->transform())->AddComponent<ParticleSystem>(ps);
  for (float x : {-1.0f, 1.0f}) {
    GameObject* go = GameObject::Create("Worm", templ->transform());
    go->transform()->SetLocalPosition({x, 1, 0});
    LittleWorm w;
    w._collider = go->AddComponent<BoxCollider2D>();
    w._skeleton = GameObject::Create("Art", go->transform())
                      ->AddComponent<SkeletonAnimation>(
                          MakeSkeletonAsset("worm", {{"inposition", 0.1f}, {"in", 0.6f}, {"idle", 1.2f}, {"out", 0.5f}}));
    w._fallSFX = TestClip("fall", 0.3f);
    w._impactSFX = TestClip("plop", 0.3f);
    w._hammerSFX = TestClip("bonk", 0.3f);
    w._yieldSFX = TestClip("eek", 0.3f);
    w._exitSFX = TestClip("zip", 0.3f);
    data._worms.emplace_back(go->AddComponent<LittleWorm>(w));
  }
  return data;
}

TEST_F(ShampooShowsTest, GreenDropsEachWormOnceWhileRubbedAndATouchedOneComesBackFourToEightSecondsLater) {
  auto* green = Play(GreenShow(templ));
  ASSERT_TRUE(green);
  for (const Ref<LittleWorm>& w : green->_worms) w->_parent = green;
  for (const Ref<LittleWorm>& w : green->_worms) EXPECT_FALSE(w->gameObject()->activeSelf());
  ContactIn();
  Run(1);
  EXPECT_EQ(manager->_current, Colour::GREEN);
  EXPECT_EQ(Face(), "slime_disgust");
  EXPECT_TRUE(green->_smokeParticles->isPlaying());
  Rub(1);
  LittleWorm* first = green->_worms[0].get();
  EXPECT_TRUE(first->Used);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(Playing(first->_skeleton.get(), 0), "in");
  EXPECT_FALSE(first->touchable());
  EXPECT_FALSE(green->_canTakeWorm);
  // It lands 0.3 s after the step that dropped it and can be touched.
  Rub(14);
  EXPECT_FALSE(first->touchable());
  Rub(1);
  EXPECT_TRUE(first->touchable());
  // The next worm 0.5 to 2 s after the first; then none is left to drop.
  Rub(100);
  EXPECT_TRUE(green->_worms[1]->Used);
  Rub(200);
  EXPECT_EQ(green->GetUnusedWorm(), nullptr);
  ContactOut();
  Run(1);
  EXPECT_FALSE(green->_smokeParticles->isPlaying());

  // Touched: hammered out, away 3 to 7 s, 1 s waiting above, then it drops in again.
  first->OnPointerUp();
  Run(1);
  EXPECT_FALSE(first->touchable());
  EXPECT_EQ(Playing(first->_skeleton.get(), 0), "out");
  const std::string reaction = Face();
  EXPECT_TRUE(reaction == "slime_disgust" || reaction == "slime_dizzy" || reaction == "slime_no") << reaction;
  first->OnPointerUp();  // a touch while it is out does nothing
  int back = -1;
  for (int frame = 1; frame <= 9 * 50 && back < 0; ++frame) {
    Run(1);
    if (Playing(first->_skeleton.get(), 0) == "in") back = frame;
  }
  ASSERT_GT(back, 0);
  EXPECT_GE(back * kFrame, 4.1f - 1e-3f);  // 0.1 s hammer, 3 s, 1 s
  EXPECT_LE(back * kFrame, 8.1f + 2 * kFrame);
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, GreensExitSendsEveryDroppedWormOutForGoodAndCancelsATouchedOnesReturn) {
  auto* green = Play(GreenShow(templ));
  ASSERT_TRUE(green);
  for (const Ref<LittleWorm>& w : green->_worms) w->_parent = green;
  ContactIn();
  Rub(16);  // the first worm is down, the second not yet
  LittleWorm* first = green->_worms[0].get();
  ASSERT_TRUE(first->touchable());
  ASSERT_FALSE(green->_worms[1]->Used);
  first->OnPointerUp();
  Run(10);
  ContactOut();
  Ref<BathSaltAnimation> alive(green);
  Ref<LittleWorm> worm(first);
  Exit();
  Run(1);
  EXPECT_EQ(Playing(first->_skeleton.get(), 0), "out");
  EXPECT_FALSE(green->_worms[1]->gameObject()->activeSelf());  // never dropped: stays hidden
  // 1.3 s, then the base exit (0.3 s and 0.1 s); the worm stays out, it does not drop in again.
  Run(63);
  ASSERT_TRUE(alive);
  EXPECT_NE(Face(), "idle");
  Run(1);
  EXPECT_EQ(Face(), "idle");
  EXPECT_EQ(manager->_current, Colour::DEFAULT);
  Run(25);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(worm);
}

TEST_F(ShampooShowsTest, AWormLeftOutAtTheExitWhileAwayNeverDropsAgain) {
  // The worm's own return is what the exit stops: the show is kept alive here to watch it.
  auto* green = Play(GreenShow(templ));
  ASSERT_TRUE(green);
  LittleWorm* worm = green->_worms[0].get();
  green->StartRoutine(worm->Fall());
  Run(20);
  worm->_parent = green;
  worm->OnPointerUp();
  Run(10);
  worm->StartRoutine(worm->AnimationOut(false));
  for (int frame = 0; frame < 10 * 50; ++frame) {
    Run(1);
    ASSERT_EQ(Playing(worm->_skeleton.get(), 0), "out") << frame;
  }
  EXPECT_FALSE(worm->touchable());
}

TEST_F(ShampooShowsTest, BlueAndRedReactAgainOnlyAfterTheirPauses) {
  // The character's next reaction: blue after 4 to 6 s, red after 2 to 5 s, counted from the
  // first rubbing step.
  struct Case {
    const char* name;
    float least, most;
  };
  for (const Case c : {Case{"blue", 4, 6}, Case{"red", 2, 5}}) {
    SCOPED_TRACE(c.name);
    if (show) {
      Destroy(show->gameObject());
      controller->SummonedItemAnimation = nullptr;
      Run(1);
      templ = GameObject::CreateTemplate("Show");
    }
    std::function<bool()> ready;
    if (std::string(c.name) == "blue") {
      auto* blue = Play(ShampooAnimationBlue{});
      ASSERT_TRUE(blue);
      ready = [blue] { return blue->_canReact.value(); };
    } else {
      auto* red = Play(RedShow(templ));
      ASSERT_TRUE(red);
      ready = [red] { return red->_characterCanReact.value(); };
    }
    ContactIn();
    Rub(1);
    ASSERT_FALSE(ready());
    int frames = 1;
    while (!ready() && frames < 400) {
      Rub(1);
      ++frames;
    }
    EXPECT_GE(frames * kFrame, c.least - kFrame);
    EXPECT_LE(frames * kFrame, c.most + 2 * kFrame);
  }
}

TEST_F(ShampooShowsTest, ABlueFishStartingAtTheMiddleLeapsRightUnmirroredNoseTippingToMinus45) {
  ShampooAnimationBlue data;
  data._fishes.emplace_back(Part("Fish")->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("fish", {{"idle", 0.3f}})));
  data._maxJump = 0;  // the start and the landing are both at x 0
  auto* blue = Play(data);
  ASSERT_TRUE(blue);
  ContactIn();
  Rub(1);
  Transform* fish = blue->_fishes[0]->transform();
  EXPECT_EQ(fish->localPosition.x, 0);
  EXPECT_FLOAT_EQ(fish->localScale.x, 1);
  Rub(25);  // the top of the leap
  EXPECT_NEAR(fish->localEulerAngles().z, 360 - 45, 0.5f);
  EXPECT_GE(fish->localPosition.y, 1 + 1.7f - 1e-3f);
  EXPECT_LE(fish->localPosition.y, 1 + 2.5f + 1e-3f);
  EXPECT_FALSE(blue->_splashParticles.size());  // no splash pool: the landing only sounds
  Rub(25);
  EXPECT_FALSE(fish->gameObject()->activeSelf());
  EXPECT_TRUE(NoErrors());
}

TEST_F(ShampooShowsTest, BlueLeapsAFishEveryFourTenthsWhileOneIsFreeAndSplashesItBackAfterASecond) {
  ShampooAnimationBlue data;
  data._fishes.emplace_back(Part("Fish")->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("fish", {{"idle", 0.3f}})));
  data._splashParticles.emplace_back(Emitter(Part("Splash")));
  data._initialY = -1.3f;
  data._fishScale = 0.8f;
  data._waterSplashFX = TestClip("splash", 0.5f);
  auto* blue = Play(data);
  ASSERT_TRUE(blue);
  SkeletonAnimation* fish = blue->_fishes[0].get();
  ParticleSystem* splash = blue->_splashParticles[0].get();
  EXPECT_FALSE(fish->gameObject()->activeSelf());
  EXPECT_FALSE(splash->gameObject()->activeSelf());
  EXPECT_TRUE(blue->handEnabled());
  ContactIn();
  Run(2);
  EXPECT_FALSE(blue->handEnabled());
  EXPECT_EQ(manager->_current, Colour::DEFAULT);  // blue leaves the water alone
  Rub(1);
  ASSERT_TRUE(fish->gameObject()->activeSelf());
  EXPECT_EQ(Playing(fish, 0), "idle");
  const float startX = fish->transform()->localPosition.x;
  EXPECT_LE(std::abs(startX), 2);
  EXPECT_FLOAT_EQ(fish->transform()->localScale.x, startX > 0 ? -0.8f : 0.8f);
  const std::string face = Face();
  EXPECT_TRUE(face == "surprise" || face == "ok" || face == "laugh") << face;
  EXPECT_FALSE(blue->_canReact);
  // With its only fish in the air, the next steps (every 0.4 s) make no leap.
  Rub(24);
  EXPECT_GT(fish->transform()->localPosition.y, -1.3f + 1.6f);
  EXPECT_FALSE(splash->gameObject()->activeSelf());
  Rub(25);
  EXPECT_TRUE(fish->gameObject()->activeSelf());
  EXPECT_FALSE(splash->gameObject()->activeSelf());
  Rub(1);  // 1 s: back in the water with a splash where it lands
  EXPECT_FALSE(fish->gameObject()->activeSelf());
  ASSERT_TRUE(splash->gameObject()->activeSelf());
  EXPECT_TRUE(splash->isPlaying() || splash->particleCount() > 0);
  EXPECT_NEAR(splash->transform()->localPosition.y, -1.3f, 0.2f);
  EXPECT_EQ(blue->_sounds.size(), 1u);
  // The splash is freed 2 s later; the fish leaps again at the next free step.
  Rub(20);
  EXPECT_TRUE(fish->gameObject()->activeSelf());
  Ref<ParticleSystem> s(splash);
  ContactOut();
  Run(100 - 21 - 2);
  EXPECT_TRUE(splash->gameObject()->activeSelf());
  Run(3);
  EXPECT_FALSE(splash->gameObject()->activeSelf());
}
}  // namespace
