/*
 * Pins down when behaviours receive their hooks: on adding, on activation and enabling, within a
 * frame, and on destruction. Most tests let a Recorder write its hooks into a local journal, clear
 * the entries that belong to the setup, act or step the engine, and compare what remains. The step
 * length matters, since a frame shorter than the fixed step may run no FixedUpdate. The remaining
 * tests cover component and name lookups, and objects created while their parent is being
 * destroyed.
 */
#include "EngineFixture.h"

using Journal = std::vector<std::string>;

TEST_F(EngineTest, HooksRunInFrameOrder) {
  Journal j;
  auto* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  r->journal = &j;  // Awake/OnEnable ran inside AddComponent, before the journal was set
  engine.Step(0.02f);
  // One frame of 0.02 s holds exactly one fixed step, hence the single FixedUpdate, which comes
  // after Start and before Update.
  EXPECT_EQ(j, (Journal{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(EngineTest, AwakeAndEnableRunAtAddOnActiveObjectOnly) {
  Journal j;
  auto* inactive = GameObject::Create("inactive");
  inactive->SetActive(false);
  // The prototype belongs to no object and gets no hooks itself; it only carries the journal
  // pointer into the attached copy.
  Recorder proto;
  proto.journal = &j;
  // Copy-construct so the journal is set before Awake.
  auto* r = inactive->AddComponent<Recorder>(proto);
  EXPECT_TRUE(j.empty());
  inactive->SetActive(true);
  // Awake was held back while the object was inactive and runs at its first activation.
  EXPECT_EQ(j, (Journal{"r:Awake", "r:OnEnable"}));
  j.clear();
  inactive->SetActive(false);
  inactive->SetActive(true);
  // Awake runs once per component, so a second activation brings only OnEnable.
  EXPECT_EQ(j, (Journal{"r:OnDisable", "r:OnEnable"}));
  j.clear();
  r->SetEnabled(false);
  engine.Step(0.02f);
  EXPECT_EQ(j, (Journal{"r:OnDisable"}));  // no Start or Update while disabled
  j.clear();
  r->SetEnabled(true);
  engine.Step(0.02f);
  // No frame has run with the component enabled until now, so Start is still due and comes in this
  // one.
  EXPECT_EQ(j, (Journal{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(EngineTest, ParentDeactivationReachesChildren) {
  Journal j;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  Recorder proto;
  proto.journal = &j;
  child->AddComponent<Recorder>(proto);
  // Drops the Awake and OnEnable from the setup, leaving only what the parent's changes cause.
  j.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched; only the state combined with its parents has changed.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(j, (Journal{"r:OnDisable"}));
  // The child is already off through its parent, so this adds no second OnDisable. Its own flag
  // then keeps it off when the parent returns, and the journal stays at one entry.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(j.size(), 1u);
}

// A behaviour created during Update starts before its own first Update, on the next frame.
class Spawner : public Behaviour {
  COMPONENT(Spawner)
 public:
  Journal* journal = nullptr;
  bool spawned = false;
  void Update() override {
    // Without this flag each frame would spawn another recorder, and their hooks would mix in the
    // one journal.
    if (spawned) return;
    spawned = true;
    Recorder proto;
    proto.journal = journal;
    proto.label = "new";
    GameObject::Create("spawned")->AddComponent<Recorder>(proto);
  }
};

TEST_F(EngineTest, BehaviourCreatedDuringFrameStartsBeforeFirstUpdate) {
  Journal j;
  GameObject::Create("s")->AddComponent<Spawner>()->journal = &j;
  engine.Step(0.01f);  // shorter than a fixed step: no FixedUpdate
  // Awake and OnEnable at creation; LateUpdate is skipped until Start has run.
  EXPECT_EQ(j, (Journal{"new:Awake", "new:OnEnable"}));
  j.clear();
  engine.Step(0.01f);
  // The first frame left 0.01 s in the accumulator; with this frame's 0.01 s it makes one fixed
  // step of 0.02 s, so FixedUpdate appears here.
  EXPECT_EQ(j, (Journal{"new:Start", "new:FixedUpdate", "new:Update", "new:LateUpdate"}));
}

TEST_F(EngineTest, DestroyAtFrameEndThenRefReadsNull) {
  Journal j;
  auto* go = GameObject::Create("victim");
  Recorder proto;
  proto.journal = &j;
  auto* r = go->AddComponent<Recorder>(proto);
  Ref<GameObject> refGo(go);
  Ref<Recorder> refR(r);
  engine.Step(0.02f);
  j.clear();
  Destroy(go);
  EXPECT_TRUE(refGo);  // still there until the frame ends
  EXPECT_TRUE(go->IsBeingDestroyed());
  engine.Step(0.02f);
  EXPECT_FALSE(refGo);
  EXPECT_FALSE(refR);
  // The object was marked before this step, so the frame runs none of its update hooks and ends
  // with the two closing ones.
  EXPECT_EQ(j, (Journal{"r:OnDisable", "r:OnDestroy"}));  // no more updates once asked
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(EngineTest, DelayedDestroyWaitsGameTime) {
  auto* go = GameObject::Create("later");
  Ref<GameObject> ref(go);
  Destroy(go, 0.1f);
  // Four frames make 0.08 s, short of the delay of 0.1 s.
  Frames(4, 0.02f);
  EXPECT_TRUE(ref);
  // Two more frames reach 0.12 s, well past the delay, so rounding in the summed frame times can't
  // decide the result.
  Frames(2, 0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyComponentKeepsObject) {
  auto* go = GameObject::Create("keep");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // gone from lookups at once
  // The lookup hides the component at once, but the component itself goes only at the end of this
  // frame, when the reference turns null.
  engine.Step(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
}

TEST_F(EngineTest, ExceptionInHookIsLoggedAndFrameGoesOn) {
  struct Thrower : Behaviour {
    COMPONENT(Thrower)
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  Journal j;
  GameObject::Create("t")->AddComponent<Thrower>();
  Recorder proto;
  proto.journal = &j;
  GameObject::Create("r")->AddComponent<Recorder>(proto);
  j.clear();
  // Shorter than a fixed step, so the expected journal has no FixedUpdate. The recorder's Update
  // and LateUpdate show that the throw cost the other object nothing.
  engine.Step(0.01f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "exception in Update of Thrower: boom"));
  EXPECT_EQ(j, (Journal{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(EngineTest, MissingComponentIsNull) {
  auto* go = GameObject::Create("x");
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(go->GetComponentInParent<Recorder>(), nullptr);
  EXPECT_TRUE(go->GetComponents<Recorder>().empty());
}

TEST_F(EngineTest, ComponentsInChildrenHonourInactive) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", a->transform());
  b->AddComponent<Recorder>();
  // Only the middle object is switched off, yet b below it counts as inactive too: the plain
  // search misses its recorder, and passing true finds it.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
  // The search upwards starts at the object itself, so b's own transform is found before its
  // parent's.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

TEST_F(EngineTest, FindByNameSeesActiveObjectsOnly) {
  auto* tub = GameObject::Create("BathTub");
  EXPECT_EQ(GameObject::Find("BathTub"), tub);
  tub->SetActive(false);
  EXPECT_EQ(GameObject::Find("BathTub"), nullptr);
  EXPECT_EQ(GameObject::Find("Nothing"), nullptr);
}

namespace {
// Leaves a farewell note under its own object while it is destroyed.
class Mourner : public Behaviour {
  COMPONENT(Mourner)
 public:
  // Runs while the object is already being torn down, so the new child joins a tree whose
  // destruction has begun.
  void OnDestroy() override { GameObject::Create("farewell", transform()); }
};
}  // namespace

TEST_F(EngineTest, ChildrenMadeWhileTheirParentIsDestroyedGoWithIt) {
  auto* go = GameObject::Create("mourner");
  go->AddComponent<Mourner>();
  Destroy(go);
  // The second frame would bring to light a child that outlived its parent's destruction.
  Frames(2);
  EXPECT_EQ(GameObject::Find("mourner"), nullptr);
  EXPECT_EQ(GameObject::Find("farewell"), nullptr);
  EXPECT_TRUE(engine.AllObjects().empty());

  // The same in a single load that clears the old scene.
  SceneManager::Register("Next", [] { GameObject::Create("next"); });
  GameObject::Create("old")->AddComponent<Mourner>();
  SceneManager::LoadSceneAsync("Next");
  Frames(2);
  EXPECT_EQ(GameObject::Find("farewell"), nullptr);
  // The count covers every live object, so it would also reveal a leftover that a search by name
  // can't see, such as an inactive one.
  ASSERT_EQ(engine.AllObjects().size(), 1u);
  EXPECT_EQ(engine.AllObjects()[0]->name, "next");
}
