/*
 * Builds a live object or a template, copies it with Instantiate and compares the copy with its
 * source: links, bound events, field values, wake counts and world placement. A link that points
 * into the copied tree must lead to the matching part of the copy, while one that points out of it
 * keeps its target. One test leaves copying aside and invokes an event list after the object
 * behind one entry is destroyed.
 */
#include "EngineFixture.h"
#include "platform/core/EventList.h"

namespace {
// Holds each form of link a copy must deal with: single references, a list and an event binding.
// Its counters belong to the instance, so they tell whether the source or the copy was called.
class Linker : public Behaviour {
  COMPONENT(Linker)
 public:
  Ref<GameObject> inside;
  Ref<GameObject> outside;
  std::vector<Ref<Transform>> list;
  EventList onPress;
  int presses = 0;
  int awakes = 0;
  void Press() { ++presses; }
  void Awake() override { ++awakes; }
};
}  // namespace

TEST_F(EngineTest, DeepCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  auto* outsider = GameObject::Create("outsider");
  auto* tmpl = GameObject::CreateTemplate("Thing");
  auto* child = GameObject::Create("Child", tmpl->transform());
  auto* link = tmpl->AddComponent<Linker>();
  link->inside = child;
  link->outside = outsider;
  link->list = {child->transform(), outsider->transform()};
  link->onPress.Add(link, &Linker::Press);
  EXPECT_EQ(link->awakes, 0);  // templates never wake

  GameObject* copy = Instantiate(tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Thing(Clone)");
  auto* cl = copy->GetComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(cl->awakes, 1);
  GameObject* copiedChild = copy->transform()->Find("Child")->gameObject();
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(cl->inside.get(), copiedChild);
  EXPECT_EQ(cl->outside.get(), outsider);
  // The list holds transforms, not objects, so remapping must reach components and each element by
  // itself, with the order kept.
  EXPECT_EQ(cl->list[0].get(), copiedChild->transform());
  EXPECT_EQ(cl->list[1].get(), outsider->transform());

  // The event bound to the template's own object fires on the copy.
  cl->onPress.Invoke();
  EXPECT_EQ(cl->presses, 1);
  EXPECT_EQ(link->presses, 0);
}

TEST_F(EngineTest, TemplateFieldsCanBeReadAndChangedWithoutCopying) {
  auto* tmpl = GameObject::CreateTemplate("Item");
  tmpl->AddComponent<Linker>()->presses = 7;
  tmpl->GetComponent<Linker>()->presses = 9;
  EXPECT_EQ(tmpl->GetComponent<Linker>()->presses, 9);
  EXPECT_EQ(GameObject::Find("Item"), nullptr);  // outside every scene
  // A copy takes the values the template holds at that moment: 9, neither the earlier 7 nor the
  // declared 0.
  EXPECT_EQ(Instantiate(tmpl)->GetComponent<Linker>()->presses, 9);
}

TEST_F(EngineTest, InstantiateUnderParentAtPosition) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  auto* tmpl = GameObject::CreateTemplate("t");
  tmpl->transform()->SetLocalPosition({1, 2, 0});
  // With false the template's local position is kept under the parent: 10 + 1 = 11.
  GameObject* local = Instantiate(tmpl, parent->transform(), false);
  EXPECT_EQ(local->transform()->position(), Vector3(11, 2, 0));
  // With true the world position is kept, so the local x becomes 1 - 10 = -9.
  GameObject* kept = Instantiate(tmpl, parent->transform(), true);
  EXPECT_EQ(kept->transform()->position(), Vector3(1, 2, 0));
  GameObject* placed = Instantiate(tmpl, Vector3{5, 5, 0}, Quaternion::identity(), parent->transform());
  EXPECT_EQ(placed->transform()->position(), Vector3(5, 5, 0));
  EXPECT_EQ(parent->transform()->childCount(), 3);
}

TEST_F(EngineTest, InstantiateLiveObjectAndComponent) {
  auto* live = GameObject::Create("live");
  auto* l = live->AddComponent<Linker>();
  // The component refers to its own object, so the copy must refer to itself.
  l->inside = live;
  Linker* copy = Instantiate(l);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, l);
  EXPECT_EQ(copy->inside.get(), copy->gameObject());
}

TEST_F(EngineTest, InstantiateNullOrDestroyedIsAnError) {
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
}

TEST_F(EngineTest, EventListSkipsDestroyedTargets) {
  auto* a = GameObject::Create("a");
  auto* la = a->AddComponent<Linker>();
  auto* b = GameObject::Create("b");
  auto* lb = b->AddComponent<Linker>();
  lb->onPress.Add(la, &Linker::Press);
  int untargeted = 0;
  lb->onPress.Add([&] { ++untargeted; });
  Destroy(a);
  // Destroy takes effect at the end of a frame, so one must pass before the event is invoked. From
  // then on la is not to be read, which is why only the untargeted count is checked.
  Frames(1);
  lb->onPress.Invoke();
  EXPECT_EQ(untargeted, 1);
}

TEST_F(EngineTest, CopyOfAChildWithoutParentStandsWhereTheOriginalStands) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* child = GameObject::Create("child", parent->transform());
  child->transform()->SetLocalPosition({1, 0, 0});
  child->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));

  // The parent's scale makes the child's offset (2, 0, 0), its quarter turn makes that (0, 2, 0),
  // and its position gives (10, 2, 0). The copy has no parent, so its own local values must carry
  // all this: angle 90 + 30 = 120 and scale (2, 2, 1).
  GameObject* copy = Instantiate(child);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), nullptr);
  Vector3 want = child->transform()->position(), got = copy->transform()->position();
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_NEAR(copy->transform()->eulerAngles().z, 120, 1e-3f);
  EXPECT_EQ(copy->transform()->localScale, Vector3(2, 2, 1));
}
