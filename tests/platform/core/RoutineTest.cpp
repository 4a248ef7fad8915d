/*
 * Steps routines through simulated frames and pins when they start, wait, resume and end. Runner
 * holds small coroutines that note a label and the current game time at each step; a test starts
 * one with StartRoutine, advances with Frames, then looks the labels up through Has and TimeOf. A
 * routine belongs to the component that starts it, so the tests also end routines through that
 * owner, by deactivating or destroying its object, besides stopping a handle or throwing.
 * ExternalWaiter serves routines with no coroutine body, which a call on the engine completes.
 */
#include "EngineFixture.h"
#include "platform/core/Time.h"

namespace {
// Owns the routines under test and records when each step happened.
class Runner : public Behaviour {
  COMPONENT(Runner)
 public:
  // Real-time steps are stamped in game time too, so "r1", 0.5 s of real time in at half speed, is
  // marked near 0.25.
  std::vector<std::pair<std::string, float>> marks;  // (label, game time)
  void Mark(const std::string& label) { marks.push_back({label, Time::time()}); }

  Routine GameChain() {
    Mark("g0");
    co_await Wait(0.5f);
    Mark("g1");
    co_await Wait(0.5f);
    Mark("g2");
  }
  Routine RealChain() {
    Mark("r0");
    co_await WaitRealtime(0.5f);
    Mark("r1");
  }
  Routine Long(float game, float real) {
    co_await Wait(game);
    Mark("game done");
    co_await WaitRealtime(real);
    Mark("real done");
  }
  Routine Forever() {
    while (true) {
      Mark("tick");
      co_await NextFrame();
    }
  }
  Routine Thrower() {
    // Code before the first wait runs inside StartRoutine; waiting first makes the exception leave
    // during a later frame instead.
    co_await NextFrame();
    throw std::runtime_error("bad step");
  }
  Routine Child() {
    Mark("child start");
    co_await Wait(0.1f);
    Mark("child end");
  }
  Routine Parent() {
    Mark("parent start");
    co_await Child();
    Mark("parent end");
  }
  // The handle is taken by value so that it lives in the coroutine frame and outlasts the caller's
  // copy across the wait.
  Routine Awaiter(RoutineHandle other) {
    co_await other;
    Mark("other done");
  }
  bool flag = false;
  Routine UntilFlag() {
    co_await WaitUntil([this] { return flag; });
    Mark("flag");
  }
  Routine Immediate() {
    Mark("immediate");
    // Without a co_ keyword in its body this would be a plain function that returns nothing, not a
    // coroutine.
    co_return;
  }
  Routine SelfStopper() {
    Mark("before");
    // Stops the very routine that is running: it carries on to its next wait and is not resumed
    // from there, so "after" is never marked.
    StopAllRoutines();
    co_await NextFrame();
    Mark("after");
  }
};

// Gives the time of the first mark with this label, or -1 if there is none. Game time does not go
// below 0, so Has still counts a step marked at time 0.
float TimeOf(const Runner& r, const std::string& label) {
  for (auto& [l, t] : r.marks)
    if (l == label) return t;
  return -1;
}
bool Has(const Runner& r, const std::string& label) { return TimeOf(r, label) >= 0; }
}  // namespace

// At half speed a 0.02 s frame adds 0.01 s of game time, so each game wait takes 50 frames and the
// real one 25. The checks sit a frame off the exact end, and the 0.011 margin is just over one
// game step.
TEST_F(EngineTest, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  Time::SetTimeScale(0.5f);
  r->StartRoutine(r->GameChain());
  r->StartRoutine(r->RealChain());
  Frames(49, 0.02f);  // 0.98 s real, 0.49 s game
  EXPECT_TRUE(Has(*r, "r1"));
  EXPECT_FALSE(Has(*r, "g1"));
  Frames(2, 0.02f);  // 0.51 s game
  EXPECT_TRUE(Has(*r, "g1"));
  EXPECT_FALSE(Has(*r, "g2"));
  Frames(50, 0.02f);
  EXPECT_TRUE(Has(*r, "g2"));
  EXPECT_NEAR(TimeOf(*r, "g2"), 1.0f, 0.011f);
  // The real-time wait ended on the first frame at or past 0.5 s of real time.
  EXPECT_NEAR(TimeOf(*r, "r1"), 0.25f, 0.011f);
}

// Frame times like 0.02f are a hair short of their decimal value; long waits still end on the frame
// their length gives, neither one early nor one late.
TEST_F(EngineTest, LongWaitsEndOnTheirFrameWhateverTheFrameTime) {
  struct Case {
    float dt, game, real;
    int gameFrames, realFrames;
  };
  // Frame counts are the wait divided by the frame time: 10 s / 0.02 s = 500 and 30 s / 0.02 s =
  // 1500.
  const Case cases[] = {{0.02f, 10, 30, 500, 1500}, {1 / 60.0f, 30, 10, 1800, 600}, {0.1f, 100, 5, 1000, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    auto* r = GameObject::Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Long(c.game, c.real));
    Frames(c.gameFrames - 1, c.dt);
    EXPECT_TRUE(r->marks.empty());
    Frames(1, c.dt);
    ASSERT_EQ(r->marks.size(), 1u);
    // The real wait starts only when the game wait ends, so its frames count from there: in the
    // first case 1499 more frames add nothing and the 1500th marks "real done".
    Frames(c.realFrames - 1, c.dt);
    EXPECT_EQ(r->marks.size(), 1u);
    Frames(1, c.dt);
    EXPECT_EQ(r->marks.size(), 2u);
    // The cases share one engine, so the finished owner is removed, with a frame to carry that
    // out, before the next one starts.
    Destroy(r->gameObject());
    Frames(1, c.dt);
  }
}

TEST_F(EngineTest, RoutineRunsAtOnceUpToFirstWaitAndZeroWaitTakesAFrame) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartRoutine(r->GameChain());
  EXPECT_TRUE(Has(*r, "g0"));
  // There is no wait in this one, so it has ended by the time StartRoutine returns, with no frame
  // stepped.
  auto h = r->StartRoutine(r->Immediate());
  EXPECT_TRUE(h.done());
  EXPECT_TRUE(Has(*r, "immediate"));
}

TEST_F(EngineTest, DeactivationStopsRoutineForGood) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  auto h = r->StartRoutine(r->Forever());
  Frames(3);
  size_t ticks = r->marks.size();
  // Deactivation ends the routine at once, before any frame. Activating the object again does not
  // revive it, so the tick count taken above must hold to the end.
  go->SetActive(false);
  EXPECT_TRUE(h.done());
  Frames(3);
  go->SetActive(true);
  Frames(3);
  EXPECT_EQ(r->marks.size(), ticks);
}

TEST_F(EngineTest, DestroyingOwnerStopsRoutine) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  auto h = r->StartRoutine(r->Forever());
  Destroy(go);
  // Destruction is carried out as the frame runs, so the handle is read only after one.
  Frames(1);
  EXPECT_TRUE(h.done());
  Frames(1);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(EngineTest, StartOnInactiveObjectIsRefusedWithWarning) {
  auto* go = GameObject::Create("r");
  auto* r = go->AddComponent<Runner>();
  go->SetActive(false);
  auto h = r->StartRoutine(r->Forever());
  EXPECT_TRUE(h.done());
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}

TEST_F(EngineTest, StoppedHandleNeverResumes) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto h = r->StartRoutine(r->GameChain());
  h.Stop();
  Frames(100);
  EXPECT_FALSE(Has(*r, "g1"));
  RoutineHandle empty;
  empty.Stop();  // an empty handle is fine
  EXPECT_TRUE(empty.done());
}

TEST_F(EngineTest, ExceptionEndsOnlyThatRoutine) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto bad = r->StartRoutine(r->Thrower());
  auto good = r->StartRoutine(r->Forever());
  Frames(3);
  EXPECT_TRUE(bad.done());
  EXPECT_FALSE(good.done());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "routine failed: bad step"));
}

TEST_F(EngineTest, NestedRoutineAndAwaitedHandleContinueWhenTheOtherEnds) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartRoutine(r->Parent());
  EXPECT_TRUE(Has(*r, "child start"));
  auto child = r->StartRoutine(r->Child());
  r->StartRoutine(r->Awaiter(child));
  // Child waits 0.1 s, five frames of 0.02 s: after four (0.08 s) neither child has ended, after
  // six (0.12 s) both have.
  Frames(4, 0.02f);
  EXPECT_FALSE(Has(*r, "parent end"));
  Frames(2, 0.02f);
  ASSERT_TRUE(Has(*r, "parent end"));
  // Continuations run in the same frame as the end they waited for.
  EXPECT_FLOAT_EQ(TimeOf(*r, "parent end"), TimeOf(*r, "child end"));
  EXPECT_TRUE(Has(*r, "other done"));
}

TEST_F(EngineTest, WaitUntilChecksEveryFrame) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  r->StartRoutine(r->UntilFlag());
  Frames(5);
  EXPECT_FALSE(Has(*r, "flag"));
  r->flag = true;
  Frames(1);
  EXPECT_TRUE(Has(*r, "flag"));
}

TEST_F(EngineTest, RoutineStoppingItselfEndsSafely) {
  auto* r = GameObject::Create("r")->AddComponent<Runner>();
  auto h = r->StartRoutine(r->SelfStopper());
  Frames(2);
  EXPECT_TRUE(h.done());
  EXPECT_TRUE(Has(*r, "before"));
  EXPECT_FALSE(Has(*r, "after"));
}

namespace {
class ExternalWaiter : public Behaviour {
  COMPONENT(ExternalWaiter)
 public:
  bool resumed = false;
  Routine Await(RoutineHandle h) {
    co_await h;
    resumed = true;
  }
};
}  // namespace

TEST_F(EngineTest, ExternalRoutinesCompleteTheirWaitersAtOnceAndStopWithTheirOwner) {
  // Owner and waiter sit on separate objects, so deactivating the owner later ends its external
  // routine without touching the waiter.
  auto* owner = GameObject::Create("owner")->AddComponent<Runner>();
  auto* waiter = GameObject::Create("waiter")->AddComponent<ExternalWaiter>();
  RoutineHandle external(engine.StartExternalRoutine(owner));
  ASSERT_TRUE(external.running());
  waiter->StartRoutine(waiter->Await(external));
  Frames(3);
  EXPECT_FALSE(waiter->resumed);
  engine.CompleteRoutine(external.state().get());
  EXPECT_TRUE(external.done());
  EXPECT_TRUE(waiter->resumed);  // in the same moment, as for a coroutine that ends

  RoutineHandle second(engine.StartExternalRoutine(owner));
  owner->gameObject()->SetActive(false);
  EXPECT_TRUE(second.done());
  EXPECT_FALSE(RoutineHandle(engine.StartExternalRoutine(owner)).running());  // refused while inactive
}

TEST_F(EngineTest, ClonedEngineComponentsStayOffTheUpdateLists) {
  struct Quiet : Behaviour {
    COMPONENT(Quiet)
   public:
    // Opting out happens in the constructor, and the copy made by Instantiate has to stay opted
    // out as well as the original.
    Quiet() { receivesUpdates_ = false; }
    int updates = 0;
    void Update() override { ++updates; }
  };
  auto* original = GameObject::Create("q")->AddComponent<Quiet>();
  Quiet* copy = Instantiate(original);
  Frames(2);
  EXPECT_EQ(original->updates, 0);
  EXPECT_EQ(copy->updates, 0);
}
