/*
 * Runs a toolkit hand through simulated frames of 0.02 s and checks which animations its skeleton
 * starts, when they start and where the hand ends up. The fixture builds a hand with a skeleton on
 * its first child, and a watch that records what that skeleton starts. In the command tests a
 * tutor object runs the invoker's routine, the invoker plays its queued commands, and these move
 * the hand and set its animations; the gesture tests start the hand's own routines directly. The
 * watch is bound to one skeleton, so it must be made after the hand and tells nothing about other
 * hands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SkeletonWatch.h"
#include "ToolkitFixture.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "toolkit/hand/Command.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/hand/HandInvoker.h"

namespace {
// Runs an invoker's loop as a routine of its own object, as a level or effect would.
class Tutor : public Behaviour {
  COMPONENT(Tutor)
 public:
  std::shared_ptr<HandInvoker> invoker;
  // Kept so that a test can stop the loop from outside or ask whether it has ended by itself.
  RoutineHandle loop;
  // The invoker must be set before this call. The routine runs up to its first wait inside the
  // call, which is why a teleport at the head of the queue shows before a frame has passed.
  void Begin() { loop = StartRoutine(invoker->ExecuteLoop()); }
};

class HandTest : public ToolkitTest {
 protected:
  SkeletonDataAssetPtr asset = MakeSkeletonAsset("hand", {{"click", 0.5f}, {"in", 0.3f}, {"out", 0.3f}});
  Hand* hand = nullptr;
  // What the fixture hand's skeleton starts, frame by frame.
  SkeletonWatch* watch = nullptr;

  void SetUp() override {
    ToolkitTest::SetUp();
    hand = MakeHand();
    watch = SkeletonWatch::Create(SkeletonOf(hand));
  }

  // The object stays inactive while it is put together, so that the hand wakes with its skeleton
  // child already in place. Added to an active object without that child, it would report an
  // error.
  Hand* MakeHand(Transform* parent = nullptr) {
    auto* go = GameObject::Create("Hand", parent);
    go->SetActive(false);
    SkeletonAnimation::NewSkeletonAnimationGameObject(asset, go->transform());
    auto* h = go->AddComponent<Hand>();
    go->SetActive(true);
    return h;
  }
  // Child 0 must exist, as nothing is checked here. The skeleton has to stay the first child,
  // because that is also where the hand looks for it.
  static SkeletonAnimation* SkeletonOf(Hand* h) {
    return h->transform()->GetChild(0)->GetComponent<SkeletonAnimation>();
  }
  // The tutor shares ownership of the invoker, so the invoker lives on even when the test keeps no
  // reference of its own. Nothing runs until Begin().
  Tutor* MakeTutor(std::shared_ptr<HandInvoker> invoker) {
    auto* t = GameObject::Create("Tutor")->AddComponent<Tutor>();
    t->invoker = std::move(invoker);
    return t;
  }
  Vector3 HandAt() const { return hand->transform()->position(); }
};

// The first pass adds up like this: teleport at 0, "click" at 0.5 + 0.5 = 1.0 s, "in" after
// another half second at 1.5 s, the slide until 3.5 s, and "out" a second after arrival at 4.5 s.
TEST_F(HandTest, TypicalTutorialPassTakesAboutFourAndAHalfSeconds) {
  const Vector2 a{1, 1}, b{3, 2};
  auto invoker = std::make_shared<HandInvoker>(hand);
  invoker->AddCommand(std::make_shared<CommandTeleport>(a, Hand::HandAnimation::Click));
  invoker->AddCommand(std::make_shared<CommandTravel>(b, 2.0f, Hand::HandAnimation::HoldAndRelease));
  Tutor* tutor = MakeTutor(invoker);
  tutor->Begin();
  EXPECT_EQ(HandAt(), Vector3(1, 1, 0));  // placed at A at once

  // -1 marks a moment that has not been seen yet; the checks in the loop store the first time and
  // leave it alone afterwards.
  float arrivedAtB = -1, backAtA = -1;
  for (int i = 0; i < 300; ++i) {  // 6 seconds
    Frames(1);
    Vector3 p = HandAt();
    if (arrivedAtB < 0 && Vector3::Distance(p, {3, 2, 0}) < 1e-4f) arrivedAtB = Time::time();
    // The hand also stands at A when the pass begins, so a return counts only once B has been
    // reached.
    if (arrivedAtB > 0 && backAtA < 0 && p == Vector3(1, 1, 0)) backAtA = Time::time();
  }
  // The indexed checks below need four starts, so the test ends here if there are fewer.
  ASSERT_GE(watch->started.size(), 4u);
  EXPECT_EQ(watch->started[0].animation, "click");
  EXPECT_NEAR(watch->started[0].time, 1.0f, 0.05f);  // 0.5 s after the move, then 0.5 s of Click()
  EXPECT_EQ(watch->started[1].animation, "in");
  EXPECT_NEAR(watch->started[1].time, 1.5f, 0.05f);
  EXPECT_NEAR(arrivedAtB, 3.5f, 0.06f);  // a 2-second slide
  EXPECT_EQ(watch->started[2].animation, "out");
  EXPECT_NEAR(watch->started[2].time, 4.5f, 0.1f);
  EXPECT_NEAR(backAtA, watch->started[2].time, 1e-4f);  // the next pass places the hand at A again
  EXPECT_EQ(watch->started[3].animation, "click");
  EXPECT_NEAR(watch->started[3].time, backAtA + 1.02f, 0.05f);
  EXPECT_TRUE(NoErrors());
}

TEST_F(HandTest, SingleTeleportWithClickRepeatsAboutOnceASecond) {
  auto invoker = std::make_shared<HandInvoker>(hand);
  invoker->AddCommand(std::make_shared<CommandTeleport>(Vector2{2, -1}, Hand::HandAnimation::Click));
  MakeTutor(invoker)->Begin();
  Frames(1);
  hand->transform()->SetLocalPosition({9, 9, 9});  // moved away: the next pass puts it back
  // With the first click near 1.0 s and 1.02 s between clicks, the fifth falls near 5.08 s, just
  // inside the 5.1 s that have run, and a sixth does not fit.
  Frames(254);  // 5.1 s
  const std::vector<SkeletonWatch::Started>& played = watch->started;
  ASSERT_EQ(played.size(), 5u);
  // Begins at 1 because each start is compared with the one before it.
  for (size_t i = 1; i < played.size(); ++i) {
    EXPECT_EQ(played[i].animation, "click");
    EXPECT_NEAR(played[i].time - played[i - 1].time, 1.02f, 0.021f);  // the move's frame, 0.5 s, 0.5 s
  }
  EXPECT_EQ(HandAt(), Vector3(2, -1, 0));
}

TEST_F(HandTest, ClearQueueDuringATravelStopsTheHandWhereItIs) {
  auto invoker = std::make_shared<HandInvoker>(hand);
  invoker->AddCommand(std::make_shared<CommandTravel>(Vector2{4, 0}, 2.0f, Hand::HandAnimation::Idle));
  Tutor* tutor = MakeTutor(invoker);
  tutor->Begin();
  Frames(50);  // Idle() took 0.5 s, then 0.5 s of the slide
  float x = HandAt().x;
  // The bounds are wide on purpose: they ask that the slide is under way, neither at its start nor
  // at its end.
  EXPECT_GT(x, 0.5f);
  EXPECT_LT(x, 4.0f);
  // The loop is a routine of the tutor, so it is stopped there first. ClearQueue() then has to
  // leave no command, no loop and no movement of the hand behind.
  tutor->loop.Stop();
  invoker->ClearQueue();
  EXPECT_TRUE(invoker->_commands.empty());
  EXPECT_FALSE(invoker->_loop);
  EXPECT_FALSE(hand->_activeCoroutine);
  // 200 frames are 4 s, longer than the rest of the slide, so a movement that was still running
  // would change x.
  Frames(200);
  EXPECT_FLOAT_EQ(HandAt().x, x);
  EXPECT_EQ(watch->started.size(), 1u);  // only the "out" of Idle()
  EXPECT_EQ(watch->started[0].animation, "out");
}

TEST_F(HandTest, GesturesWaitHalfASecondAndSetTheirAnimation) {
  struct Case {
    // Kept as a function, so that a routine is made when its case comes up and not while the table
    // is built.
    std::function<Routine(Hand&)> gesture;
    const char* animation;
  };
  const std::vector<Case> cases = {{[](Hand& h) { return h.Click(); }, "click"},
                                   {[](Hand& h) { return h.Hold(); }, "in"},
                                   {[](Hand& h) { return h.Release(); }, "out"},
                                   {[](Hand& h) { return h.Idle(); }, "out"}};
  for (const Case& c : cases) {
    // Starts of the previous gesture would otherwise be counted for this one.
    watch->started.clear();
    hand->StartRoutine(c.gesture(*hand));
    // 24 frames are 0.48 s, just short of the half second; two more bring the time to 0.52 s, just
    // past it.
    Frames(24);
    EXPECT_TRUE(watch->started.empty());
    Frames(2);
    ASSERT_EQ(watch->started.size(), 1u);
    EXPECT_EQ(watch->started[0].animation, c.animation);
    // Set by the routine before that frame's animation pass, which played its first frame.
    EXPECT_NEAR(watch->started[0].trackTime, 0.02f, 1e-6f);
    const TrackEntry* entry = SkeletonOf(hand)->AnimationState().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    // A gesture plays its animation once; a looping entry would repeat it until the next gesture.
    EXPECT_FALSE(entry->Loop);
  }
}

TEST_F(HandTest, AHandClonedFromATemplatePlaysOnItsOwnSkeleton) {
  auto* root = GameObject::CreateTemplate("Hand template");
  SkeletonAnimation::NewSkeletonAnimationGameObject(asset, root->transform());
  root->AddComponent<Hand>();
  // Cloning through the component brings the whole object along, skeleton child included. Had a
  // clone kept the template's skeleton reference, the animation set below would turn up on the
  // wrong skeleton.
  Hand* first = Instantiate(root->GetComponent<Hand>());
  Hand* second = Instantiate(root->GetComponent<Hand>());
  ASSERT_TRUE(first->HasSkeletalAnimation());
  ASSERT_TRUE(second->HasSkeletalAnimation());
  SkeletonWatch* firstWatch = SkeletonWatch::Create(SkeletonOf(first));
  SkeletonWatch* secondWatch = SkeletonWatch::Create(SkeletonOf(second));
  second->StartRoutine(second->Hold());
  Frames(30);
  EXPECT_TRUE(firstWatch->started.empty());
  ASSERT_EQ(secondWatch->started.size(), 1u);
  EXPECT_EQ(secondWatch->started[0].animation, "in");
  // The template must stay untouched as well: no animation is set on its own skeleton.
  EXPECT_EQ(root->transform()->GetChild(0)->GetComponent<SkeletonAnimation>()->AnimationState().GetCurrent(0),
            nullptr);
  EXPECT_TRUE(NoErrors());
}

TEST_F(HandTest, TravelMovesTheLocalPositionAndTeleportTheWorldPosition) {
  auto* parent = GameObject::Create("Moved");
  parent->transform()->SetLocalPosition({10, 5, 3});
  // Replaces the fixture's hand for this test; the watch goes on following the earlier skeleton
  // and is not read here.
  hand = MakeHand(parent->transform());
  auto* other = MakeHand(parent->transform());
  hand->Travel(hand->transform(), 0.2f, {1, 1});
  other->StartRoutine(other->Teleport(other->transform(), {1, 1}));
  // 0.3 s, enough for the 0.2 s travel. With the parent at (10, 5, 3), the local target (1, 1, 0)
  // lies at (11, 6, 3) in the world, while the world target (1, 1, 0) is (-9, -4, -3) locally.
  Frames(15);
  EXPECT_EQ(hand->transform()->localPosition, Vector3(1, 1, 0));
  EXPECT_EQ(hand->transform()->position(), Vector3(11, 6, 3));
  EXPECT_EQ(other->transform()->position(), Vector3(1, 1, 0));
  EXPECT_EQ(other->transform()->localPosition, Vector3(-9, -4, -3));
}

TEST_F(HandTest, ExecuteUndoAndTheCommandsThatAreIgnored) {
  auto invoker = std::make_shared<HandInvoker>();
  invoker->AddCommand(std::make_shared<CommandTeleport>(Vector2{1, 0}));  // no hand yet
  invoker->AddCommand(nullptr);
  EXPECT_TRUE(invoker->_commands.empty());
  invoker->SetHand(hand);
  auto first = std::make_shared<CommandTeleport>(Vector2{1, 0}, Hand::HandAnimation::Click);
  invoker->AddCommand(first);
  // The command was made without a hand; it gets the invoker's hand when it is queued.
  EXPECT_EQ(first->HandReference.get(), hand);

  // Execute appends and plays the head of the queue, which is the first command.
  auto* tutor = MakeTutor(invoker);
  tutor->StartRoutine(invoker->Execute(std::make_shared<CommandTravel>(Vector2{5, 5}, 1.0f)));
  // Playing a command does not take it off the queue: there are two while the first runs and still
  // two after it has finished.
  EXPECT_EQ(invoker->_commands.size(), 2u);
  EXPECT_EQ(HandAt(), Vector3(1, 0, 0));
  Frames(60);
  EXPECT_EQ(HandAt(), Vector3(1, 0, 0));
  ASSERT_EQ(watch->started.size(), 1u);
  EXPECT_EQ(watch->started[0].animation, "click");
  EXPECT_EQ(invoker->_commands.size(), 2u);

  // Undo() takes one command off the queue and answers with a warning.
  tutor->StartRoutine(invoker->Undo());
  EXPECT_EQ(invoker->_commands.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hand commands cannot be undone"));

  invoker->ClearQueue();
  // With nothing queued the loop ends inside StartRoutine(), without waiting for a frame.
  RoutineHandle empty = tutor->StartRoutine(invoker->ExecuteLoop());
  EXPECT_TRUE(empty.done());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "HandInvoker.ExecuteLoop: no command is queued"));
}

TEST_F(HandTest, AHandWithoutASkeletalAnimationOnItsFirstChildIsReportedAndPlaysNothing) {
  auto* go = GameObject::Create("Bare hand");
  GameObject::Create("Not a skeleton", go->transform());
  // Only the first child counts: a skeleton further down is not the hand's.
  SkeletonAnimation* second = SkeletonAnimation::NewSkeletonAnimationGameObject(asset, go->transform());
  SkeletonWatch* secondWatch = SkeletonWatch::Create(second);
  // The object is already active, so the hand looks for its skeleton as it is added; both children
  // have to exist by then.
  auto* bare = go->AddComponent<Hand>();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Hand: the hand needs a skeletal animation on the first child of \"Bare hand\""));
  EXPECT_FALSE(bare->HasSkeletalAnimation());
  // The gesture can still be started on such a hand; it must run through without touching the
  // second child's skeleton.
  bare->StartRoutine(bare->Click());
  Frames(30);
  EXPECT_TRUE(secondWatch->started.empty());
  EXPECT_EQ(second->AnimationState().GetCurrent(0), nullptr);
}

TEST_F(HandTest, AGestureIsSkippedQuietlyWhenTheSkeletonHasGone) {
  hand->StartRoutine(hand->Click());
  // 0.2 s in, Click() is still in its half-second wait, so the skeleton disappears between the
  // start of the gesture and the moment its animation is due.
  Frames(10);
  Destroy(SkeletonOf(hand)->gameObject());
  Frames(20);  // past the 0.5 s of Click()
  EXPECT_FALSE(hand->HasSkeletalAnimation());
  EXPECT_TRUE(watch->started.empty());
  EXPECT_TRUE(NoErrors());
}

TEST_F(HandTest, TheLoopEndsWhenTheHandIsDestroyed) {
  auto invoker = std::make_shared<HandInvoker>(hand);
  invoker->AddCommand(std::make_shared<CommandTravel>(Vector2{4, 0}, 1.0f, Hand::HandAnimation::ClickAndRelease));
  Tutor* tutor = MakeTutor(invoker);
  tutor->Begin();
  Frames(30);
  // The tutor that runs the loop lives on, so the loop does not stop along with its owner: it has
  // to notice for itself that the hand has gone, and end without an error.
  Destroy(hand->gameObject());
  Frames(300);
  EXPECT_TRUE(tutor->loop.done());
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}
}  // namespace
