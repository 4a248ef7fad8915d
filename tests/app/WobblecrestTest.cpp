/*
 * Checks small array, text, routine, hierarchy and screen helpers, the plain ones as simple tests
 * and the rest inside a running engine. Random helpers are seeded first and then judged by rules
 * that hold for every draw or by wide statistical bounds. Routine tests start a routine on a Host
 * component, feed frames of a chosen length, and compare the recorded calls with elapsed time
 * divided by duration. The hierarchy and screen tests build small object trees and read results
 * back from them.
 */
#include <map>
#include <set>

#include "app/wobblecrest/Dict.h"
#include "app/wobblecrest/Routines.h"
#include "app/wobblecrest/Utils.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace Wobblecrest;

namespace {
struct Host : Behaviour {
  COMPONENT(Host)
};
}  // namespace

// Shuffle has to leave no element at its old index. Two elements can therefore only swap, and of
// the six orders of three only the two rotations qualify, so each of the 50 rounds must land on
// one of them.
TEST(WobblecrestShuffle, ShuffleMovesEveryElement) {
  Random::InitState(1);
  for (int i = 0; i < 50; ++i) {
    std::vector<char> two{'a', 'b'};
    Utils::Shuffle(two);
    EXPECT_EQ(two, (std::vector<char>{'b', 'a'}));
    std::vector<char> three{'a', 'b', 'c'};
    Utils::Shuffle(three);
    EXPECT_TRUE(three == (std::vector<char>{'b', 'c', 'a'}) || three == (std::vector<char>{'c', 'a', 'b'}));
  }
}

// Unlike Shuffle, ShuffleArray may leave everything in place, so both orders of {1, 2} must turn
// up. Over 4000 draws each is expected about 2000 times; the standard deviation is near 32, which
// makes the margin of 200 more than six deviations wide.
TEST(WobblecrestShuffle, ShuffleArrayIsUniformAndParallelArraysStayTogether) {
  Random::InitState(2);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 4000; ++i) {
    std::vector<int> a{1, 2};
    Utils::ShuffleArray(a);
    seen[a]++;
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[std::vector<int>({1, 2})], 2000, 200);
  std::vector<int> keys{0, 1, 2, 3, 4};
  std::vector<std::string> names{"0", "1", "2", "3", "4"};
  Utils::ShuffleArray22(keys, names);
  // Each name began as the decimal text of its key, so a pair that was split by the shuffle shows
  // up as a mismatch whatever the new order is.
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(std::to_string(keys[i]), names[i]);
  auto idx = Utils::ShuffledIndexArray(6);
  EXPECT_EQ(std::set<int>(idx.begin(), idx.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST(WobblecrestArrays, SmallHelpers) {
  // The result is an index, not a flag: the first 7 in {4, 7, 7} is at 1, and a missing value
  // gives -1. An index of 0 is thus a hit.
  EXPECT_EQ(Utils::ContainsInt({4, 7, 7}, 7), 1);
  EXPECT_EQ(Utils::ContainsInt({4}, 5), -1);
  EXPECT_TRUE(Utils::Contains(std::vector<std::string>{"a", "b"}, std::string("b")));
  EXPECT_EQ(Utils::IndexedArray(3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Utils::PopulatedArray(2, 9), (std::vector<int>{9, 9}));
  EXPECT_EQ(Utils::ColoredArray(Color::red(), 2).size(), 2u);
  LogCapture log;
  EXPECT_EQ(Utils::Stringify(std::vector<std::vector<int>>{{1, 2}, {3}}), " 1 2\n 3\n");
  Utils::printArray(std::vector<int>{5, 6});
  EXPECT_TRUE(log.Contains(" 5 6"));
  Random::InitState(3);
  for (int i = 0; i < 100; ++i) {
    // The two helpers treat their argument differently: 3 may give at most 2 here, while
    // RandomVector3Unsigned(2) below is allowed to reach 2 itself.
    Vector2 v = Utils::RandomVector2(3);
    EXPECT_GE(v.x, 0);
    EXPECT_LE(v.x, 2);
    Vector3 w = Utils::RandomVector3Unsigned(2);
    EXPECT_GE(w.z, 0);
    EXPECT_LE(w.z, 2);
  }
}

TEST(WobblecrestDict, DisplayNames) {
  EXPECT_EQ(Dict::FromCode("fa"), "Missing");
  EXPECT_EQ(Dict::FromCode("de"), "DEUTSH");
  EXPECT_EQ(Dict::FromCode("la"), "ESPAÑOL LATINO");
  std::string ru = Dict::FromCode("ru");
  EXPECT_EQ(ru[0], 'P');  // a Latin capital P, then Cyrillic
  EXPECT_EQ(ru, "P\u0443\u0441\u0441\u043a\u0438\u0439");
}

TEST_F(EngineTest, DoWhileGivesProgressOncePerFrame) {
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  std::vector<float> values;
  bool done = false;
  h->StartRoutine(Routines::DoWhileDo(0.5f, [&](float f) { values.push_back(f); }, [&] { done = true; }));
  EXPECT_TRUE(values.empty());  // 0 is never passed
  Frames(10, 0.1f);
  // Progress is elapsed time over duration, 0.1 / 0.5 = 0.2 a frame, so the values run 0.2, 0.4,
  // 0.6, 0.8, 1. Ten frames are fed though five are enough, which also shows that nothing is
  // called after the end.
  ASSERT_EQ(values.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(values[static_cast<size_t>(i)], 0.2f * (i + 1), 1e-5f);
  EXPECT_TRUE(done);
  int calls = 0;
  h->StartRoutine(Routines::DoWhile(0, [&](float) { ++calls; }));
  bool immediate = false;
  // With a zero or negative duration there is no step to report, and the closing action runs
  // inside StartRoutine itself, before any frame.
  h->StartRoutine(Routines::DoWhileDo(-1, [&](float) { ++calls; }, [&] { immediate = true; }));
  EXPECT_TRUE(immediate);
  Frames(3);
  EXPECT_EQ(calls, 0);
}

// Summed in float, 25 frames of 0.1 s come to a rounding less than 2.5: the last call still passes 1,
// so a caller that waits for progress 1 ends; a last frame that overshoots passes more, as measured.
TEST_F(EngineTest, DoWhileLastCallPassesAtLeastExactlyOne) {
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  struct Row {
    float duration, dt;
    int calls;
    float last;
  };
  // Both variables live outside the loop because the waiting routine holds references to them from
  // frame to frame.
  float progress = 0;
  bool waiterEnded = false;
  // The last row overshoots: 0.3 / 0.5 = 0.6, then 0.6 / 0.5 = 1.2, which is passed on without
  // being cut to 1.
  for (const Row& row : {Row{2.5f, 0.1f, 25, 1.0f}, Row{3.0f, 0.1f, 30, 1.0f}, Row{0.5f, 0.3f, 2, 1.2f}}) {
    std::vector<float> values;
    progress = 0;
    waiterEnded = false;
    h->StartRoutine(Routines::DoWhile(row.duration, [&](float p) {
      values.push_back(p);
      progress = p;
    }));
    // The references are parameters rather than captures: the closure is a temporary that is gone
    // after this statement, while the coroutine's own frame keeps its parameters.
    h->StartRoutine([](float& p, bool& ended) -> Routine {
      while (p < 1) co_await NextFrame();
      ended = true;
    }(progress, waiterEnded));
    // The three spare frames give the waiter time to see the last value and would expose a surplus
    // call.
    Frames(row.calls + 3, row.dt);
    ASSERT_EQ(values.size(), static_cast<size_t>(row.calls)) << row.duration;
    EXPECT_LT(values[values.size() - 2], 1.0f);
    // Compared exactly, since the waiter tests p < 1 and a value one rounding below 1 would keep
    // it waiting.
    if (row.last == 1.0f) {
      EXPECT_EQ(values.back(), 1.0f) << row.duration;
    } else {
      EXPECT_NEAR(values.back(), row.last, 1e-5f) << row.duration;
    }
    EXPECT_TRUE(waiterEnded) << row.duration;
  }
}

TEST_F(EngineTest, DoWhileDoCallsItsActionInTheFrameOfTheLastStep) {
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  std::vector<std::string> calls;
  h->StartRoutine(Routines::DoWhileDo(0.3f, [&](float) { calls.push_back("step"); }, [&] { calls.push_back("done"); }));
  Frames(2, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"step", "step"}));
  Frames(1, 0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"step", "step", "step", "done"}));
}

TEST_F(EngineTest, DoWaitsRealTimeAndStopsWithItsOwner) {
  auto* h = GameObject::Create("h")->AddComponent<Host>();
  Time::SetTimeScale(0.5f);
  bool called = false;
  h->StartRoutine(Utils::ActionRoutine(2, [&] { called = true; }));
  // At half time scale 100 frames of 0.02 s are 2 s of real time but only 1 s of game time, so a
  // call on the hundredth frame shows that the wait ignores the scale.
  Frames(99, 0.02f);
  EXPECT_FALSE(called);
  Frames(1, 0.02f);
  EXPECT_TRUE(called);
  auto* other = GameObject::Create("o")->AddComponent<Host>();
  bool never = false;
  other->StartRoutine(Routines::Do(0.1f, [&] { never = true; }));
  Destroy(other->gameObject());
  Frames(20);
  EXPECT_FALSE(never);
}

TEST_F(EngineTest, HierarchyHelpers) {
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root->transform());
  auto* grandchild = GameObject::Create("gc", child->transform());
  root->SetActive(false);
  EXPECT_TRUE(Utils::CheckActiveHerarchy(child->transform()));  // the root's flag is not read
  child->SetActive(false);
  EXPECT_FALSE(Utils::CheckActiveHerarchy(grandchild->transform()));
  auto* second = GameObject::Create("second", root->transform());
  GameObject::Create("third", root->transform())->SetActive(false);
  // "third" comes later among the children but is switched off, and so is "child", which leaves
  // "second". The root being inactive itself does not matter.
  EXPECT_EQ(Utils::GetLastActive(root->transform()), second->transform());
  // The layer must pass through "child", which is inactive at this point, to reach the grandchild.
  Utils::ChangeLayerRecursive(root, 5);
  EXPECT_EQ(grandchild->layer, 5);
}

TEST_F(EngineTest, UI2worldReadsTheRectangleCentreAsAScreenPoint) {
  Screen::SetSize(1280, 720);
  auto* camGo = GameObject::Create("cam");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>()->orthographicSize = 5;
  auto* canvas = GameObject::Create("canvas");
  canvas->AddComponent<Canvas>();
  auto* item = GameObject::Create("item", canvas->transform());
  auto* rt = item->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 1};  // the top-right corner of the screen
  rt->sizeDelta = {100, 100};
  rt->anchoredPosition = {-50, -50};
  Frames(1);
  Vector3 w = Utils::UI2world(rt);
  // Ten world units span 720 pixels, and the rectangle's centre lies 50 pixels, about 0.69 units,
  // in from the corner at (8.89, 5). The expected point is therefore about (8.19, 4.31).
  EXPECT_NEAR(w.x, 5 * 1280.0f / 720.0f - 50 * 10.0f / 720.0f, 0.02f);
  EXPECT_NEAR(w.y, 5 - 50 * 10.0f / 720.0f, 0.02f);
}
