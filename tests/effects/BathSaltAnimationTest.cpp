#include <gtest/gtest.h>

#include <algorithm>

#include "bath/BathFixture.h"
#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "content/bath/BathColours.h"
#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Curve = CodeAnimation::CurveType;

// A show that records its phases, registers a tween in its entry and starts a tutorial hand.
class ProbeShow : public BathSaltAnimation {
  COMPONENT(ProbeShow)

 public:
  // A pointer, so that the template and the show made from it write into the same vector.
  std::vector<std::string>* journal = nullptr;
  // Both targets get the same tween, but only the first tween is passed to Register. The
  // difference shows what stopping the show does to each.
  Ref<Transform> registered, unregistered;
  bool clickHand = false;
  bool sweepHand = false;

  using BathSaltAnimation::_handEnabled;
  using BathSaltAnimation::_idleAnim;

 protected:
  void Note(const std::string& s) {
    if (journal) journal->push_back(s);
  }
  Routine AnimationIn() override {
    Note("in");
    if (registered) Register(CodeAnimation::Animate(registered.get(), 2, Curve::LINEAR, {.x = 10}));
    if (unregistered) CodeAnimation::Animate(unregistered.get(), 2, Curve::LINEAR, {.x = 10});
    if (clickHand) {
      // The flag goes up before the hand's routine starts, because the hand leaves once the flag
      // is down.
      _handEnabled = true;
      StartRoutine(ClickHandTutorial());
    }
    if (sweepHand) {
      _handEnabled = true;
      StartRoutine(HandTutorial());
    }
    // Gives the entry a known length of one second, from which the tests reckon their moments.
    co_await Wait(1);
    co_await BathSaltAnimation::AnimationIn();
    Note("in done");
  }
  Routine AnimationIdle() override {
    Note("idle");
    co_await NextFrame();
  }
  Routine AnimationOut() override {
    Note("out");
    // "out" is noted before the base exit and "out done" after it, so the journal tells an exit
    // under way from a finished one.
    co_await BathSaltAnimation::AnimationOut();
    Note("out done");
  }
  Routine ContactEffectIn() override {
    Note("contact in");
    co_await NextFrame();
  }
  Routine ContactEffectStay() override {
    Note("contact stay");
    co_await NextFrame();
  }
  Routine ContactEffectOut() override {
    Note("contact out");
    co_await NextFrame();
  }
};

class BathSaltAnimationTest : public BathTest {
 protected:
  std::vector<std::string> journal;
  GameObject* showTemplate = nullptr;
  AudioClipPtr background = TestClip("bath music", 4);
  BathManager* manager = nullptr;

  void SetUp() override {
    BathTest::SetUp();
    MakeBath();
    controller->backgroundSound = background;
    controller->HandPrefab = MakeHandTemplate();
    BathManager m;
    m._bathEffect.resize(static_cast<size_t>(BathColours::Count()));
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
    controller->BathManager = manager;
  }

  // Takes the probe by value, so a test sets up its own copy first and need not set the journal.
  // Returns null if no show was summoned or if it is not a ProbeShow.
  ProbeShow* Play(ProbeShow probe = {}) {
    probe.journal = &journal;
    showTemplate = GameObject::CreateTemplate("ProbeShow");
    showTemplate->AddComponent<ProbeShow>(probe);
    // The product plays the show as the bath does, through its change routine.
    GameObject* product = GameObject::Create("Ball");
    product->AddComponent<Bathsalt>()->AnimatedObject = showTemplate->GetComponent<ProbeShow>();
    // Set by hand, so that the tests can see the show clear it.
    controller->IsChanging = true;
    // The ball's first frame and its 0.4 s.
    for (int i = 0; i < 40 && !controller->SummonedItemAnimation; ++i) Step();
    return dynamic_cast<ProbeShow*>(controller->SummonedItemAnimation.get());
  }
};

TEST_F(BathSaltAnimationTest, APlayedShowLogsItsNameRunsEntryThenIdleAndClearsIsChanging) {
  ProbeShow* show = Play();
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "show started: ProbeShow"));
  // The entry is still in its one second wait, so neither "in done" nor "idle" can be there yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"in"}));
  // Without music of its own the level's music plays, without a crossfade.
  EXPECT_EQ(sound->_musicSource->clip, background);
  EXPECT_TRUE(sound->_musicSource->isPlaying());
  const double entry = Now() + 1;
  Before(entry);
  EXPECT_TRUE(controller->IsChanging);
  At(entry);
  Step();  // the base entry's frame
  EXPECT_FALSE(controller->IsChanging);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"in", "in done", "idle"}));
}

// The product plays the show on a routine of its own, so it may outlive the show: a show destroyed
// during its entry ends the product's wait without the idle, and nothing of the show is touched.
TEST_F(BathSaltAnimationTest, AShowDestroyedDuringItsEntryEndsItsPlayWithoutTheIdle) {
  ProbeShow* show = Play();
  ASSERT_NE(show, nullptr);
  Step(4);
  Destroy(show->gameObject());
  Step(2);
  EXPECT_FALSE(controller->SummonedItemAnimation);
  At(Now() + 1.5);
  EXPECT_EQ(journal, (std::vector<std::string>{"in"}));
}

TEST_F(BathSaltAnimationTest, AShowWithItsOwnMusicCrossfadesToIt) {
  ProbeShow probe;
  probe._music = TestClip("show music", 4);
  Play(probe);
  Step();
  // The crossfade opens a new music channel with the show's clip and fades it in.
  EXPECT_EQ(sound->_musicSource->clip, probe._music);
  EXPECT_LT(sound->_musicSource->volume, 1);
  At(Now() + 1.5);
  EXPECT_FLOAT_EQ(sound->_musicSource->volume, 1);
}

TEST_F(BathSaltAnimationTest, StoppingDuringTheEntryLeavesIsChangingToTheExit) {
  GameObject* a = GameObject::Create("Registered");
  GameObject* b = GameObject::Create("Unregistered");
  ProbeShow probe;
  probe.registered = a->transform();
  probe.unregistered = b->transform();
  ProbeShow* show = Play(probe);
  // The effect and the reaction on track 1 give the exit something to undo: the checks below
  // expect the default colour and an empty track.
  manager->ChangeEffect(BathManager::BathItemColor::RED);
  character->SetReaction("ice", true, 1);
  At(Now() + 0.5);
  // The tween runs evenly from 0 to 10 in 2 s, so after half a second it stands near 2.5.
  const float stoppedAt = a->transform()->localPosition.x;
  RoutineHandle stop = show->StartRoutine(show->StopAnimation());
  // No step was made since StartRoutine, so the first part of the exit runs inside that call.
  EXPECT_EQ(journal.back(), "out");
  EXPECT_EQ(manager->_current, BathManager::BathItemColor::DEFAULT);
  EXPECT_EQ(Playing(skeleton, 1), "");
  const double exit = Now() + 0.3;
  Before(exit);
  EXPECT_TRUE(controller->IsChanging);  // the stopped entry never cleared it
  At(exit);
  EXPECT_FALSE(controller->IsChanging);
  EXPECT_TRUE(stop.done());
  // "in done" and "idle" are missing: the interrupted entry does not resume.
  EXPECT_EQ(journal, (std::vector<std::string>{"in", "out", "out done"}));
  // The registered tween stopped where it stood; the other one runs on to its end.
  EXPECT_FLOAT_EQ(a->transform()->localPosition.x, stoppedAt);
  At(Now() + 2);
  EXPECT_FLOAT_EQ(a->transform()->localPosition.x, stoppedAt);
  EXPECT_FLOAT_EQ(b->transform()->localPosition.x, 10);
}

TEST_F(BathSaltAnimationTest, TheShowGoesATenthOfASecondAfterItsExitWithItsHand) {
  ProbeShow probe;
  probe.sweepHand = true;
  ProbeShow* show = Play(probe);
  // The Ref turns false when the show is destroyed. The plain pointer would not, so it must not be
  // used after that.
  Ref<ProbeShow> ref(show);
  Step();
  Ref<GameObject> hand = show->handObject();
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->transform()->parent(), show->transform());
  // Two seconds go past the one second entry, so this stop comes while the show idles.
  At(Now() + 2);
  RoutineHandle stop = show->StartRoutine(show->StopAnimation());
  At(Now() + 0.3);
  ASSERT_TRUE(stop.done());
  const double gone = Now() + 0.1;
  Before(gone);
  EXPECT_TRUE(ref);
  At(gone);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(hand);
}

TEST_F(BathSaltAnimationTest, ResetAnimPutsTheCharacterIntoTheRestingAnimation) {
  ProbeShow* show = Play();
  // A reaction that does not loop is put on track 0 first, so that both the name and the loop
  // checked below must come from ResetAnim.
  character->SetReaction("surprise", false, 0);
  show->ResetAnim();
  EXPECT_EQ(character->GetCurrentReaction(), "idle");
  EXPECT_TRUE(skeleton->AnimationState().GetCurrent(0)->Loop);
  show->_idleAnim = "cold";
  show->ResetAnim();
  EXPECT_EQ(character->GetCurrentReaction(), "cold");
}

TEST_F(BathSaltAnimationTest, ContactPhasesRunAsRoutinesOfTheShowInAnyOrder) {
  ProbeShow* show = Play();
  journal.clear();
  RoutineHandle stay1 = show->StartRoutine(show->PlayStayContact());
  RoutineHandle out = show->StartRoutine(show->StopContact());
  RoutineHandle in = show->StartRoutine(show->PlayContact());
  RoutineHandle stay2 = show->StartRoutine(show->PlayStayContact());
  // Each routine runs up to its first wait as it is started, so the journal follows the order of
  // the calls without a step.
  EXPECT_EQ(journal, (std::vector<std::string>{"contact stay", "contact out", "contact in", "contact stay"}));
  EXPECT_FALSE(in.done());
  Step(2);
  EXPECT_TRUE(stay1.done() && out.done() && in.done() && stay2.done());
}

TEST_F(BathSaltAnimationTest, TheSweepingHandTravelsLeftAndRightUntilItIsNoLongerWanted) {
  ProbeShow probe;
  probe.sweepHand = true;
  ProbeShow* show = Play(probe);
  Step();
  Ref<GameObject> hand = show->handObject();
  ASSERT_TRUE(hand);
  EXPECT_NEAR(hand->transform()->position().x, 1, 1e-4f);
  // Both starting values lie outside the sweep from -1 to 2, so the first sample replaces them.
  float least = 10, most = -10;
  for (int i = 0; i < 128; ++i) {
    Step();
    least = std::min(least, hand->transform()->localPosition.x);
    most = std::max(most, hand->transform()->localPosition.x);
  }
  EXPECT_NEAR(least, -1, 0.05f);
  EXPECT_NEAR(most, 2, 0.05f);
  // Lowering the flag does not remove the hand at once: it is still there just before 0.3 s and
  // gone soon after 0.35 s.
  show->_handEnabled = false;
  const double t = Now();
  Step();
  Before(t + 0.3);
  EXPECT_TRUE(hand);
  At(t + 0.35);
  Step();
  EXPECT_FALSE(hand);
}

TEST_F(BathSaltAnimationTest, TheClickingHandAppearsAfterASecondAndTapsUntilItIsNoLongerWanted) {
  ProbeShow probe;
  probe.clickHand = true;
  ProbeShow* show = Play(probe);
  const double t = Now();
  Before(t + 1);
  EXPECT_FALSE(show->handObject());
  At(t + 1);
  Ref<GameObject> hand = show->handObject();
  ASSERT_TRUE(hand);
  EXPECT_EQ(hand->transform()->parent(), show->transform());
  EXPECT_NEAR(hand->transform()->position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(hand->transform()->position().y, -0.5f, 1e-4f);
  SkeletonAnimation* art = hand->GetComponentInChildren<SkeletonAnimation>();
  SkeletonWatch* watch = SkeletonWatch::Create(art);
  // The hand has been out for two seconds, room for about four taps. The check asks for three,
  // which leaves some slack at the edges.
  At(t + 3);
  std::vector<std::string> seen = watch->animations();
  // A tap every half second (each release falls in the frame of the next tap).
  EXPECT_GE(std::count(seen.begin(), seen.end(), "click"), 3);
  show->_handEnabled = false;
  // Allows 0.6 s for the hand to finish and leave.
  At(t + 3.6);
  EXPECT_FALSE(hand);
}

// The pick blocks the showers while the old show exits; the base exit gives their touch areas back
// at its end (checked on the showers, in every frame), and they stay blocked until their look changes.
TEST_F(BathSaltAnimationTest, TheExitGivesTheShowersTheirTouchAreasBackAtItsEnd) {
  ShowerManager showersData;
  for (int i = 0; i < 2; ++i) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* go = GameObject::Create("Shower", holder->transform());
    Shower data;
    data._index = i;
    data._col = go->AddComponent<BoxCollider2D>();
    showersData._showers.push_back(go->AddComponent<Shower>(data));
  }
  ShowerManager* showers = GameObject::Create("Showers")->AddComponent<ShowerManager>(showersData);
  ProbeShow* show = Play();
  At(Now() + 1.5);
  for (const Ref<Shower>& s : showers->_showers) ASSERT_TRUE(s->_col->enabled());
  // As the pick does: block, then stop the old show.
  ShowerManager::BlockIfAny(true);
  RoutineHandle stop = show->StartRoutine(show->StopAnimation());
  const double exit = Now() + 0.3;
  while (Now() + kDt < exit - 1e-9) {
    for (const Ref<Shower>& s : showers->_showers) {
      EXPECT_TRUE(s->_block) << Now();
      EXPECT_FALSE(s->_col->enabled()) << Now();
    }
    Step();
  }
  for (const Ref<Shower>& s : showers->_showers) EXPECT_FALSE(s->_col->enabled());
  At(exit);
  EXPECT_TRUE(stop.done());
  for (const Ref<Shower>& s : showers->_showers) {
    EXPECT_TRUE(s->_col->enabled());
    EXPECT_TRUE(s->_block);  // until the next look change
  }
}

TEST_F(BathSaltAnimationTest, AShowGoneDuringItsEntryPlaysNothingMoreThoughItsProductStays) {
  ProbeShow* show = Play();
  ASSERT_NE(show, nullptr);
  Ref<GameObject> product(GameObject::Find("Ball"));
  ASSERT_TRUE(product);
  Step(3);
  Destroy(show->gameObject());
  controller->SummonedItemAnimation = nullptr;
  At(Now() + 2);
  // Its phases were its own routines: no idle after the entry that never ended.
  EXPECT_EQ(journal, (std::vector<std::string>{"in"}));
  EXPECT_TRUE(product);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}
}  // namespace
