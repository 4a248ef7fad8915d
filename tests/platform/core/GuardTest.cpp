// Whatever game code throws (a std::exception or any other value) from the calls the engine
// makes into it is logged as an error, goes no further than Engine::Step, and leaves the engine
// as it was.
#include <functional>
#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "platform/core/EventList.h"
#include "platform/core/SceneManager.h"

namespace {
using Thrower = std::function<void()>;
// One kind of thrown value. The tests loop over the rows, so each guarded call is tried with every
// kind.
struct ThrowRow {
  const char* kind;
  Thrower raise;
  const char* suffix;  // what the log line ends with after the context
};
// Only a std::exception has a what() text to log, so the first row alone expects a message after
// the context.
const ThrowRow kThrows[] = {
    {"std::exception", [] { throw std::runtime_error("broken"); }, ": broken"},
    {"an int", [] { throw 42; }, ""},
    {"a string literal", [] { throw "text"; }, ""},
};

class Waiter : public Behaviour {
  COMPONENT(Waiter)
 public:
  Thrower raise;
  bool resumed = false;
  // The throw comes from inside the condition, not from the coroutine's own body, so the statement
  // after co_await must not be reached.
  Routine WaitOnBadCondition() {
    co_await WaitUntil([this] {
      raise();
      return true;
    });
    resumed = true;
  }
};

struct Awakes : Behaviour {
  COMPONENT(Awakes)
 public:
  // Static, so that it also counts objects the tests hold no pointer to, such as those made inside
  // a scene builder. A test must reset it before counting.
  static inline int count = 0;
  void Awake() override { ++count; }
};
}  // namespace

TEST_F(EngineTest, AConditionThatThrowsEndsOnlyItsRoutine) {
  for (const ThrowRow& row : kThrows) {
    SCOPED_TRACE(row.kind);
    // Without clearing, an error logged for an earlier row could satisfy this row's check.
    log.Clear();
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->raise = row.raise;
    RoutineHandle h = w->StartRoutine(w->WaitOnBadCondition());
    ASSERT_NO_THROW(Frames(2));
    EXPECT_TRUE(h.done());
    EXPECT_FALSE(w->resumed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("routine failed") + row.suffix));
    // The failed routine is removed from the engine, not left to be polled again.
    EXPECT_EQ(engine.routineCount(), 0u);
  }
}

TEST_F(EngineTest, ABuilderThatThrowsLeavesNoSceneBeingBuilt) {
  for (const ThrowRow& row : kThrows) {
    SCOPED_TRACE(row.kind);
    log.Clear();
    Awakes::count = 0;
    SceneManager::Register("Bad", [raise = row.raise] {
      // Made before the throw, so the scene is half built when its builder ends.
      GameObject::Create("half")->AddComponent<Awakes>();
      raise();
    });
    auto op = SceneManager::LoadSceneAsync("Bad", LoadSceneMode::Additive);
    ASSERT_NO_THROW(Frames(2));
    // The operation completes even though the builder failed, so code waiting for it isn't stuck.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("building scene Bad failed") + row.suffix));
    EXPECT_EQ(Awakes::count, 1) << "what was built before the throw wakes";
    // Objects made afterwards belong to no half-built scene: they wake at once.
    GameObject::Create("later")->AddComponent<Awakes>();
    // No frame runs between creation and this check, so the new object must have woken inside
    // AddComponent.
    EXPECT_EQ(Awakes::count, 2);
  }
}

TEST_F(EngineTest, AListenerOrEventActionThatThrowsIsLoggedAndTheOthersStillRun) {
  for (const ThrowRow& row : kThrows) {
    SCOPED_TRACE(row.kind);
    log.Clear();
    SceneManager::Register("S", [] {});
    int heard = 0;
    // The throwing listener is registered ahead of the counting one, and the event actions below
    // are added in the same order, so the throw comes while there is still something left to run.
    int bad = SceneManager::AddSceneLoadedListener([raise = row.raise](Scene, LoadSceneMode) { raise(); });
    int good = SceneManager::AddSceneLoadedListener([&heard](Scene, LoadSceneMode) { ++heard; });
    SceneManager::LoadSceneAsync("S", LoadSceneMode::Additive);
    ASSERT_NO_THROW(Frames(2));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("exception in scene-loaded listener") + row.suffix));
    // The good listener refers to a local of this round; left registered, it would write to a dead
    // variable during the next round's load.
    SceneManager::RemoveSceneLoadedListener(bad);
    SceneManager::RemoveSceneLoadedListener(good);

    EventList events;
    int ran = 0;
    events.Add(row.raise);
    events.Add([&ran] { ++ran; });
    ASSERT_NO_THROW(events.Invoke());
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("event action failed") + row.suffix));
  }
}

TEST_F(EngineTest, AHookThatThrowsAnyValueIsLoggedAndTheFrameGoesOn) {
  struct Bad : Behaviour {
    COMPONENT(Bad)
   public:
    Thrower raise;
    void Update() override { raise(); }
  };
  for (const ThrowRow& row : kThrows) {
    SCOPED_TRACE(row.kind);
    log.Clear();
    auto* b = GameObject::Create("b")->AddComponent<Bad>();
    b->raise = row.raise;
    ASSERT_NO_THROW(Frames(1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("exception in Update of Bad") + row.suffix));
    // Removed before the next row, or its Update would throw again and add this row's error to the
    // freshly cleared log.
    Destroy(b->gameObject());
    Frames(1);
  }
}
