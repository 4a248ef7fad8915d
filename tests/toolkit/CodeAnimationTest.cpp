#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ToolkitFixture.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using CurveType = CodeAnimation::CurveType;
using CA = CodeAnimation;

class CodeAnimationTest : public ToolkitTest {
 protected:
  Transform* MakeObject(Vector3 position = {}, Vector3 scale = {1, 1, 1}) {
    Transform* t = GameObject::Create("Thing")->transform();
    t->SetLocalPosition(position);
    t->SetLocalScale(scale);
    return t;
  }
};

// Waits on a handle inside a routine and notes the frame it resumed on.
class Waiter : public Behaviour {
  COMPONENT(Waiter)
 public:
  int resumedFrame = -1;
  // Suspends at co_await until the handle's tween is over, then starts a second tween, which shows
  // that a resumed routine can go on to animate the same object.
  Routine AwaitThenMove(RoutineHandle h, Transform* t) {
    co_await h;
    resumedFrame = Time::frameCount();
    CodeAnimation::Animate(t, 0.2f, CurveType::LINEAR, {.y = 3});
  }
};

TEST_F(CodeAnimationTest, ScaleTweenTouchesOnlyItsTargetsAndArrives) {
  Transform* t = MakeObject({1, 2, 3}, {0.5f, 0.5f, 0.7f});
  // The plain arguments after the curve are the delay, the x scale and the y scale; components
  // without a target, such as the z scale and the position, must keep their values.
  RoutineHandle h = CA::Animate(t, 1.0f, CurveType::OUT_QUAD, 0, 2.5f, 1.5f);
  ASSERT_TRUE(h.running());
  EXPECT_EQ(t->localScale, Vector3(0.5f, 0.5f, 0.7f));  // nothing moves before the first frame

  Frames(25);  // the first frame ends the zero delay and takes the first step: t = 25 * 0.02
  // Halfway through, x = 0.5 + 2 * 0.75 = 2.0 and y = 0.5 + 1 * 0.75 = 1.25.
  EXPECT_NEAR(t->localScale.x, 0.5f + 2.0f * 0.75f, 1e-4f);  // OUT_QUAD(0.5) = 0.75
  EXPECT_NEAR(t->localScale.y, 0.5f + 1.0f * 0.75f, 1e-4f);

  // 51 frames are 1.02 s, just past the end, so the scale must sit on the target rather than near
  // it.
  Frames(26);
  EXPECT_FLOAT_EQ(t->localScale.x, 2.5f);
  EXPECT_FLOAT_EQ(t->localScale.y, 1.5f);
  EXPECT_FLOAT_EQ(t->localScale.z, 0.7f);
  EXPECT_EQ(t->localPosition, Vector3(1, 2, 3));
  EXPECT_EQ(FramesUntil([&] { return h.done(); }, 5) >= 0, true);
  EXPECT_TRUE(NoErrors());
}

TEST_F(CodeAnimationTest, OptionalArgumentsAndOptionsAgree) {
  Transform* a = MakeObject();
  Transform* b = MakeObject();
  // The plain arguments run delay, x scale, y scale, x, y, z, rotation; nullopt leaves a component
  // without a target, like a field left out of the options.
  CA::Animate(a, 0.5f, CurveType::IN_CUBIC, 0.1f, std::nullopt, 3.0f, std::nullopt, 4.0f, std::nullopt, -1.0f, 90.0f);
  CA::Animate(b, 0.5f, CurveType::IN_CUBIC, {.delay = 0.1f, .yScale = 3, .x = 4, .z = -1, .rotation = 90});
  // Compared exactly on each frame, not just at the end, so both forms must follow the same path.
  // 40 frames are 0.8 s, beyond the 0.1 s delay and 0.5 s tween.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    ASSERT_EQ(a->localPosition, b->localPosition);
    ASSERT_EQ(a->localScale, b->localScale);
    ASSERT_EQ(a->localRotation, b->localRotation);
  }
  EXPECT_FLOAT_EQ(a->localPosition.x, 4);
  EXPECT_FLOAT_EQ(a->localPosition.z, -1);
  EXPECT_FLOAT_EQ(a->localScale.y, 3);
  EXPECT_NEAR(a->eulerAngles().z, 90, 1e-3f);
}

TEST_F(CodeAnimationTest, ThreePassesEachWaitTheDelayAndJumpBackToTheRecordedStart) {
  Transform* t = MakeObject({1, 0, 0});
  RoutineHandle h = CA::Animate(t, 0.2f, CurveType::LINEAR, {.delay = 0.1f, .x = 3, .iterations = 3});
  t->SetLocalPosition({50, t->localPosition.y, t->localPosition.z});  // moved after the call: the recorded start stays 1
  std::vector<float> xs;
  while (h.running() && xs.size() < 200) {
    Frames(1);
    xs.push_back(t->localPosition.x);
  }
  ASSERT_LT(xs.size(), 200u);
  // Each pass starts with a step from 1 (never from 3, never from 50) after a run of frames in which x is
  // held: a first-step value of 1 + 2 * 0.1 appears exactly three times.
  int passStarts = 0;
  for (size_t i = 0; i < xs.size(); ++i)
    if (std::fabs(xs[i] - 1.2f) < 1e-4f) ++passStarts;
  EXPECT_EQ(passStarts, 3);
  EXPECT_FLOAT_EQ(xs.back(), 3);
  // Delay 0.1 s before every pass: frames 1..4 wait (x still 50); the frame that reaches 0.1 s steps.
  EXPECT_FLOAT_EQ(xs[3], 50);
  EXPECT_NEAR(xs[4], 1.2f, 1e-4f);
  // Between passes the object sits at the target, then jumps back to just past the start.
  for (size_t i = 5; i < xs.size(); ++i)
    if (xs[i] < xs[i - 1] - 1e-4f) {
      EXPECT_FLOAT_EQ(xs[i - 1], 3);
      EXPECT_NEAR(xs[i], 1.2f, 1e-4f);
    }
}

TEST_F(CodeAnimationTest, ZeroOrNegativeIterationsDoNothingAndEndAtOnce) {
  for (int iterations : {0, -2}) {
    Transform* t = MakeObject({1, 1, 1});
    t->SetLocalRotation(Quaternion::Euler(20, 0, 10));  // not even the tilt is removed
    RoutineHandle h = CA::Animate(t, 0.5f, CurveType::LINEAR, {.x = 5, .iterations = iterations});
    EXPECT_TRUE(h.done());
    Frames(40);
    EXPECT_EQ(t->localPosition, Vector3(1, 1, 1));
    EXPECT_EQ(t->localRotation, Quaternion::Euler(20, 0, 10));
  }
  EXPECT_TRUE(NoErrors());
}

TEST_F(CodeAnimationTest, DestroyedTargetEndsItsTweenQuietly) {
  GameObject* go = GameObject::Create("Doomed");
  // One tween holds a transform and the other a sprite on the same object, so both kinds of target
  // are lost at once.
  RoutineHandle move = CA::Animate(go->transform(), 1.0f, CurveType::LINEAR, {.x = 10});
  auto* sprite = go->AddComponent<SpriteRenderer>();
  RoutineHandle fade = CA::BlendColor(sprite, 1.0f, CurveType::LINEAR, {.a = 0});
  // 0.2 s into tweens of 1 s, so both are still under way when the object goes.
  Frames(10);
  Destroy(go);
  Frames(2);
  EXPECT_TRUE(move.done());
  EXPECT_TRUE(fade.done());
  EXPECT_TRUE(NoErrors());
}

TEST_F(CodeAnimationTest, SoftLoopSwingsForeverWithoutJumpsUntilStopped) {
  Transform* t = MakeObject({1, 0, 0});
  RoutineHandle h = CA::Animate(t, 0.5f, CurveType::SOFT_LOOP, {.x = 3, .loop = true});
  // The extremes start far outside the range, so the first frame replaces both.
  float previous = t->localPosition.x, low = 1e9f, high = -1e9f, largestStep = 0;
  for (int i = 0; i < 300; ++i) {  // 6 seconds: about ten passes
    Frames(1);
    float x = t->localPosition.x;
    // Measured across the ends of passes too, so a jump back to the start, a step of up to 2,
    // would break the limit below.
    largestStep = std::max(largestStep, std::fabs(x - previous));
    low = std::min(low, x);
    high = std::max(high, x);
    previous = x;
  }
  EXPECT_TRUE(h.running());
  EXPECT_NEAR(low, 1, 1e-3f);
  // Looser than the check of the low end because the peak can fall between two frames: a pass
  // lasts 0.5 / 0.02 = 25 frames, an odd number.
  EXPECT_NEAR(high, 3, 0.02f);
  // The steepest slope is pi * 2 units per pass of 0.5 s: about 0.25 per frame of 0.02 s.
  EXPECT_LT(largestStep, 0.27f);
  CA::Stop(h);
  // Read straight after the stop, before another frame, so any later step would show up as a
  // difference.
  float stoppedAt = t->localPosition.x;
  Frames(20);
  EXPECT_TRUE(h.done());
  EXPECT_FLOAT_EQ(t->localPosition.x, stoppedAt);  // stopped where it stood
}

TEST_F(CodeAnimationTest, OutBackScaleOvershootsBeforeSettling) {
  Transform* t = MakeObject({}, {0, 0, 1});
  RoutineHandle h = CA::Animate(t, 0.4f, CurveType::OUT_BACK, {.xScale = 1, .yScale = 1});
  float highest = 0;
  while (h.running()) {
    Frames(1);
    // Keeps the peak, because the overshoot is gone again by the time the tween ends; the check
    // asks for more than 5 % beyond the target of 1.
    highest = std::max(highest, t->localScale.x);
  }
  EXPECT_GT(highest, 1.05f);
  EXPECT_FLOAT_EQ(t->localScale.x, 1);
  EXPECT_FLOAT_EQ(t->localScale.y, 1);
}

TEST_F(CodeAnimationTest, BlendColorAlphaOnlyKeepsTheRedAndFadesOut) {
  auto* sprite = GameObject::Create("Red")->AddComponent<SpriteRenderer>();
  sprite->color = Color::red();
  // The plain arguments are the delay, then red, green, blue and alpha; only alpha has a target.
  RoutineHandle h = CA::BlendColor(sprite, 0.5f, CurveType::LINEAR, 0, std::nullopt, std::nullopt, std::nullopt, 0.0f);
  Frames(13);  // 0.5 s at 0.02 s per frame: t = 13 * 0.04
  EXPECT_EQ(sprite->color.r, 1);
  EXPECT_EQ(sprite->color.g, 0);
  EXPECT_EQ(sprite->color.b, 0);
  // 13 * 0.04 = 0.52 of the way, which leaves an alpha of 0.48.
  EXPECT_NEAR(sprite->color.a, 1 - 13 * 0.04f, 1e-4f);
  Frames(20);
  EXPECT_TRUE(h.done());
  EXPECT_EQ(sprite->color, Color(1, 0, 0, 0));
}

TEST_F(CodeAnimationTest, BlendColorPullsAnUntargetedChannelTowardsItsRecordedStartOnlyIfSomeoneMovesIt) {
  auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  sprite->color = Color(0.2f, 0.2f, 0.2f, 1);
  CA::BlendColor(sprite, 1.0f, CurveType::LINEAR, {.r = 1});
  Frames(10);  // p = 0.2
  sprite->color.g = 0.7f;  // someone else changes green
  // A channel without a target blends from its recorded start towards its current value, so green
  // becomes 0.2 + 0.5 * 0.22 = 0.31. Blue, still at its start value, blends to itself and stays
  // put.
  Frames(1);   // p = 0.22: green = 0.2 + (0.7 - 0.2) * 0.22
  EXPECT_NEAR(sprite->color.r, 0.2f + 0.8f * 0.22f, 1e-4f);
  EXPECT_NEAR(sprite->color.g, 0.2f + 0.5f * 0.22f, 1e-4f);
  EXPECT_FLOAT_EQ(sprite->color.b, 0.2f);
}

TEST_F(CodeAnimationTest, RotationGoesTheLongWayOnPlainNumbers) {
  Transform* t = MakeObject();
  t->SetLocalRotation(Quaternion::Euler(0, 0, 350));
  CA::Animate(t, 1.0f, CurveType::LINEAR, {.rotation = 10});
  Frames(25);  // halfway: 350 + (10 - 350) / 2 = 180
  EXPECT_NEAR(t->eulerAngles().z, 180, 1e-2f);
  Frames(30);
  EXPECT_NEAR(t->eulerAngles().z, 10, 1e-2f);
}

TEST_F(CodeAnimationTest, TiltIsRemovedEvenWithoutARotationTarget) {
  Transform* t = MakeObject();
  t->SetLocalRotation(Quaternion::Euler(30, 40, 45));
  float angleAtCall = t->eulerAngles().z;
  CA::Animate(t, 0.2f, CurveType::LINEAR, {.x = 1});
  Frames(1);
  Vector3 e = t->eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3f);
  EXPECT_NEAR(e.y, 0, 1e-3f);
  EXPECT_NEAR(e.z, angleAtCall, 1e-3f);
}

TEST_F(CodeAnimationTest, LocalValuesUnderAParentAndTheAngleInTheWorld) {
  Transform* parent = MakeObject({10, 0, 0}, {2, 2, 1});
  parent->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  Transform* child = GameObject::Create("Child", parent)->transform();
  CA::Animate(child, 0.1f, CurveType::LINEAR, {.x = 1, .y = 2, .rotation = 30});
  Frames(10);
  EXPECT_FLOAT_EQ(child->localPosition.x, 1);  // local, not world
  EXPECT_FLOAT_EQ(child->localPosition.y, 2);
  EXPECT_NEAR(child->eulerAngles().z, 30, 1e-3f);  // the world angle
  EXPECT_NEAR(child->localEulerAngles().z, 300, 1e-3f);
}

TEST_F(CodeAnimationTest, TwoTweensOnOneObjectEachDriveTheirOwnComponents) {
  Transform* t = MakeObject();
  CA::Animate(t, 0.2f, CurveType::LINEAR, {.x = 2});
  CA::Animate(t, 0.4f, CurveType::LINEAR, {.y = 4});
  // 0.6 s, past the end of both. The tweens overlap for the first 0.2 s, so each would spoil the
  // other's result if it wrote a component it has no target for.
  Frames(30);
  EXPECT_FLOAT_EQ(t->localPosition.x, 2);
  EXPECT_FLOAT_EQ(t->localPosition.y, 4);
}

TEST_F(CodeAnimationTest, ZeroLengthTweenArrivesInOneStep) {
  Transform* t = MakeObject();
  // With no duration, the first frame has to land on the target; the handle may take a few more
  // frames to finish.
  RoutineHandle h = CA::Animate(t, 0, CurveType::OUT_QUAD, {.x = 7});
  Frames(1);
  EXPECT_FLOAT_EQ(t->localPosition.x, 7);
  Frames(3);
  EXPECT_TRUE(h.done());
}

TEST_F(CodeAnimationTest, AwaitingAHandleResumesWhenTheTweenEnds) {
  Transform* t = MakeObject();
  auto* waiter = GameObject::Create("W")->AddComponent<Waiter>();
  RoutineHandle h = CA::Animate(t, 0.1f, CurveType::LINEAR, {.x = 1});
  waiter->StartRoutine(waiter->AwaitThenMove(h, t));
  int frames = FramesUntil([&] { return h.done(); });
  EXPECT_GT(frames, 5);
  // The frame count stands at the frame in which the handle finished; a waiter resumed one frame
  // later would still hold its initial -1.
  EXPECT_EQ(waiter->resumedFrame, Time::frameCount());  // resumed in the frame the tween ended
  Frames(20);
  EXPECT_FLOAT_EQ(t->localPosition.y, 3);
}

TEST_F(CodeAnimationTest, StopWithAnEmptyHandleDoesNothingAndStopAllEndsEveryTween) {
  // An empty handle refers to no routine and must be accepted without error.
  CA::Stop(RoutineHandle());
  Transform* a = MakeObject();
  Transform* b = MakeObject();
  RoutineHandle ha = CA::Animate(a, 1, CurveType::LINEAR, {.x = 1});
  // This one loops and would not end by itself, so its finished handle proves that StopAll reached
  // it.
  RoutineHandle hb = CA::Animate(b, 1, CurveType::LINEAR, {.x = 1, .loop = true});
  Frames(5);
  CA::StopAll();
  // Read after the stop, so the five frames that follow must leave both positions unchanged.
  float ax = a->localPosition.x, bx = b->localPosition.x;
  Frames(5);
  EXPECT_TRUE(ha.done());
  EXPECT_TRUE(hb.done());
  EXPECT_FLOAT_EQ(a->localPosition.x, ax);
  EXPECT_FLOAT_EQ(b->localPosition.x, bx);
  // The runner keeps working after a stop of everything.
  RoutineHandle again = CA::Animate(a, 0.1f, CurveType::LINEAR, {.x = 9});
  Frames(10);
  EXPECT_FLOAT_EQ(a->localPosition.x, 9);
  EXPECT_TRUE(again.done());
}

TEST_F(CodeAnimationTest, FirstRunnerStaysTheInstanceAndANewOneTakesOverOnlyAfterItIsGone) {
  EXPECT_EQ(CA::Instance.get(), runner);
  // Created while the first runner is registered, so it does not take the place.
  auto* second = GameObject::Create("Second")->AddComponent<CodeAnimation>();
  EXPECT_EQ(CA::Instance.get(), runner);
  Destroy(runner->gameObject());
  Frames(1);
  // The place stays empty: a runner passed over when it was created is not promoted later, but one
  // created from now on registers.
  EXPECT_EQ(CA::Instance.get(), nullptr);
  EXPECT_FALSE(second->IsBeingDestroyed());  // left alive, unregistered
  auto* third = GameObject::Create("Third")->AddComponent<CodeAnimation>();
  EXPECT_EQ(CA::Instance.get(), third);
}

TEST_F(CodeAnimationTest, TweensEndWithTheirRunner) {
  Transform* t = MakeObject();
  RoutineHandle h = CA::Animate(t, 1, CurveType::LINEAR, {.x = 1});
  Frames(5);
  // The target is still alive, so it is the loss of the runner, which drives the routines, that
  // ends the tween.
  Destroy(runner->gameObject());
  Frames(2);
  EXPECT_TRUE(h.done());
}

TEST_F(CodeAnimationTest, WithoutARunnerNothingStartsAndTheReasonIsLogged) {
  Destroy(runner->gameObject());
  Frames(1);
  Transform* t = MakeObject();
  RoutineHandle h = CA::Animate(t, 1, CurveType::LINEAR, {.x = 1});
  // The caller gets a finished handle, so code that waits on it goes on at once.
  EXPECT_TRUE(h.done());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CodeAnimation.Animate: no tween runner is alive; the tween is not started"));
  EXPECT_TRUE(CA::BlendColor(nullptr, 1, CurveType::LINEAR, {}).done());
}

TEST_F(CodeAnimationTest, NullTargetsAreRefusedWithAWarning) {
  // Both calls return finished handles too, but log warnings, where a lost runner is logged as an
  // error.
  EXPECT_TRUE(CA::Animate(nullptr, 1, CurveType::LINEAR, {.x = 1}).done());
  EXPECT_TRUE(CA::BlendColor(nullptr, 1, CurveType::LINEAR, {.a = 0}).done());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CodeAnimation.Animate: no object to animate"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "CodeAnimation.BlendColor: no sprite to blend"));
}

TEST_F(CodeAnimationTest, ACurveReplacedInTheTableIsUsedByLaterTweens) {
  // The table belongs to the runner and is indexed by the curve's number. The replacement holds 0
  // until 0.9 of the way, so 40 frames (0.8) still give 0 and 50 frames (1.0) give 1.
  runner->animationCurves[static_cast<int>(CurveType::STEP)] = [](float t) { return t < 0.9f ? 0.0f : 1.0f; };
  Transform* t = MakeObject();
  CA::Animate(t, 1, CurveType::STEP, {.x = 1});
  Frames(40);
  EXPECT_FLOAT_EQ(t->localPosition.x, 0);
  Frames(10);
  EXPECT_FLOAT_EQ(t->localPosition.x, 1);
}
}  // namespace
