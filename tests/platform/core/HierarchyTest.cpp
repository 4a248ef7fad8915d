// The tree links (parents, children, scene roots, each object's scene) agree after every way of
// moving objects about: creating, re-parenting, keeping across loads, copying, destroying, loading.
#include <algorithm>
#include <string>

#include "EngineFixture.h"
#include "platform/core/SceneManager.h"

namespace {
// Checks every link of every live object; names the object and the link that disagrees.
void ExpectLinksAgree(Engine& engine) {
  auto all = engine.AllObjects();
  auto live = [&](const GameObject* g) { return std::find(all.begin(), all.end(), g) != all.end(); };
  for (GameObject* go : all) {
    SCOPED_TRACE(go->name);
    Transform* t = go->transform();
    SceneData* scene = engine.SceneOf(go);
    ASSERT_NE(scene, nullptr) << "a live object belongs to a scene";
    long asRoot = std::count(scene->roots.begin(), scene->roots.end(), go);
    if (Transform* p = t->parent()) {
      EXPECT_TRUE(live(p->gameObject())) << "parent is live";
      EXPECT_EQ(std::count(p->children().begin(), p->children().end(), t), 1) << "listed once by its parent";
      EXPECT_EQ(engine.SceneOf(p->gameObject()), scene) << "in its parent's scene";
      EXPECT_EQ(asRoot, 0) << "a child is no root";
    } else {
      EXPECT_EQ(asRoot, 1) << "a root is listed once by its scene";
    }
    for (Transform* c : t->children()) {
      EXPECT_EQ(c->parent(), t) << "child " << c->gameObject()->name << " points back";
      EXPECT_TRUE(live(c->gameObject())) << "child " << c->gameObject()->name << " is live";
    }
  }
  for (GameObject* go : all) {
    SceneData* scene = engine.SceneOf(go);
    for (GameObject* r : scene->roots) {
      EXPECT_TRUE(live(r)) << "a root of " << scene->name << " is live";
      EXPECT_EQ(r->transform()->parent(), nullptr);
      EXPECT_EQ(engine.SceneOf(r), scene);
    }
  }
}

// Parents a new object under the given transform while its own object is being destroyed.
class AdoptOnDestroy : public Behaviour {
  COMPONENT(AdoptOnDestroy)
 public:
  GameObject* orphan = nullptr;
  void OnDestroy() override {
    if (orphan) transform()->SetParent(nullptr);  // a destroyed object doesn't move
    if (orphan) orphan->transform()->SetParent(transform());
  }
};
}  // namespace

TEST_F(EngineTest, TreeLinksAgreeThroughMovesCopiesLoadsAndDestruction) {
  SceneManager::Register("Next", [] { GameObject::Create("next-root"); });
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* a1 = GameObject::Create("a1", a->transform());
  auto* a2 = GameObject::Create("a2", a->transform());
  GameObject::Create("a1x", a1->transform());
  ExpectLinksAgree(engine);

  // Root to child, child to root, child to another parent.
  b->transform()->SetParent(a2->transform());
  ExpectLinksAgree(engine);
  a1->transform()->SetParent(nullptr);
  ExpectLinksAgree(engine);
  a1->transform()->SetParent(b->transform(), false);
  ExpectLinksAgree(engine);
  EXPECT_EQ(a1->transform()->root(), a->transform());

  // Sibling order among children and among roots.
  auto* c = GameObject::Create("c");
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  GameObject::Create("a3", a->transform())->transform()->SetSiblingIndex(0);
  EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->name, "a3");
  ExpectLinksAgree(engine);

  // Copies under a parent and at the root; a kept root takes its subtree into the kept scene.
  Instantiate(a2, c->transform());
  Instantiate(a2);
  DontDestroyOnLoad(a1);  // keeps a1's root: a, with everything under it
  EXPECT_EQ(engine.SceneOf(a1), engine.SceneOf(a));
  EXPECT_NE(engine.SceneOf(a), engine.SceneOf(c));
  ExpectLinksAgree(engine);

  // Destruction of a child, of a root, and a child adopted while its new parent is destroyed.
  Ref<GameObject> gone1(a1), gone1x(a1->transform()->GetChild(0)->gameObject());
  Destroy(b);
  auto* adopter = GameObject::Create("adopter", c->transform())->AddComponent<AdoptOnDestroy>();
  adopter->orphan = GameObject::Create("orphan");
  Destroy(adopter->gameObject());
  Frames(1);
  EXPECT_EQ(gone1.get(), nullptr) << "a1 went with b";
  EXPECT_EQ(gone1x.get(), nullptr);
  ASSERT_NE(GameObject::Find("orphan"), nullptr);
  EXPECT_EQ(GameObject::Find("orphan")->transform()->parent(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetParent: \"orphan\" can't go under an object that is destroyed"));
  ExpectLinksAgree(engine);

  // A single load empties every scene but the kept one.
  SceneManager::LoadSceneAsync("Next", LoadSceneMode::Single);
  Frames(2);
  EXPECT_NE(GameObject::Find("a2"), nullptr);
  EXPECT_EQ(GameObject::Find("c"), nullptr);
  EXPECT_NE(GameObject::Find("next-root"), nullptr);
  ExpectLinksAgree(engine);
}

TEST_F(EngineTest, TemplatesStayOutOfEveryScene) {
  auto* tpl = GameObject::CreateTemplate("tpl");
  auto* part = GameObject::Create("part", tpl->transform());
  EXPECT_EQ(part->transform()->parent(), tpl->transform());
  EXPECT_EQ(engine.SceneOf(tpl), nullptr);
  EXPECT_EQ(engine.SceneOf(part), nullptr);
  auto* copy = Instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->childCount(), 1);
  ExpectLinksAgree(engine);
}
