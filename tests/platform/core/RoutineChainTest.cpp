// Nested routines (co_await SomeRoutine()) are part of the routine that awaits them: stopping,
// destroying or deactivating ends the whole chain, innermost first, and none of it resumes.
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
using Journal = std::vector<std::string>;

// Notes in the journal when the frame holding it goes away.
struct FrameGuard {
  Journal* journal;
  std::string name;
  ~FrameGuard() { journal->push_back(name + " freed"); }
};

class Chain : public Behaviour {
  COMPONENT(Chain)
 public:
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  // Reads the parent's local after every wait, as a routine handed a reference would.
  Routine Inner(const int& parentLocal) {
    FrameGuard guard{journal.get(), "inner"};
    while (true) {
      co_await Wait(0.1f);
      journal->push_back("inner reads " + std::to_string(parentLocal));
    }
  }
  Routine Middle(const int& parentLocal) {
    FrameGuard guard{journal.get(), "middle"};
    co_await Inner(parentLocal);
    journal->push_back("middle resumed");
  }
  Routine Outer() {
    FrameGuard guard{journal.get(), "outer"};
    int local = 7;
    co_await Middle(local);
    journal->push_back("outer resumed");
  }

  // A hand that slides in, waits, and slides out: the "out" must not play once it is stopped.
  Routine Hand() {
    journal->push_back("in");
    co_await HandHold();
    journal->push_back("out");
  }
  Routine HandHold() {
    co_await Wait(1.0f);
    journal->push_back("hold over");
  }

  // The innermost routine stops everything while it runs, then still reads its parent's local.
  Routine StopperInner(const int& parentLocal) {
    FrameGuard guard{journal.get(), "inner"};
    co_await NextFrame();
    StopAllRoutines();
    journal->push_back("inner reads " + std::to_string(parentLocal));
    co_await NextFrame();
    journal->push_back("inner resumed");
  }
  Routine StopperOuter() {
    FrameGuard guard{journal.get(), "outer"};
    int local = 3;
    co_await StopperInner(local);
    journal->push_back("outer resumed");
  }

  // Deactivates its own object, then awaits a nested routine that would tick every frame.
  Routine HideThenAwait() {
    gameObject()->SetActive(false);
    co_await Ticker();
    journal->push_back("after ticker");
  }
  Routine StopThenAwait() {
    StopAllRoutines();
    co_await Ticker();
    journal->push_back("after ticker");
  }
  Routine DestroyThenAwait() {
    Destroy(gameObject());
    co_await Ticker();
    journal->push_back("after ticker");
  }
  Routine Ticker() {
    while (true) {
      journal->push_back("tick");
      co_await NextFrame();
    }
  }
};
}  // namespace

TEST_F(EngineTest, StoppingARoutineEndsTheNestedRoutinesItAwaitsInnermostFirst) {
  auto* c = GameObject::Create("c")->AddComponent<Chain>();
  RoutineHandle h = c->StartRoutine(c->Outer());
  Frames(5, 0.02f);  // 0.1 s: the inner routine has read the local once
  EXPECT_EQ((*c->journal), (Journal{"inner reads 7"}));
  EXPECT_EQ(engine.routineCount(), 3u);
  h.Stop();
  EXPECT_TRUE(h.done());
  EXPECT_EQ((*c->journal), (Journal{"inner reads 7", "inner freed", "middle freed", "outer freed"}));
  Frames(50, 0.02f);
  EXPECT_EQ((*c->journal).size(), 4u) << "nothing of the chain resumes";
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(EngineTest, AStoppedHandRoutineNeverPlaysItsOut) {
  auto* c = GameObject::Create("hand")->AddComponent<Chain>();
  RoutineHandle h = c->StartRoutine(c->Hand());
  Frames(10, 0.02f);
  c->StopRoutine(h);
  Frames(100, 0.02f);  // 2 s: well past the hold
  EXPECT_EQ((*c->journal), (Journal{"in"}));
}

TEST_F(EngineTest, DestructionAndDeactivationEndTheWholeChain) {
  struct Row {
    const char* how;
    void (*end)(GameObject*);
  };
  const Row rows[] = {
      {"deactivate", [](GameObject* g) { g->SetActive(false); }},
      {"stop all", [](GameObject* g) { g->GetComponent<Chain>()->StopAllRoutines(); }},
      {"destroy", [](GameObject* g) { Destroy(g); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    auto* go = GameObject::Create(row.how);
    auto* c = go->AddComponent<Chain>();
    std::shared_ptr<Journal> journal = c->journal;
    c->StartRoutine(c->Outer());
    Frames(2, 0.02f);
    row.end(go);
    Frames(1, 0.02f);  // a destroyed object's routines end at the end of this frame
    EXPECT_EQ(*journal, (Journal{"inner freed", "middle freed", "outer freed"}));
    if (std::string(row.how) != "destroy") go->SetActive(true);
    Frames(20, 0.02f);
    EXPECT_EQ(journal->size(), 3u) << "nothing of the chain resumes";
    EXPECT_EQ(engine.routineCount(), 0u);
  }
}

TEST_F(EngineTest, AChainStoppedFromItsInnermostRoutineFreesItsFramesOnceThatOneSuspends) {
  auto* c = GameObject::Create("c")->AddComponent<Chain>();
  RoutineHandle h = c->StartRoutine(c->StopperOuter());
  Frames(1);
  // The inner routine still runs after the stop; the outer frame it reads outlives it.
  EXPECT_TRUE(h.done());
  EXPECT_EQ((*c->journal), (Journal{"inner reads 3", "inner freed", "outer freed"}));
  Frames(5);
  EXPECT_EQ((*c->journal).size(), 3u);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(EngineTest, ANestedRoutineOfAnInactiveOrDoomedObjectIsNotStarted) {
  struct Row {
    const char* how;
    Routine (Chain::*routine)();
    const char* after;  // what the awaiting routine does next
  };
  const Row rows[] = {
      {"deactivates itself", &Chain::HideThenAwait, nullptr},
      {"stops itself", &Chain::StopThenAwait, nullptr},
      {"destroys itself", &Chain::DestroyThenAwait, "after ticker"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    log.Clear();
    auto* go = GameObject::Create("panel");
    auto* c = go->AddComponent<Chain>();
    std::shared_ptr<Journal> journal = c->journal;
    c->StartRoutine((c->*row.routine)());
    Frames(10);
    EXPECT_EQ(*journal, row.after ? Journal{row.after} : Journal{}) << "the nested routine never ticks";
    EXPECT_EQ(engine.routineCount(), 0u);
    if (row.after) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, "routine not started: Chain on \"panel\" is inactive"));
    }
  }
}
