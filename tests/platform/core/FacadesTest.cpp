/*
 * Drives the engine's static facades for time, input, camera and resources, plus the random
 * generator, and checks what game code reads from them. Where frames matter, a test feeds input or
 * a frame time, steps the fixture's engine and then reads the result, since fed input shows only
 * after a step. The random test needs no engine and seeds the generator itself to be repeatable.
 */
#include <limits>
#include <set>

#include "EngineFixture.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

TEST_F(EngineTest, ClockCountsFramesAndScaledTime) {
  // The scale touches only the scaled clock: ten frames of 0.1 s give 1.0 s unscaled and 2.0 s
  // scaled.
  Time::SetTimeScale(2);
  Frames(10, 0.1f);
  EXPECT_EQ(Time::frameCount(), 10);
  EXPECT_NEAR(Time::time(), 2.0f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
  EXPECT_NEAR(Time::deltaTime(), 0.2f, 1e-6f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6f);
}

TEST_F(EngineTest, FixedStepsFollowTheAccumulator) {
  struct Counter : Behaviour {
    COMPONENT(Counter)
   public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Frames(3, 0.05f);  // 0.15 s: 7 steps of 0.02
  EXPECT_EQ(c->fixed, 7);
  // The 0.01 s left over from the first three frames is carried on, and with this 0.01 s it fills
  // the eighth step.
  Frames(1, 0.01f);  // 0.16 s
  EXPECT_EQ(c->fixed, 8);
}

TEST_F(EngineTest, LongOrBrokenFrameTimesStayBounded) {
  struct Counter : Behaviour {
    COMPONENT(Counter)
   public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Frames(1, 0.02f);
  // Drops the step of the first frame, so that the next count is of the stall alone.
  c->fixed = 0;
  // A stall runs at most the capped number of steps and leaves less than one step behind.
  engine.Step(1e9f);
  EXPECT_EQ(c->fixed, Engine::kMaxFixedStepsPerFrame);
  // Time beyond the cap is discarded. If it were kept, the following frames would go on running
  // the full number of steps to catch up.
  EXPECT_LT(engine.clock().accumulator, Engine::kFixedDeltaTime);
  // Not a number and infinity count as an empty frame, with a warning, and time stays usable.
  double before = Time::time();
  // Added to a clock, either value would stay in every later sum, so the time must be exactly what
  // it was before.
  engine.Step(std::numeric_limits<float>::infinity());
  engine.Step(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Time::time(), before);
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 2u);
  c->fixed = 0;
  Frames(1, 0.02f);
  // Less than one step was left behind, so another 0.02 s makes one step due, never two.
  EXPECT_EQ(c->fixed, 1);
}

TEST(RandomTest, RangesIncludeAndExcludeTheirEnds) {
  Random::InitState(42);
  std::set<int> ints;
  // The bounds start at the wrong ends, so the first sample replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    ints.insert(Random::Range(0, 3));
    float f = Random::Range(2.0f, 3.0f);
    lo = std::min(lo, f - 2);
    hi = std::max(hi, f - 2);
    float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  // The integer range leaves out its upper end, and 5000 draws make it practically certain that 0,
  // 1 and 2 all turn up.
  EXPECT_EQ(ints, (std::set<int>{0, 1, 2}));
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // An empty integer range gives back its bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  float a = Random::value();
  Random::InitState(7);
  EXPECT_EQ(a, Random::value());
}

TEST_F(EngineTest, InputIsLatchedPerFrame) {
  Input::FeedPointerDown({10, 20});
  EXPECT_FALSE(Input::GetMouseButton(0));  // not before the frame
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Frames(1);
  // The press is reported for one frame only, while the held state lasts until the release is
  // latched.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::FeedPointerUp({11, 21});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A tap between two frames is still seen as pressed and released.
  Input::FeedPointerDown({1, 1});
  Input::FeedPointerUp({1, 1});
  Input::FeedKeyDown(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  Input::FeedKeyUp(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(EngineTest, MainCameraConvertsBetweenScreenViewportAndWorld) {
  Screen::SetSize(1600, 900);
  auto* go = GameObject::Create("cam");
  go->tag = "MainCamera";
  go->transform()->SetLocalPosition({1, 2, -10});
  auto* cam = go->AddComponent<Camera>();
  // This is half the height of the view: 10 units high and, at 16:9, about 17.78 wide.
  cam->orthographicSize = 5;
  ASSERT_EQ(Camera::main(), cam);
  EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-5f);
  // The top right pixel lies half a view from the camera: x = 1 + 8.89 = 9.89 and y = 2 + 5 = 7.
  Vector3 w = cam->ScreenToWorldPoint({1600, 900, 10});
  EXPECT_NEAR(w.x, 1 + 5 * 16.0f / 9.0f, 1e-4f);
  EXPECT_NEAR(w.y, 7, 1e-4f);
  Vector3 v = cam->WorldToViewportPoint({1, 2, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  // An orthographic view has no perspective, so the round trip gives back x and y even at depth 0.
  Vector3 s = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({200, 300, 0}));
  EXPECT_NEAR(s.x, 200, 1e-2f);
  EXPECT_NEAR(s.y, 300, 1e-2f);
}

TEST_F(EngineTest, ResourcesByPathFolderAndFactory) {
  Resources::Add<int>("Bathing_Items/a", std::make_shared<int>(1));
  Resources::Add<int>("Other/b", std::make_shared<int>(2));
  Resources::Add<int>("Bathing_Items/c", std::make_shared<int>(3));
  // Shares the folder but not the type, so LoadAll<int> must pass over it.
  Resources::Add<std::string>("Bathing_Items/s", std::make_shared<std::string>("x"));
  int made = 0;
  Resources::AddFactory<int>("Narrations/en/intro", [&] { return std::make_shared<int>(++made); });
  EXPECT_EQ(*Resources::Load<int>("Other/b"), 2);
  EXPECT_EQ(Resources::Load<int>("Missing"), nullptr);
  EXPECT_EQ(Resources::Load<float>("Other/b"), nullptr);  // wrong type
  auto all = Resources::LoadAll<int>("Bathing_Items");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(*all[0], 1);
  EXPECT_EQ(*all[1], 3);
  EXPECT_FALSE(Resources::IsLoaded("Narrations/en/intro"));
  EXPECT_EQ(*Resources::Load<int>("Narrations/en/intro"), 1);
  // The second load returns the value already made; another factory call would give 2.
  EXPECT_EQ(*Resources::Load<int>("Narrations/en/intro"), 1);
  // Release drops the made value but keeps the factory, so the next load runs it again and gets 2.
  Resources::Release("Narrations/en/intro");
  EXPECT_FALSE(Resources::IsLoaded("Narrations/en/intro"));
  EXPECT_EQ(*Resources::Load<int>("Narrations/en/intro"), 2);
}
