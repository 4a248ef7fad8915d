// Frame by frame behaviour of tweens: when each step lands, the order of steps within a frame, and
// what happens when routines resumed by an ending tween start, stop or restart tweens mid-frame.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ToolkitFixture.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using CurveType = CodeAnimation::CurveType;
using CA = CodeAnimation;

// Runs a callable in Update, and routines that await a handle and then run a callable.
class Hooks : public Behaviour {
  COMPONENT(Hooks)
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  Routine AfterEnd(RoutineHandle h, std::function<void()> then) {
    co_await h;
    then();
  }
  Routine EveryFrame(std::function<void()> tick) {
    while (true) {
      tick();
      co_await NextFrame();
    }
  }
};

class TweenFramesTest : public ToolkitTest {
 protected:
  Transform* MakeObject(float x = 0) {
    Transform* t = GameObject::Create("Thing")->transform();
    t->SetLocalPosition({x, t->localPosition.y, t->localPosition.z});
    return t;
  }
  Hooks* MakeHooks() { return GameObject::Create("Hooks")->AddComponent<Hooks>(); }
};

// x after each frame and whether the handle reads done after it, for frames of exactly 0.25 s
// and a linear tween of x from 0 to 4 (so x = 4 t).
struct TimelineCase {
  const char* name;
  float animationTime, delay;
  int iterations;
  std::vector<float> x;     // after frames 1, 2, ...
  int doneAfterFrame;       // the first frame after which the handle reads done
};

TEST_F(TweenFramesTest, EachStepLandsOnItsFrame) {
  const std::vector<TimelineCase> cases = {
      // Steps at frames 1-4; frame 5 counts the pass; frame 6 ends the tween.
      {"one pass", 1.0f, 0, 1, {1, 2, 3, 4, 4, 4}, 6},
      // Frame 6 begins the second pass, whose zero delay still waits for frame 7.
      {"two passes", 1.0f, 0, 2, {1, 2, 3, 4, 4, 4, 1, 2, 3, 4, 4, 4}, 12},
      // The delay of 0.5 s ends at frame 2; the second pass waits it again from frame 7 (to 2.25 s).
      {"delay before every pass", 1.0f, 0.5f, 2, {0, 1, 2, 3, 4, 4, 4, 4, 1, 2, 3, 4, 4, 4}, 14},
      // A zero-length pass arrives in one step.
      {"zero length", 0.0f, 0, 1, {4, 4, 4}, 3},
  };
  for (const TimelineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transform* t = MakeObject();
    RoutineHandle h =
        CA::Animate(t, c.animationTime, CurveType::LINEAR, {.delay = c.delay, .x = 4, .iterations = c.iterations});
    for (size_t frame = 1; frame <= c.x.size(); ++frame) {
      Frames(1, 0.25f);
      EXPECT_FLOAT_EQ(t->localPosition.x, c.x[frame - 1]) << "after frame " << frame;
      EXPECT_EQ(h.done(), static_cast<int>(frame) >= c.doneAfterFrame) << "after frame " << frame;
    }
    Destroy(t->gameObject());
    Frames(1);
  }
}

TEST_F(TweenFramesTest, ATweenStartedEarlierInTheFrameWaitsForTheNextOne) {
  // Started from Update, and from a routine that runs before the runner steps its tweens: neither
  // steps in the frame of its call.
  for (bool fromRoutine : {false, true}) {
    SCOPED_TRACE(fromRoutine ? "from a routine" : "from Update");
    Hooks* hooks = MakeHooks();
    Transform* other = MakeObject();
    Transform* t = MakeObject();
    const int base = Time::frameCount();
    int callFrame = -1;
    auto start = [&] {
      if (callFrame < 0 && Time::frameCount() == base + 3) {
        callFrame = Time::frameCount();
        CA::Animate(t, 1.0f, CurveType::LINEAR, {.x = 4});
      }
    };
    if (fromRoutine) hooks->StartRoutine(hooks->EveryFrame(start));
    else hooks->onUpdate = start;
    // The runner's stepping begins after the hooks' routine.
    RoutineHandle keep = CA::Animate(other, 10.0f, CurveType::LINEAR, {.x = 1});
    Frames(3, 0.25f);
    ASSERT_EQ(callFrame, base + 3);
    EXPECT_FLOAT_EQ(t->localPosition.x, 0);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(t->localPosition.x, 1);
    CA::Stop(keep);
    Destroy(hooks->gameObject());
    Frames(1);
  }
}

TEST_F(TweenFramesTest, TheTweenCalledLastDecidesAlsoAfterOneBeforeItHasEnded) {
  Transform* t = MakeObject();
  CA::Animate(t, 2.0f, CurveType::LINEAR, {.x = 10});
  RoutineHandle shortOne = CA::Animate(t, 0.1f, CurveType::LINEAR, {.x = 100});
  CA::Animate(t, 2.0f, CurveType::LINEAR, {.x = -10});
  CA::Animate(t, 2.0f, CurveType::LINEAR, {.x = 50});
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(t->localPosition.x, 6.25f);
  Frames(3, 0.25f);  // the short one has ended and been dropped; the others keep their order
  ASSERT_TRUE(shortOne.done());
  EXPECT_FLOAT_EQ(t->localPosition.x, 25);
}

TEST_F(TweenFramesTest, ARoutineResumedByAnEndingSeesTheFrameHalfStepped) {
  Hooks* hooks = MakeHooks();
  Transform* first = MakeObject();
  Transform* later = MakeObject();
  RoutineHandle ending = CA::Animate(first, 0.25f, CurveType::LINEAR, {.x = 1});
  RoutineHandle stopped = CA::Animate(later, 10.0f, CurveType::LINEAR, {.x = 100});
  float seen = -1;
  int resumedFrame = -1;
  hooks->StartRoutine(hooks->AfterEnd(ending, [&] {
    resumedFrame = Time::frameCount();
    seen = later->localPosition.x;
    CA::Stop(stopped);  // called after the ending tween: it must not step in this frame any more
  }));
  Frames(2, 0.25f);
  float beforeTheEnd = later->localPosition.x;
  Frames(1, 0.25f);  // frame 3 ends the first tween
  ASSERT_EQ(resumedFrame, 3);
  EXPECT_TRUE(stopped.done());
  EXPECT_FLOAT_EQ(seen, beforeTheEnd);  // the later tween had not stepped yet in that frame
  EXPECT_FLOAT_EQ(later->localPosition.x, beforeTheEnd);
  Frames(5, 0.25f);
  EXPECT_FLOAT_EQ(later->localPosition.x, beforeTheEnd);
}

TEST_F(TweenFramesTest, TweensStartedWhileTheRunnerStepsBeginNextFrame) {
  Hooks* hooks = MakeHooks();
  Transform* ender = MakeObject();
  Transform* runningAfter = MakeObject();
  RoutineHandle ending = CA::Animate(ender, 0.25f, CurveType::LINEAR, {.x = 1});
  CA::Animate(runningAfter, 1.0f, CurveType::LINEAR, {.x = 8});
  // Enough new tweens that the runner's storage grows in the middle of its step.
  std::vector<Transform*> started;
  std::vector<RoutineHandle> handles;
  hooks->StartRoutine(hooks->AfterEnd(ending, [&] {
    for (int i = 0; i < 200; ++i) {
      started.push_back(MakeObject());
      handles.push_back(CA::Animate(started.back(), 0.5f, CurveType::LINEAR, {.x = 2}));
    }
    CA::Stop(handles[100]);  // stopped before its first step: it never moves
  }));
  Frames(3, 0.25f);  // frame 3 ends the first tween and starts the others
  ASSERT_EQ(started.size(), 200u);
  EXPECT_FLOAT_EQ(runningAfter->localPosition.x, 6);  // stepped in frame 3 after the ending one
  for (Transform* t : started) ASSERT_FLOAT_EQ(t->localPosition.x, 0);
  Frames(1, 0.25f);
  for (size_t i = 0; i < started.size(); ++i) ASSERT_FLOAT_EQ(started[i]->localPosition.x, i == 100 ? 0 : 1);
  Frames(3, 0.25f);
  for (size_t i = 0; i < started.size(); ++i) {
    ASSERT_FLOAT_EQ(started[i]->localPosition.x, i == 100 ? 0 : 2);
    ASSERT_TRUE(handles[i].done());
  }
  EXPECT_FLOAT_EQ(runningAfter->localPosition.x, 8);
}

TEST_F(TweenFramesTest, StoppingEverythingFromAnEndingAndStartingAgainInTheSameFrame) {
  Hooks* hooks = MakeHooks();
  Transform* ender = MakeObject();
  Transform* old = MakeObject();
  Transform* fresh = MakeObject();
  RoutineHandle ending = CA::Animate(ender, 0.25f, CurveType::LINEAR, {.x = 1});
  RoutineHandle oldOne = CA::Animate(old, 10.0f, CurveType::LINEAR, {.x = 100});
  RoutineHandle freshOne;
  hooks->StartRoutine(hooks->AfterEnd(ending, [&] {
    CA::StopAll();
    freshOne = CA::Animate(fresh, 0.5f, CurveType::LINEAR, {.x = 2});
  }));
  Frames(3, 0.25f);
  ASSERT_TRUE(freshOne.running());
  EXPECT_TRUE(oldOne.done());
  const float oldStoppedAt = old->localPosition.x;
  Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(old->localPosition.x, oldStoppedAt);
  EXPECT_FLOAT_EQ(fresh->localPosition.x, 2);
  EXPECT_TRUE(freshOne.done());
}

TEST_F(TweenFramesTest, AnInactiveRunnerStopsItsTweensAndRefusesNewOnesUntilActiveAgain) {
  Transform* t = MakeObject();
  auto* sprite = GameObject::Create("S")->AddComponent<SpriteRenderer>();
  RoutineHandle move = CA::Animate(t, 1.0f, CurveType::LINEAR, {.x = 4});
  RoutineHandle fade = CA::BlendColor(sprite, 1.0f, CurveType::LINEAR, {.a = 0});
  Frames(2, 0.25f);
  runner->gameObject()->SetActive(false);
  EXPECT_TRUE(move.done());
  EXPECT_TRUE(fade.done());
  RoutineHandle refused = CA::Animate(t, 1.0f, CurveType::LINEAR, {.x = 0});
  EXPECT_FALSE(refused);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "routine not started: CodeAnimation on \"Tweens\" is inactive"));
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(t->localPosition.x, 2);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);

  runner->gameObject()->SetActive(true);
  RoutineHandle again = CA::Animate(t, 0.5f, CurveType::LINEAR, {.x = 0});
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(t->localPosition.x, 1);  // from 2 towards 0, halfway
  Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(t->localPosition.x, 0);
  EXPECT_TRUE(again.done());
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
}

TEST_F(TweenFramesTest, AWaiterOfAStoppedTweenGoesOnAtTheNextFrame) {
  Hooks* hooks = MakeHooks();
  Transform* t = MakeObject();
  RoutineHandle h = CA::Animate(t, 1.0f, CurveType::LINEAR, {.x = 4});
  int resumedFrame = -1;
  hooks->StartRoutine(hooks->AfterEnd(h, [&] { resumedFrame = Time::frameCount(); }));
  Frames(2, 0.25f);
  CA::Stop(h);
  EXPECT_TRUE(h.done());
  EXPECT_EQ(resumedFrame, -1);
  Frames(1, 0.25f);
  EXPECT_EQ(resumedFrame, 3);
}

TEST_F(TweenFramesTest, ACopiedRunnerTakesTheCurvesButNotTheRunningTweens) {
  Transform* t = MakeObject();
  RoutineHandle h = CA::Animate(t, 1.0f, CurveType::LINEAR, {.x = 4});
  runner->animationCurves[static_cast<int>(CurveType::STEP)] = [](float) { return 0.5f; };
  Frames(1, 0.25f);
  GameObject* copy = Instantiate(runner->gameObject());
  auto* copiedRunner = copy->GetComponent<CodeAnimation>();
  ASSERT_NE(copiedRunner, nullptr);
  EXPECT_EQ(copiedRunner->animationCurves[static_cast<int>(CurveType::STEP)](0.1f), 0.5f);
  Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(t->localPosition.x, 2);  // one step per frame, not two
  Destroy(runner->gameObject());
  Frames(1, 0.25f);
  EXPECT_TRUE(h.done());  // it ended with its own runner; the copy holds none
  Frames(2, 0.25f);
  EXPECT_FLOAT_EQ(t->localPosition.x, 2);
}

TEST(TweenHandles, ReadDoneOnceTheirEngineIsGone) {
  RoutineHandle h;
  {
    Engine engine;
    GameObject::Create("Tweens")->AddComponent<CodeAnimation>();
    h = CA::Animate(GameObject::Create("T")->transform(), 1.0f, CurveType::LINEAR, {.x = 1});
    engine.Step(0.25f);
    ASSERT_TRUE(h.running());
  }
  EXPECT_TRUE(h.done());
}
}  // namespace
