// Destroy marks an object and everything under it at once, and the end of the frame destroys
// exactly what is marked then: a child moved out in between lives on, a child moved in goes too.
#include "EngineFixture.h"

namespace {
class Ticker : public Behaviour {
  COMPONENT(Ticker)
 public:
  int updates = 0;
  int routineSteps = 0;
  void Update() override { ++updates; }
  Routine Count() {
    while (true) {
      ++routineSteps;
      co_await NextFrame();
    }
  }
};
}  // namespace

TEST_F(EngineTest, AChildMovedOutFromUnderADoomedParentLivesOn) {
  struct Row {
    const char* how;
    void (*moveOut)(Transform* child, Transform* elsewhere);
  };
  const Row rows[] = {
      {"to the root", [](Transform* c, Transform*) { c->SetParent(nullptr); }},
      {"under another object", [](Transform* c, Transform* other) { c->SetParent(other); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    auto* parent = GameObject::Create("parent");
    auto* other = GameObject::Create("other");
    auto* child = GameObject::Create("child", parent->transform());
    auto* grandchild = GameObject::Create("grandchild", child->transform());
    auto* ticker = grandchild->AddComponent<Ticker>();
    Frames(1);
    Ref<GameObject> parentRef(parent);
    Destroy(parent);
    EXPECT_TRUE(grandchild->IsBeingDestroyed());
    EXPECT_TRUE(ticker->IsBeingDestroyed());
    row.moveOut(child->transform(), other->transform());
    EXPECT_FALSE(child->IsBeingDestroyed());
    EXPECT_FALSE(grandchild->IsBeingDestroyed());
    EXPECT_FALSE(ticker->IsBeingDestroyed());
    Frames(1);
    EXPECT_FALSE(parentRef);
    // Alive in every way: updated, routines accepted, and destroyed when asked.
    int before = ticker->updates;
    EXPECT_TRUE(ticker->StartRoutine(ticker->Count()).running());
    Frames(2);
    EXPECT_EQ(ticker->updates, before + 2);
    EXPECT_EQ(ticker->routineSteps, 3);
    Ref<GameObject> childRef(child);
    Destroy(child);
    Destroy(other);
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.AllObjects().size(), 0u);
  }
}

TEST_F(EngineTest, WhatIsMovedUnderADoomedObjectOrAskedForItselfGoesWithIt) {
  auto* parent = GameObject::Create("parent");
  auto* moved = GameObject::Create("moved");
  auto* asked = GameObject::Create("asked", parent->transform());
  Destroy(parent);
  Destroy(asked);  // asked for itself: moving it out does not save it
  moved->transform()->SetParent(parent->transform());
  auto* made = GameObject::Create("made", parent->transform());
  EXPECT_TRUE(moved->IsBeingDestroyed());
  EXPECT_TRUE(made->IsBeingDestroyed());
  asked->transform()->SetParent(nullptr);
  EXPECT_TRUE(asked->IsBeingDestroyed());
  Ref<GameObject> refs[] = {Ref<GameObject>(parent), Ref<GameObject>(moved), Ref<GameObject>(asked),
                            Ref<GameObject>(made)};
  Frames(1);
  for (auto& r : refs) EXPECT_FALSE(r);
  EXPECT_EQ(engine.AllObjects().size(), 0u);
}

TEST_F(EngineTest, ADelayedDestroyMarksNothingUntilItsTime) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  Destroy(parent, 0.1f);
  EXPECT_FALSE(child->IsBeingDestroyed());
  Ref<GameObject> childRef(child);
  Frames(4, 0.02f);  // 0.08 s
  EXPECT_TRUE(childRef);
  Frames(1, 0.02f);  // 0.1 s
  EXPECT_FALSE(childRef);
}
