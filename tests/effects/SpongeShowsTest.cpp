// The seven sponge shows, driven the way a held sponge drives them: entry, a contact, one stay phase
// per physics step while it scrubs, the contact's end, and the exit at the next pick.

#include <gtest/gtest.h>

#include <algorithm>

#include "bath/BathFixture.h"
#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "content/bath/BathColours.h"
#include "effects/sponge/SpongeAnimationBlue.h"
#include "effects/sponge/SpongeAnimationGreen.h"
#include "effects/sponge/SpongeAnimationOrange.h"
#include "effects/sponge/SpongeAnimationRed.h"
#include "effects/sponge/SpongeAnimationRose.h"
#include "effects/sponge/SpongeAnimationViolet.h"
#include "effects/sponge/SpongeAnimationYellow.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kFrame = 0.02f;  // one physics step a frame, as the bath plays

class SpongeShowsTest : public BathTest {
 protected:
  BathManager* manager = nullptr;
  BathSaltAnimation* show = nullptr;

  void SetUp() override {
    BathTest::SetUp();
    // The shows draw pauses and picks: each test starts from the same draws, whatever ran before.
    Random::InitState(11);
    MakeBath();
    controller->HandPrefab = MakeHandTemplate();
    BathManager m;
    m._bathEffect.resize(static_cast<size_t>(BathColours::Count()));
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
    controller->BathManager = manager;
    GameObject::Create("BathTubAnchor")->transform()->SetLocalPosition({0, -1, 0});
    Frames(1, kFrame);
  }


 public:
  // The show as its product plays it: cloned from a template, the controller's show, its phases begun.
  template <class Show> Show* Play(Show data) {
    GameObject* templ = GameObject::CreateTemplate("Show");
    templ->AddComponent<Show>(data);
    GameObject* product = GameObject::Create("Product");
    product->AddComponent<Bathsalt>()->AnimatedObject = templ->GetComponent<Show>();
    controller->IsChanging = true;
    for (int i = 0; i < 40 && !controller->SummonedItemAnimation; ++i) Frames(1, kFrame);
    show = controller->SummonedItemAnimation.get();
    return dynamic_cast<Show*>(show);
  }
  void ContactIn() { show->StartRoutine(show->PlayContact()); }
  // Steps frames, counting every voice or sound that starts on the effects channel.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(kFrame);
      Count();
    }
  }
  void Count() {
    const int now = Voices();
    if (now > lastVoices_) started += now - lastVoices_;
    lastVoices_ = now;
  }
  void Scrub(int steps) {
    for (int i = 0; i < steps; ++i) {
      show->StartRoutine(show->PlayStayContact());
      Run(1);
    }
  }
  int started = 0;
  void ContactOut() { show->StartRoutine(show->StopContact()); }
  Routine Exit() { return show->StopAnimation(); }
  std::string Face() const { return Playing(skeleton, 0); }
  int lastVoices_ = 0;
  static ParticleSystem* Emitter(const char* name) {
    ParticleSystem data;
    data.main.playOnAwake = false;
    return GameObject::Create(name)->AddComponent<ParticleSystem>(data);
  }
};

TEST_F(SpongeShowsTest, GreenFartsEveryHundredCountedStepsAndGrowsMoss) {
  SpongeAnimationGreen data;
  for (int k = 0; k < 3; ++k) {
    GameObject* moss = GameObject::Create("Moss");
    moss->AddComponent<SpriteRenderer>();
    data._moss.push_back(moss);
  }
  data._particle = Emitter("Cloud");
  data._greenBubbles = Emitter("GreenBubbles");
  data._fartSFXs = {};  // no fart sounds: the fart still comes, silently
  auto* green = Play(data);
  ASSERT_TRUE(green);
  Transform* anchor = GameObject::Find("BathTubAnchor")->transform();
  EXPECT_EQ(green->_moss[0]->transform()->parent(), anchor);
  EXPECT_EQ(green->_moss[0]->GetComponent<SpriteRenderer>()->sortingOrder, 16);
  EXPECT_EQ(green->_moss[1]->GetComponent<SpriteRenderer>()->sortingOrder, 16);
  EXPECT_EQ(green->_moss[2]->GetComponent<SpriteRenderer>()->sortingOrder, 56);
  EXPECT_EQ(green->_moss[0]->transform()->localScale.x, 0);

  ContactIn();
  Scrub(60);
  EXPECT_EQ(Face(), "face_water");
  ContactOut();  // a contact end does not reset the count
  Run(2);
  ContactIn();
  Scrub(39);
  EXPECT_FALSE(green->_animating);
  EXPECT_EQ(green->_touchAmount, 99);
  Scrub(1);  // the hundredth
  EXPECT_TRUE(green->_animating);
  EXPECT_TRUE(green->_particle->isPlaying());
  EXPECT_EQ(Face(), "surprise_idle");
  EXPECT_EQ(green->_touchAmount, 0);
  // The tub shakes from 0.2 s for 59 frames, then stands where it stood.
  Scrub(12);
  EXPECT_NE(anchor->localPosition, Vector3(0, -1, 0));
  EXPECT_EQ(green->_touchAmount, 0);  // steps during the fart do not count
  Scrub(60);
  EXPECT_EQ(anchor->localPosition, Vector3(0, -1, 0));
  // 1.5 s in: disgust or a laugh; 2 s in: the water turns green and the moss grows.
  Scrub(3);
  EXPECT_TRUE(Face() == "slime_no" || Face() == "laugh") << Face();
  EXPECT_NE(manager->_current, BathManager::BathItemColor::GREEN);
  Scrub(25);
  EXPECT_EQ(manager->_current, BathManager::BathItemColor::GREEN);
  Scrub(60);
  EXPECT_NEAR(green->_moss[2]->transform()->localScale.x, 1, 1e-3);
  EXPECT_FALSE(green->_animating);

  // The exit takes the moss away with the show and the water back to the default.
  Ref<GameObject> moss(green->_moss[0].get());
  show->StartRoutine(Exit());
  Run(100);
  EXPECT_FALSE(moss);
  EXPECT_EQ(manager->_current, BathManager::BathItemColor::DEFAULT);
}

TEST_F(SpongeShowsTest, BlueTurnsTheWaterAtOnceAndGulpsAtMostEveryOneAndAHalfSeconds) {
  SpongeAnimationBlue data;
  data._bubbleParticleSystems = {Emitter("Stream")};
  auto* blue = Play(data);
  ASSERT_TRUE(blue);
  EXPECT_EQ(manager->_current, BathManager::BathItemColor::BLUE);  // before any contact
  ContactIn();
  Run(1);
  EXPECT_TRUE(blue->_bubbleParticleSystems[0]->isPlaying());
  const int before = started;
  Scrub(1);
  EXPECT_EQ(started, before + 1);
  EXPECT_EQ(Face(), "surprise_idle");
  Scrub(74);  // 1.5 s: not yet
  EXPECT_EQ(started, before + 1);
  Scrub(76);  // by 3 s another gulp
  EXPECT_GE(started, before + 2);
  ContactOut();
  Run(2);
  EXPECT_EQ(Face(), "idle");
  EXPECT_FALSE(blue->_bubbleParticleSystems[0]->isPlaying());
}

TEST_F(SpongeShowsTest, OrangeShowsItsSunOnceAndNotWhileItShrinks) {
  SpongeAnimationOrange data;
  data._sun = GameObject::Create("Sun");
  data._sun->transform()->SetLocalScale({0, 0, 1});
  data._calypsoMusic = TestClip("calypso", 8);
  auto* orange = Play(data);
  ASSERT_TRUE(orange);
  Run(5);
  ContactIn();
  Run(1);
  EXPECT_EQ(Face(), "face_burned");
  Scrub(1);
  EXPECT_TRUE(orange->_animatingSun);
  EXPECT_EQ(sound->_musicSource->clip, data._calypsoMusic);
  EXPECT_TRUE(sound->_musicSource->isPlaying());
  Scrub(50);  // grown after 1 s: pulsing
  EXPECT_TRUE(orange->_sunVisible);
  EXPECT_FALSE(orange->_animatingSun);

  ContactOut();
  Run(1);
  EXPECT_FALSE(sound->_musicSource->isPlaying());  // the music stops at once
  EXPECT_EQ(Face(), "idle");
  // Touching again while the sun shrinks does not show it before the shrink is done.
  ContactIn();
  Scrub(5);
  EXPECT_TRUE(orange->_animatingSun);
  Scrub(15);  // the shrink (0.3 s) is over: the next scrub grows it again
  EXPECT_TRUE(orange->_animatingSun || orange->_sunVisible);
  EXPECT_TRUE(sound->_musicSource->isPlaying());
}

TEST_F(SpongeShowsTest, RedSteamsOnlyAfterTheSpongeLeavesAndNotTwiceWithinThreeSeconds) {
  SpongeAnimationRed data;
  data._particlesReaction = {Emitter("Anger")};
  data._earParticles = {Emitter("Steam")};
  data._whistleSFX = TestClip("whistle", 0.5f);
  auto* red = Play(data);
  ASSERT_TRUE(red);
  ContactIn();
  Run(1);
  EXPECT_EQ(Face(), "angry_idle");
  EXPECT_TRUE(red->_particlesReaction[0]->isPlaying());
  Scrub(30);
  EXPECT_FALSE(red->_earParticles[0]->isPlaying());
  EXPECT_TRUE(red->_sounds.empty());
  ContactOut();
  Run(1);
  EXPECT_TRUE(red->_earParticles[0]->isPlaying());
  // The whistle, on a channel of the show's own.
  ASSERT_EQ(red->_sounds.size(), 1u);
  ASSERT_TRUE(red->_sounds[0]);
  EXPECT_EQ(red->_sounds[0]->clip, data._whistleSFX);
  EXPECT_TRUE(red->_sounds[0]->isPlaying());
  EXPECT_FALSE(red->_particlesReaction[0]->isPlaying());
  EXPECT_EQ(Face(), "angry_idle");
  Run(50);
  EXPECT_EQ(Face(), "idle");
  // A second leave inside the 3 s: no second whistle.
  ContactIn();
  Run(5);
  ContactOut();
  Run(2);
  EXPECT_EQ(red->_sounds.size(), 1u);
  EXPECT_EQ(Face(), "idle");
  Run(100);
  ContactIn();
  Run(2);
  ContactOut();
  Run(2);
  ASSERT_FALSE(red->_sounds.empty());
  Ref<AudioSource> whistle = red->_sounds.back();
  ASSERT_TRUE(whistle);
  EXPECT_TRUE(whistle->isPlaying());
  EXPECT_TRUE(red->_animating);  // a new ear sequence after the 3 s were over
  // The show taken away mid-whistle takes the whistle with it.
  Destroy(red->gameObject());
  controller->SummonedItemAnimation = nullptr;
  Run(1);
  EXPECT_FALSE(whistle);
}

TEST_F(SpongeShowsTest, RoseVioletAndYellowWaitTwoSecondsBeforeTheyReact) {
  struct Case {
    const char* name;
    std::function<BathSaltAnimation*(SpongeShowsTest&)> play;
  };
  const Case cases[] = {
      {"rose", [](SpongeShowsTest& t) { return t.Play(SpongeAnimationRose{}); }},
      {"violet",
       [](SpongeShowsTest& t) {
         SpongeAnimationViolet v;
         v._laughsSFX = {TestClip("giggle", 0.5f)};
         return t.Play(v);
       }},
      {"yellow", [](SpongeShowsTest& t) { return t.Play(SpongeAnimationYellow{}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (controller->SummonedItemAnimation) {
      Destroy(controller->SummonedItemAnimation->gameObject());
      controller->SummonedItemAnimation = nullptr;
    }
    skeleton->AnimationState().SetAnimation(0, "idle", true);
    ASSERT_TRUE(c.play(*this));
    const int voices = started;
    ContactIn();
    Scrub(95);  // 1.9 s: no reaction, no voice, no giggle, the entry still under way
    EXPECT_EQ(started, voices);
    if (auto* violet = dynamic_cast<SpongeAnimationViolet*>(show)) {
      EXPECT_FALSE(violet->_canLaugh);  // no giggle yet
    }
    EXPECT_TRUE(controller->IsChanging);
    EXPECT_NE(Face(), "ok");
    EXPECT_NE(Face(), "cute");
    Scrub(8);  // past 2 s and the base entry's frame
    EXPECT_FALSE(controller->IsChanging);
    const std::string name = c.name;
    if (name == "rose") {
      EXPECT_TRUE(Face() == "ok" || Face() == "cute" || Face() == "cute2" || Face() == "laugh") << Face();
      EXPECT_EQ(started, voices + 1);  // a laugh or an aww with the reaction
    } else if (name == "violet") {
      EXPECT_TRUE(Face() == "ok" || Face() == "cute" || Face() == "cute2" || Face() == "laugh") << Face();
      EXPECT_EQ(started, voices);  // no voice with the pose: giggles instead, on channels of their own
      // It giggled once past 2 s and waits 0.8 s for the next.
      EXPECT_FALSE(dynamic_cast<SpongeAnimationViolet*>(show)->_canLaugh);
    } else {
      EXPECT_EQ(Face(), "face_lemon");
      EXPECT_EQ(started, voices + 1);  // "yuck"
    }
  }
}

TEST_F(SpongeShowsTest, YellowsHandGoesAfterTwoSecondsAndItsExitWaitsTheLastLemon) {
  SpongeAnimationYellow data;
  for (float slide : {0.7f, 0.4f}) {  // the last, not the longest, sets the wait
    Lemon lemon;
    lemon._lemon = GameObject::Create("Lemon")->transform();
    lemon._shadow = GameObject::Create("Shadow")->transform();
    lemon._time = slide;
    data._lemons.push_back(lemon);
  }
  auto* yellow = Play(data);
  ASSERT_TRUE(yellow);
  EXPECT_TRUE(yellow->handEnabled());
  Run(100);
  EXPECT_TRUE(yellow->handEnabled());
  Run(3);
  EXPECT_FALSE(yellow->handEnabled());  // nobody touched the character

  Ref<BathSaltAnimation> alive(yellow);
  controller->IsChanging = true;
  show->StartRoutine(Exit());
  // The last lemon's 0.4 s, then the base exit, which clears IsChanging 0.3 s after it starts.
  Run(34);
  EXPECT_TRUE(controller->IsChanging);
  Run(1);
  EXPECT_FALSE(controller->IsChanging);
  Run(10);
  EXPECT_FALSE(alive);
}
TEST_F(SpongeShowsTest, EmptyEditorArraysGiveNoSoundAndNoWaitButTheShowGoesOn) {
  // Violet without laughs: past its two seconds it poses, plays nothing and keeps its laugh timer.
  auto* violet = Play(SpongeAnimationViolet{});
  ASSERT_TRUE(violet);
  const int voices = started;
  ContactIn();
  Scrub(110);
  EXPECT_TRUE(Face() == "ok" || Face() == "cute" || Face() == "cute2" || Face() == "laugh") << Face();
  EXPECT_EQ(started, voices);
  EXPECT_FALSE(violet->_canLaugh);
  Scrub(45);  // 0.8 s later it may laugh again (and again plays nothing)
  EXPECT_EQ(started, voices);
  ContactOut();
  Run(2);
  Destroy(violet->gameObject());
  controller->SummonedItemAnimation = nullptr;
  Run(1);

  // Yellow without lemons: the exit goes straight to the base exit.
  auto* yellow = Play(SpongeAnimationYellow{});
  ASSERT_TRUE(yellow);
  Run(110);
  Ref<BathSaltAnimation> alive(yellow);
  controller->IsChanging = true;
  show->StartRoutine(Exit());
  Run(14);
  EXPECT_TRUE(controller->IsChanging);
  Run(1);
  EXPECT_FALSE(controller->IsChanging);
  Run(10);
  EXPECT_FALSE(alive);
}
}  // namespace
