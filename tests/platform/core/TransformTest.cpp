/*
 * Checks how a transform's world values follow from its local values and its parents, through
 * re-parenting, angles, active state and change counts. The tests build small trees of game
 * objects, write through one setter and read the result back another way. A world value depends on
 * the whole chain of parents, so a write to a parent shows in its children too.
 */
#include <functional>

#include "EngineFixture.h"

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(EngineTest, WorldPositionThroughRotatedScaledParent) {
  auto* p = GameObject::Create("p");
  p->transform()->SetLocalPosition({1, 1, 0});
  p->transform()->SetLocalEulerAngles({0, 0, 90});
  p->transform()->SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("c", p->transform());
  c->transform()->SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), the
  // quarter turn makes it (0, 2, 0), and the parent's (1, 1, 0) brings it to (1, 3, 0).
  ExpectNear(c->transform()->position(), {1, 3, 0});
  // A world write undoes those steps in reverse to find the local value: (-1, -1) from the parent,
  // turned back to (-1, 1), halved to (-0.5, 0.5).
  c->transform()->SetPosition({0, 0, 0});
  ExpectNear(c->transform()->position(), {0, 0, 0});
  ExpectNear(c->transform()->InverseTransformPoint(c->transform()->TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(EngineTest, SetParentKeepsWorldPositionOrLocal) {
  auto* p = GameObject::Create("p");
  p->transform()->SetLocalPosition({5, 0, 0});
  auto* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({1, 1, 0});
  // With true the local position is recomputed to hold the world position: 1 - 5 = -4 in x. With
  // false, as for `b` below, the local values stay and the world x becomes 5 + 1 = 6.
  a->transform()->SetParent(p->transform(), true);
  ExpectNear(a->transform()->position(), {1, 1, 0});
  ExpectNear(a->transform()->localPosition, {-4, 1, 0});
  auto* b = GameObject::Create("b");
  b->transform()->SetLocalPosition({1, 1, 0});
  b->transform()->SetParent(p->transform(), false);
  ExpectNear(b->transform()->position(), {6, 1, 0});
  EXPECT_EQ(p->transform()->GetChild(1), b->transform());
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->transform()->GetChild(0), b->transform());
  // No cycles.
  p->transform()->SetParent(b->transform());
  // `b` is a child of `p` by now, so the call is refused and `p` stays a root.
  EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST_F(EngineTest, AngleAboutViewAxisIsReportedIn0To360) {
  auto* go = GameObject::Create("g");
  struct Case {
    float set, reported;
  };
  // Whole turns are added or taken off: -30 + 360 = 330 and 370 - 360 = 10.
  for (Case c : {Case{-30, 330}, Case{370, 10}, Case{180, 180}, Case{0, 0}, Case{359.5f, 359.5f}}) {
    go->transform()->SetEulerAngles({0, 0, c.set});
    EXPECT_NEAR(go->transform()->eulerAngles().z, c.reported, 1e-3f) << c.set;
  }
}

TEST_F(EngineTest, ReparentingMovesBetweenActiveStates) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* c = GameObject::Create("c");
  c->transform()->SetParent(off->transform());
  EXPECT_FALSE(c->activeInHierarchy());
  c->transform()->SetParent(nullptr);
  EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(EngineTest, AParentFlattenedInDepthKeepsTheTwoDimensionalInverse) {
  auto* parent = GameObject::Create("flat");
  parent->transform()->SetLocalPosition({1, 2, 5});
  parent->transform()->SetLocalEulerAngles({0, 0, 30});
  // A depth scale of 0 leaves the full matrix without an inverse, so x and y must be undone on
  // their own. Everything under this parent lands at depth 5, whatever its local z, so the checks
  // leave z out.
  parent->transform()->SetLocalScale({2, 3, 0});
  Transform* pt = parent->transform();
  // InverseTransformPoint.
  Vector3 local = pt->InverseTransformPoint(pt->TransformPoint({1.5f, -4, 0}));
  EXPECT_NEAR(local.x, 1.5f, 1e-4f);
  EXPECT_NEAR(local.y, -4, 1e-4f);
  // Setting a world position.
  auto* child = GameObject::Create("child", pt);
  child->transform()->SetPosition({4, 5, 0});
  EXPECT_NEAR(child->transform()->position().x, 4, 1e-4f);
  EXPECT_NEAR(child->transform()->position().y, 5, 1e-4f);
  // Re-parenting with the world position kept.
  auto* moved = GameObject::Create("moved");
  moved->transform()->SetLocalPosition({-3, 7, 0});
  moved->transform()->SetParent(pt, true);
  EXPECT_NEAR(moved->transform()->position().x, -3, 1e-4f);
  EXPECT_NEAR(moved->transform()->position().y, 7, 1e-4f);
}

// Every write of a local value, through any setter, and every change of parent counts once; the
// chain's count adds up the transform's and its parents' up to the one given.
TEST_F(EngineTest, EveryWriteAndEveryNewParentCountsAsAChange) {
  auto* p = GameObject::Create("p");
  auto* c = GameObject::Create("c", p->transform());
  auto* other = GameObject::Create("other");
  Transform* t = c->transform();
  struct Write {
    const char* what;
    std::function<void()> apply;
  };
  // The rows run in order on one transform: the last removes the parent that the row before it
  // set. The repeated position shows that a write counts even when the value stays the same.
  const Write writes[] = {
      {"local position", [&] { t->SetLocalPosition({1, 2, 3}); }},
      {"the same local position again", [&] { t->SetLocalPosition({1, 2, 3}); }},
      {"local rotation", [&] { t->SetLocalRotation(Quaternion::Euler(0, 0, 10)); }},
      {"local Euler angles", [&] { t->SetLocalEulerAngles({0, 0, 20}); }},
      {"local scale", [&] { t->SetLocalScale({2, 2, 1}); }},
      {"world position", [&] { t->SetPosition({0, 0, 0}); }},
      {"world rotation", [&] { t->SetRotation(Quaternion::identity()); }},
      {"a turn", [&] { t->Rotate({0, 0, 5}); }},
      {"a move", [&] { t->Translate({1, 0, 0}); }},
      {"a new parent, the local values kept", [&] { t->SetParent(other->transform(), false); }},
      {"no parent", [&] { t->SetParent(nullptr, false); }},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.what);
    const uint64_t before = t->changeCount();
    w.apply();
    EXPECT_GT(t->changeCount(), before);
  }
  // Reads count nothing.
  const uint64_t now = t->changeCount();
  (void)t->position();
  (void)t->localToWorldMatrix();
  (void)t->lossyScale();
  EXPECT_EQ(t->changeCount(), now);

  t->SetParent(p->transform(), false);
  auto* grandChild = GameObject::Create("g", t);
  Transform* g = grandChild->transform();
  EXPECT_EQ(g->chainChangeCount(), g->changeCount() + t->changeCount() + p->transform()->changeCount());
  // The sum stops before the transform given: up to `t` only `g` counts, up to `p` both `g` and
  // `t` do.
  EXPECT_EQ(g->chainChangeCount(t), g->changeCount());
  EXPECT_EQ(g->chainChangeCount(p->transform()), g->changeCount() + t->changeCount());
  const uint64_t chain = g->chainChangeCount();
  p->transform()->SetLocalPosition({0, 1, 0});
  // Nothing was written to `g` itself, so comparing chain counts also reveals a move of a parent.
  EXPECT_GT(g->chainChangeCount(), chain);
  EXPECT_EQ(g->chainChangeCount(t), g->changeCount());  // a move above `t` is not below it
}
