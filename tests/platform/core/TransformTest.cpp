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
  ExpectNear(c->transform()->position(), {1, 3, 0});
  c->transform()->SetPosition({0, 0, 0});
  ExpectNear(c->transform()->position(), {0, 0, 0});
  ExpectNear(c->transform()->InverseTransformPoint(c->transform()->TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(EngineTest, SetParentKeepsWorldPositionOrLocal) {
  auto* p = GameObject::Create("p");
  p->transform()->SetLocalPosition({5, 0, 0});
  auto* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({1, 1, 0});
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
  EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST_F(EngineTest, AngleAboutViewAxisIsReportedIn0To360) {
  auto* go = GameObject::Create("g");
  struct Case {
    float set, reported;
  };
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
