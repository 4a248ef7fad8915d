// SkeletonAnimation in the engine frame: queue timing, time scales, events and notices, handlers
// that destroy or change things, clones of templates, setup pose and the error paths.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "TestSkeletons.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

namespace {
float BodyRotation(SkeletonAnimation& s) { return s.Skeleton().FindBone("body")->Rotation; }
std::string CurrentName(SkeletonAnimation& s, int track = 0) {
  TrackEntry* e = s.AnimationState().GetCurrent(track);
  return e ? e->Animation->Name : "<none>";
}

struct QueueCase {
  const char* label;
  float componentTimeScale;
  float gameTimeScale;
  float dt;
  int framesOfWalk;  // frames after which "walk" (0.5 s) has played exactly to its end
};
}  // namespace

class SkeletonQueueTest : public EngineTest, public ::testing::WithParamInterface<QueueCase> {};

// The queued "jump" takes over on the very frame "walk" reaches its end, whatever scales the time.
TEST_P(SkeletonQueueTest, QueuedAnimationStartsExactlyWhenThePreviousEnds) {
  const QueueCase c = GetParam();
  Time::SetTimeScale(c.gameTimeScale);
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  kid->timeScale = c.componentTimeScale;
  std::vector<std::string> journal;
  kid->AddListener(JournalListener(journal));
  kid->AnimationState().SetAnimation(0, "walk", false);
  kid->AnimationState().AddAnimation(0, "jump", false, 0);

  Frames(c.framesOfWalk - 1, c.dt);
  EXPECT_EQ(CurrentName(*kid), "walk") << c.label;
  Frames(1, c.dt);
  ASSERT_EQ(CurrentName(*kid), "jump") << c.label;
  EXPECT_FLOAT_EQ(kid->AnimationState().GetCurrent(0)->TrackTime, 0) << c.label;
  const std::string frame = "@" + std::to_string(c.framesOfWalk);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "complete walk" + frame), journal.end()) << c.label;
  EXPECT_NE(std::find(journal.begin(), journal.end(), "start jump" + frame), journal.end()) << c.label;
  // The walk is dropped once a pose of the jump alone has been shown: at the next frame.
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "end walk" + frame), journal.end()) << c.label;
  Frames(1, c.dt);
  const std::string next = "@" + std::to_string(c.framesOfWalk + 1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "end walk" + next), journal.end()) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Scales, SkeletonQueueTest,
                         ::testing::Values(QueueCase{"plain", 1, 1, 0.125f, 4},
                                           QueueCase{"component twice as fast", 2, 1, 0.0625f, 4},
                                           QueueCase{"component half speed", 0.5f, 1, 0.125f, 8},
                                           QueueCase{"game clock half speed", 1, 0.5f, 0.125f, 8},
                                           QueueCase{"both", 2, 0.5f, 0.25f, 2}),
                         [](const auto& info) {
                           std::string name = info.param.label;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

TEST_F(EngineTest, QueuedAnimationCarriesTheRestOfTheFrameIntoItsPose) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  kid->AnimationState().SetAnimation(0, "walk", false);
  kid->AnimationState().AddAnimation(0, "jump", false, 0);
  Frames(3, 0.2f);  // 0.6 s: walk ended at 0.5, jump has played 0.1 of its 0.25 s
  ASSERT_EQ(CurrentName(*kid), "jump");
  EXPECT_NEAR(kid->AnimationState().GetCurrent(0)->TrackTime, 0.1f, 1e-5f);
  // Posed in the same frame: 0.1 / 0.25 of the way up, and the walk's turn no longer applies.
  EXPECT_NEAR(kid->Skeleton().FindBone("body")->Y, 0.4f, 1e-4f);
  EXPECT_NEAR(BodyRotation(*kid), 0, 1e-4f);
  // World transforms follow the pose in the same frame.
  EXPECT_NEAR(kid->Skeleton().FindBone("arm")->WorldPosition().y, 1.4f, 1e-4f);
}

TEST_F(EngineTest, TimeScaleZeroFreezesAndNegativeCountsAsZero) {
  for (float scale : {0.0f, -1.0f}) {
    auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
    kid->timeScale = scale;
    kid->AnimationState().SetAnimation(0, "walk", true);
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(kid->AnimationState().GetCurrent(0)->TrackTime, 0) << scale;
    EXPECT_FLOAT_EQ(BodyRotation(*kid), 0) << scale;
  }
}

TEST_F(EngineTest, InitialAnimationPlaysWhenTheComponentWakes) {
  auto* go = GameObject::Create("kid");
  go->SetActive(false);
  auto* kid = go->AddComponent<SkeletonAnimation>(MakeTestAsset());
  kid->AnimationName = "walk";
  kid->loop = true;
  EXPECT_EQ(CurrentName(*kid), "<none>");  // not awake yet
  go->SetActive(true);
  EXPECT_EQ(CurrentName(*kid), "walk");
  EXPECT_TRUE(kid->AnimationState().GetCurrent(0)->Loop);
  Frames(1, 0.125f);
  EXPECT_NEAR(BodyRotation(*kid), 15, 1e-4f);
}

// Events: once at their time, to OnAnimationEvent of the object's enabled behaviours first, then
// to the listeners, with the pose of that frame already applied.
TEST_F(EngineTest, EventsReachBehavioursOnceAtTheirTimeThenListeners) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  std::vector<std::string> journal;
  auto* rec = kid->gameObject()->AddComponent<EventRecorder>();
  rec->journal = &journal;
  auto* off = kid->gameObject()->AddComponent<EventRecorder>();
  off->journal = &journal;
  off->label = "off";
  off->SetEnabled(false);
  auto* elsewhere = GameObject::Create("other")->AddComponent<EventRecorder>();
  elsewhere->journal = &journal;
  elsewhere->label = "elsewhere";
  std::vector<float> rotationsSeen;
  kid->AddListener({.Event = [&](const SkeletonNotice& n) {
    journal.push_back("listener:" + n.EventName() + "@" + std::to_string(Time::frameCount()));
    rotationsSeen.push_back(BodyRotation(*kid));
  }});
  kid->AnimationState().SetAnimation(0, "walk", true);

  for (int frame = 1; frame <= 10; ++frame) {
    engine.Step(0.1f);
    if (frame == 2) {
      EXPECT_TRUE(journal.empty());
    }
  }
  // "step" at 0.25 of each 0.5 s pass: passed in frame 3 (0.3 s) and frame 8 (0.8 s).
  EXPECT_EQ(journal, (std::vector<std::string>{"rec:step", "listener:step@3", "rec:step", "listener:step@8"}));
  ASSERT_EQ(rotationsSeen.size(), 2u);
  EXPECT_NEAR(rotationsSeen[0], 24, 1e-3f);  // 0.3 s into the walk: 30 - 30 * 0.05 / 0.25
  EXPECT_NEAR(rotationsSeen[1], 24, 1e-3f);
}

TEST_F(EngineTest, ListenerThatDestroysTheObjectStopsItsDelivery) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  Ref<GameObject> object = kid->gameObject();
  std::vector<std::string> journal;
  kid->gameObject()->AddComponent<EventRecorder>()->journal = &journal;
  int destroyerCalls = 0, laterEvents = 0;
  std::vector<std::string> starts;
  kid->AddListener({.Event = [&](const SkeletonNotice& n) {
    ++destroyerCalls;
    EXPECT_EQ(n.EventName(), "first");
    Destroy(kid->gameObject());
  }});
  kid->AddListener({.Start = [&](const SkeletonNotice& n) { starts.push_back(n.AnimationName()); },
                    .Event = [&](const SkeletonNotice&) { ++laterEvents; }});
  kid->AnimationState().SetAnimation(0, "double", false);
  kid->AnimationState().AddAnimation(0, "walk", false, 0);

  Frames(3, 0.1f);
  // Both events lie at 0.25; the object heard the first, then the listener destroyed it.
  EXPECT_EQ(journal, (std::vector<std::string>{"rec:first"}));
  EXPECT_EQ(destroyerCalls, 1);
  EXPECT_EQ(laterEvents, 0);
  EXPECT_FALSE(object);
  EXPECT_TRUE(engine.GetSystem<AnimationSystem>().skeletons().empty());
  Frames(5, 0.1f);  // the queued walk would have started: nothing is left to tell
  EXPECT_EQ(starts, (std::vector<std::string>{"double"}));
}

TEST_F(EngineTest, ListenerThatDestroysAnotherSkeletonSilencesItThisFrame) {
  auto asset = MakeTestAsset();
  auto* first = SkeletonAnimation::NewSkeletonAnimationGameObject(asset);
  auto* second = SkeletonAnimation::NewSkeletonAnimationGameObject(asset);
  int secondHeard = 0;
  first->AddListener({.Event = [&](const SkeletonNotice&) { Destroy(second->gameObject()); }});
  second->AddListener({.Event = [&](const SkeletonNotice&) { ++secondHeard; }});
  first->AnimationState().SetAnimation(0, "walk", false);
  second->AnimationState().SetAnimation(0, "walk", false);
  Frames(3, 0.1f);  // both pass "step" in the same frame; the first is delivered first
  EXPECT_EQ(secondHeard, 0);
}

TEST_F(EngineTest, ListenersMayChangeAnimationsAndAreToldInTheSamePass) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  std::vector<std::string> journal;
  kid->AddListener({.Complete = [&](const SkeletonNotice& n) {
    if (n.AnimationName() == "jump") kid->AnimationState().SetAnimation(0, "walk", true);
  }});
  kid->AddListener(JournalListener(journal));
  kid->AnimationState().SetAnimation(0, "jump", false);
  Frames(2, 0.125f);  // jump completes in frame 2
  EXPECT_EQ(CurrentName(*kid), "walk");
  EXPECT_EQ(journal, (std::vector<std::string>{"start jump@1", "complete jump@2", "interrupt jump@2", "start walk@2"}));
  // The jump is dropped after the walk alone has been posed once (frame 3).
  Frames(2, 0.125f);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "end jump@4"), journal.end());
}

TEST_F(EngineTest, ListenersCanBeRemovedFromInsideAndDropWithTheirOwner) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  auto* owner = GameObject::Create("owner");
  int once = 0, owned = 0, plain = 0;
  int onceId = 0;
  onceId = kid->AddListener({.Event = [&](const SkeletonNotice&) {
    ++once;
    kid->RemoveListener(onceId);
  }});
  kid->AddListener({.Event = [&](const SkeletonNotice&) { ++owned; }}, owner);
  kid->AddListener({.Event = [&](const SkeletonNotice&) { ++plain; }});
  int never = 0;
  kid->RemoveListener(kid->AddListener({.Event = [&](const SkeletonNotice&) { ++never; }}));
  kid->RemoveListener(12345);  // unknown ids change nothing
  EXPECT_EQ(kid->listenerCount(), 3u);
  kid->AnimationState().SetAnimation(0, "walk", true);
  Frames(3, 0.1f);  // first "step"
  EXPECT_EQ((std::vector<int>{once, owned, plain}), (std::vector<int>{1, 1, 1}));
  Destroy(owner);
  Frames(5, 0.1f);  // second "step": the owner is gone
  EXPECT_EQ((std::vector<int>{once, owned, plain}), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(never, 0);
  EXPECT_EQ(kid->listenerCount(), 1u);
}

TEST_F(EngineTest, ExceptionInAListenerIsLoggedAndOthersStillHear) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  int heard = 0;
  kid->AddListener({.Event = [](const SkeletonNotice&) { throw std::runtime_error("boom"); }});
  kid->AddListener({.Event = [&](const SkeletonNotice&) { ++heard; }});
  kid->AnimationState().SetAnimation(0, "walk", false);
  Frames(3, 0.1f);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "exception in a skeleton animation listener: boom"));
}

TEST_F(EngineTest, SwitchedOffSkeletonIsNeitherAdvancedNorHeard) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  std::vector<std::string> journal;
  kid->AddListener(JournalListener(journal));
  kid->AnimationState().SetAnimation(0, "walk", true);
  Frames(1, 0.1f);
  journal.clear();
  kid->gameObject()->SetActive(false);
  Frames(5, 0.1f);
  EXPECT_NEAR(kid->AnimationState().GetCurrent(0)->TrackTime, 0.1f, 1e-6f);
  EXPECT_TRUE(journal.empty());
  kid->SetEnabled(false);
  kid->gameObject()->SetActive(true);
  Frames(5, 0.1f);
  EXPECT_NEAR(kid->AnimationState().GetCurrent(0)->TrackTime, 0.1f, 1e-6f);
  kid->SetEnabled(true);
  Frames(2, 0.1f);  // 0.3 s: "step" passed
  EXPECT_EQ(journal, (std::vector<std::string>{"event walk/step@13"}));
}

// A template's clones each get a state and skeleton of their own; the template plays nothing.
TEST_F(EngineTest, ClonedTemplatePlaysIndependentlyOfOriginalAndSiblings) {
  auto* tmpl = GameObject::CreateTemplate("Kid");
  auto* original = tmpl->AddComponent<SkeletonAnimation>(MakeTestAsset());
  original->AnimationName = "walk";
  original->loop = true;
  original->color = Color(1, 0, 0, 1);
  original->sortingOrder = 4;
  original->Skeleton().FindBone("arm")->Rotation = 45;  // a pose given in code travels with the copy
  int templateHeard = 0;
  original->AddListener({.Event = [&](const SkeletonNotice&) { ++templateHeard; }});

  auto* a = Instantiate(tmpl)->GetComponent<SkeletonAnimation>();
  auto* b = Instantiate(tmpl)->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(a && b);
  EXPECT_NE(&a->AnimationState(), &original->AnimationState());
  EXPECT_NE(&a->AnimationState(), &b->AnimationState());
  EXPECT_EQ(&a->AnimationState().Data(), &original->AnimationState().Data());  // mixes are shared
  EXPECT_EQ(a->color, Color(1, 0, 0, 1));
  EXPECT_EQ(a->sortingOrder, 4);
  EXPECT_EQ(a->listenerCount(), 0u);
  EXPECT_FLOAT_EQ(a->Skeleton().FindBone("arm")->Rotation, 45);

  a->AnimationState().SetAnimation(0, "jump", false);
  Frames(1, 0.125f);
  EXPECT_EQ(CurrentName(*a), "jump");
  EXPECT_EQ(CurrentName(*b), "walk");
  EXPECT_EQ(CurrentName(*original), "<none>");
  EXPECT_NEAR(a->Skeleton().FindBone("body")->Y, 0.5f, 1e-4f);
  EXPECT_NEAR(b->Skeleton().FindBone("body")->Y, 0, 1e-4f);
  EXPECT_NEAR(BodyRotation(*b), 15, 1e-4f);
  EXPECT_FLOAT_EQ(BodyRotation(*original), 0);
  Frames(2, 0.125f);  // b passes "step"
  EXPECT_EQ(templateHeard, 0);

  // A clone of a live object starts afresh too.
  auto* c = Instantiate(b->gameObject())->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(CurrentName(*c), "walk");
  EXPECT_FLOAT_EQ(c->AnimationState().GetCurrent(0)->TrackTime, 0);
}

TEST_F(EngineTest, SetupPoseAndClearedTrackKeepTheOtherTracksPlaying) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  kid->AnimationState().SetAnimation(0, "walk", true);
  kid->AnimationState().SetAnimation(1, "fade", true);
  Frames(2, 0.125f);  // 0.25 s: the body is turned 30 degrees and faded out
  EXPECT_NEAR(BodyRotation(*kid), 30, 1e-4f);
  ASSERT_NE(kid->FindSlot("body"), nullptr);
  EXPECT_FLOAT_EQ(kid->FindSlot("body")->Color.a, 0);
  EXPECT_EQ(kid->FindSlot("nope"), nullptr);

  // Clear track 1 and go back to the setup pose: at once, the whole skeleton is in it.
  kid->AnimationState().ClearTrack(1);
  kid->Skeleton().SetToSetupPose();
  EXPECT_FLOAT_EQ(BodyRotation(*kid), 0);
  EXPECT_FLOAT_EQ(kid->FindSlot("body")->Color.a, 1);
  Frames(1, 0.125f);
  // Track 0 goes on posing the body; the cleared track's alpha stays at its setup value.
  EXPECT_NEAR(BodyRotation(*kid), 15, 1e-4f);
  EXPECT_FLOAT_EQ(kid->FindSlot("body")->Color.a, 1);

  // A slot's alpha set by game code stays while nothing keys it.
  kid->FindSlot("arm")->Color.a = 0.25f;
  Frames(1, 0.125f);
  EXPECT_FLOAT_EQ(kid->FindSlot("arm")->Color.a, 0.25f);

  kid->ClearState();
  EXPECT_EQ(CurrentName(*kid), "<none>");
  EXPECT_FLOAT_EQ(BodyRotation(*kid), 0);
  EXPECT_FLOAT_EQ(kid->FindSlot("arm")->Color.a, 1);
}

TEST_F(EngineTest, SkeletonObjectMadeAtRunTimeFromARegisteredAsset) {
  Resources::Add<SkeletonDataAsset>("Characters/Unicorn", MakeTestAsset("Unicorn"));
  auto* parent = GameObject::Create("anchor");
  auto asset = Resources::Load<SkeletonDataAsset>("Characters/Unicorn");
  ASSERT_NE(asset, nullptr);
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(asset, parent->transform());
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->gameObject()->name, "Unicorn");
  EXPECT_EQ(kid->transform()->parent(), parent->transform());
  EXPECT_TRUE(kid->valid());
  EXPECT_EQ(kid->AnimationState().AddAnimation(0, "walk", true, 0)->Animation->Name, "walk");
  Frames(1, 0.125f);
  EXPECT_NEAR(BodyRotation(*kid), 15, 1e-4f);

  auto* other = GameObject::Create("plain");
  auto* added = SkeletonAnimation::AddToGameObject(other, asset);
  EXPECT_EQ(other->GetComponent<SkeletonAnimation>(), added);
  EXPECT_EQ(SkeletonAnimation::AddToGameObject(nullptr, asset), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SkeletonAnimation::AddToGameObject: no object to add the skeleton to"));
}

TEST_F(EngineTest, MissingAssetAndUnknownNamesAreLoggedNotFatal) {
  auto* bare = SkeletonAnimation::NewSkeletonAnimationGameObject(nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_FALSE(bare->valid());
  EXPECT_EQ(bare->gameObject()->name, "SkeletonAnimation");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SkeletonAnimation on \"SkeletonAnimation\" made without a skeleton data asset"));
  EXPECT_EQ(bare->AnimationState().SetAnimation(0, "idle", true), nullptr);
  EXPECT_EQ(bare->FindSlot("body"), nullptr);
  Frames(2);

  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  log.Clear();
  EXPECT_EQ(kid->AnimationState().SetAnimation(0, "flying", true), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Animation not found: flying"));
  EXPECT_EQ(kid->AnimationState().AddAnimation(-1, "walk", true, 0), nullptr);
  Frames(2);
}

TEST_F(EngineTest, ChangingTheAssetRebuildsAndReplaysTheInitialAnimation) {
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(nullptr);
  kid->AnimationName = "wave";
  kid->loop = true;
  kid->skeletonDataAsset = MakeTestAsset("later");
  EXPECT_EQ(kid->Skeleton().Data().Name, "later");
  EXPECT_EQ(CurrentName(*kid), "wave");
  Frames(1, 0.5f);
  EXPECT_NEAR(kid->Skeleton().FindBone("arm")->Rotation, 90 + 45, 1e-3f);

  // Rebuilding from inside a listener of the state itself is safe: the old state lives to the next frame.
  auto* other = SkeletonAnimation::NewSkeletonAnimationGameObject(MakeTestAsset());
  TrackEntry* entry = other->AnimationState().SetAnimation(0, "walk", false);
  entry->Listener.Complete = [other](TrackEntry&) { other->Initialize(true); };
  Frames(2, 0.5f);
  EXPECT_EQ(CurrentName(*other), "<none>");
}

TEST_F(EngineTest, MixDurationsAreSharedThroughTheAsset) {
  auto asset = MakeTestAsset();
  EXPECT_TRUE(asset->SetMix("walk", "jump", 0.5f));
  EXPECT_FALSE(asset->SetMix("walk", "nothing", 0.5f));
  auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(asset);
  kid->AnimationState().SetAnimation(0, "walk", true);
  Frames(1, 0.125f);
  TrackEntry* jump = kid->AnimationState().SetAnimation(0, "jump", false);
  EXPECT_FLOAT_EQ(jump->MixDuration, 0.5f);
}
