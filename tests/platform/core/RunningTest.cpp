// Running<T>: running state that a copy does not take. A clone starts from the declared value, while
// the original keeps what it holds and authored fields beside it copy as usual.

#include <vector>

#include "EngineFixture.h"
#include "platform/core/Routine.h"
#include "platform/core/Running.h"

namespace {
class Show : public Behaviour {
  COMPONENT(Show)
 public:
  int authored = 1;
  Running<int> counter;
  Running<bool> allowed = true;
  Running<float> direction = 1;
  Running<RoutineHandle> loop;
  Running<std::vector<int>> owned;
  Running<Ref<GameObject>> hand;

  Routine Forever() {
    while (true) co_await NextFrame();
  }
};
}  // namespace

TEST_F(EngineTest, ACopyStartsItsRunningStateFromTheDeclaredValues) {
  GameObject* go = GameObject::Create("Show");
  Show* show = go->AddComponent<Show>();
  GameObject* other = GameObject::Create("Hand");
  show->authored = 5;
  show->counter = 3;
  ++show->counter;
  show->counter += 2;
  show->allowed = false;
  show->direction = -1;
  show->loop = show->StartRoutine(show->Forever());
  show->owned.push_back(7);
  show->hand = other;
  ASSERT_TRUE(show->loop.running());

  Show* copy = Instantiate(go)->GetComponent<Show>();
  EXPECT_EQ(copy->authored, 5);
  EXPECT_EQ(copy->counter, 0);
  EXPECT_TRUE(copy->allowed);
  EXPECT_EQ(copy->direction, 1.0f);
  EXPECT_FALSE(copy->loop);
  EXPECT_TRUE(copy->owned.empty());
  EXPECT_FALSE(copy->hand);

  // The original keeps all of it.
  EXPECT_EQ(show->counter, 6);
  EXPECT_FALSE(show->allowed);
  EXPECT_EQ(show->direction, -1.0f);
  EXPECT_TRUE(show->loop.running());
  EXPECT_EQ(show->owned.size(), 1u);
  EXPECT_EQ(show->hand.get(), other);

  // A copy of a copy starts from the declared values too, not from where the copy stands.
  copy->allowed = false;
  copy->direction = 4;
  Show* again = Instantiate(copy->gameObject())->GetComponent<Show>();
  EXPECT_TRUE(again->allowed);
  EXPECT_EQ(again->direction, 1.0f);
}
