/*
 * Drives a step through its entrance, hand tutorial and exit from a director routine. The step's
 * overrides and the director append to one journal owned by the fixture, so its contents give the
 * order of events across both objects. Time moves only through Frames, by default 0.02 s a frame:
 * a full run is 0.5 s in, 0.2 s of waiting and 0.3 s out, 50 frames in all, and the frame counts
 * in the tests rest on that sum.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "platform/core/Time.h"
#include "toolkit/level/Step.h"

namespace {
// A step whose animations wait their time and note what happened.
class NotingStep : public Step {
  COMPONENT(NotingStep)
 public:
  std::vector<std::string>* journal = nullptr;
  float lastInTime = -1, lastOutTime = -1;
  int tutorialTicks = 0;

 protected:
  Routine HandTutorial() override {
    journal->push_back("tutorial");
    // Never returns by itself, so tutorialTicks stands still only once the routine is stopped.
    while (true) {
      ++tutorialTicks;
      co_await NextFrame();
    }
  }
  Routine InAnimationImplementation(float t) override {
    lastInTime = t;
    journal->push_back("in");
    co_await Wait(t);
    journal->push_back("in done");
  }
  Routine OutAnimationImplementation(float t) override {
    lastOutTime = t;
    journal->push_back("out");
    co_await Wait(t);
    journal->push_back("out done");
  }
};

class Director : public Behaviour {
  COMPONENT(Director)
 public:
  std::vector<std::string>* journal = nullptr;
  Routine Run(Step* step) {
    co_await step->StartStep();
    journal->push_back("started");
    co_await Wait(0.2f);
    // The 3 is not the exit's duration: the first test expects OutAnimationImplementation to get
    // 0.3, from _outAnimationTime.
    co_await step->EndStep(3);
    journal->push_back("ended");
  }
};

class StepTest : public ToolkitTest {
 protected:
  std::vector<std::string> journal;
  NotingStep* step = nullptr;
  GameObject* element = nullptr;
  void SetUp() override {
    // This override hides the fixture's SetUp, which creates the tween runner, so it has to be
    // called here.
    ToolkitTest::SetUp();
    element = GameObject::Create("Element");
    auto* go = GameObject::Create("Step");
    step = go->AddComponent<NotingStep>();
    // Must be set before the step starts: its routines write through this pointer without a null
    // check.
    step->journal = &journal;
    step->_stepElements = {Ref<GameObject>(element)};
    step->_inAnimationTime = -0.5f;
    step->_outAnimationTime = 0.3f;
  }
};

TEST_F(StepTest, ShownAnimatedTutoredAndHiddenInOrder) {
  EXPECT_FALSE(step->gameObject()->activeSelf());  // every step starts hidden
  auto* director = GameObject::Create("Director")->AddComponent<Director>();
  director->journal = &journal;
  director->StartRoutine(director->Run(step));
  // No frame has passed yet: starting the routine has already carried Run into StartStep, up to
  // the entrance's first wait.
  EXPECT_TRUE(step->gameObject()->activeSelf());
  EXPECT_TRUE(element->activeSelf());
  EXPECT_FLOAT_EQ(step->lastInTime, 0.5f);  // the absolute value
  EXPECT_TRUE(step->_inAnimationRoutine.running());

  Frames(25);  // 0.5 s
  // "started" comes after "tutorial" although the tutorial never finishes, so StartStep launches
  // it without waiting for it.
  EXPECT_EQ(journal, (std::vector<std::string>{"in", "in done", "tutorial", "started"}));
  EXPECT_FALSE(step->_inAnimationRoutine);
  EXPECT_TRUE(step->_handTutorialCoroutine.running());

  Frames(10);  // the director's 0.2 s, then the exit begins
  EXPECT_FLOAT_EQ(step->lastOutTime, 0.3f);
  EXPECT_TRUE(step->_outAnimationRoutine.running());
  EXPECT_TRUE(element->activeSelf());
  Frames(15);
  EXPECT_EQ(journal.back(), "ended");
  EXPECT_EQ(journal[journal.size() - 2], "out done");
  EXPECT_FALSE(element->activeSelf());
  EXPECT_FALSE(step->gameObject()->activeSelf());
  EXPECT_FALSE(step->_outAnimationRoutine);
}

TEST_F(StepTest, StopHandCoroutineEndsTheTutorialAndTheStepCanStartAgain) {
  auto* director = GameObject::Create("Director")->AddComponent<Director>();
  director->journal = &journal;
  director->StartRoutine(director->Run(step));
  // 0.6 s: past the entrance at 0.5 s but before the exit at 0.7 s, so the tutorial is running
  // when it is stopped.
  Frames(30);
  int ticks = step->tutorialTicks;
  EXPECT_GT(ticks, 0);
  step->StopHandCoroutine();
  EXPECT_FALSE(step->_handTutorialCoroutine);
  Frames(3);
  EXPECT_EQ(step->tutorialTicks, ticks);
  step->StopHandCoroutine();  // nothing runs: no effect
  // With the earlier 30 and 3 frames this makes 1.26 s, beyond the 1.0 s of a full run.
  Frames(30);
  EXPECT_FALSE(step->gameObject()->activeSelf());

  journal.clear();
  director->StartRoutine(director->Run(step));
  Frames(60);
  EXPECT_EQ(journal, (std::vector<std::string>{"in", "in done", "tutorial", "started", "out", "out done", "ended"}));
}

TEST_F(StepTest, ACloneKeepsTheSceneDataButNotTheRunningRoutines) {
  auto* director = GameObject::Create("Director")->AddComponent<Director>();
  director->journal = &journal;
  director->StartRoutine(director->Run(step));
  // 0.52 s, when the original's tutorial is running, so an empty handle in the copy shows that it
  // was not carried over.
  Frames(26);
  GameObject* copy = Instantiate(step->gameObject());
  auto* copied = copy->GetComponent<NotingStep>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->_outAnimationTime, 0.3f);
  EXPECT_EQ(copied->_stepElements.size(), 1u);
  EXPECT_FALSE(copied->_handTutorialCoroutine);
  EXPECT_FALSE(copy->activeSelf());
}
}  // namespace
