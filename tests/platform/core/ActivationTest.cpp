// Hooks that change their own object while it is being activated, deactivated or destroyed: a
// panel that hides itself in Awake or OnEnable, a hook that adds components to its own object.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
using Journal = std::vector<std::string>;

// Records its hooks and runs an optional action in each.
class Hook : public Behaviour {
  COMPONENT(Hook)
 public:
  // Not owned; while it is null, Note records nothing.
  Journal* journal = nullptr;
  std::string label = "h";
  std::function<void(Hook&)> onAwake, onEnable, onDisable, onDestroy;

  void Note(const char* hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("OnEnable", onEnable); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Run("OnDisable", onDisable); }
  void OnDestroy() override { Run("OnDestroy", onDestroy); }

 private:
  // The hook is noted before its action runs, so hooks set off by the action come after it: hiding
  // in OnEnable gives OnEnable, then OnDisable.
  void Run(const char* hook, const std::function<void(Hook&)>& action) {
    Note(hook);
    if (action) action(*this);
  }
};

// Adds enough components to its own object that the component list must grow.
void AddSeveral(Hook& h) {
  for (int i = 0; i < 9; ++i) h.gameObject()->AddComponent<Recorder>();
}
}  // namespace

class ActivationTest : public EngineTest {
 protected:
  // Shared by all hooks of a test, so the order of entries holds across components and objects.
  Journal j;

  // Fills in a prototype and adds the component from it, so journal, label and action need not be
  // set afterwards, when the first hooks may already have run. `slot` picks which hook gets the
  // action; without a slot the action is ignored.
  Hook* AddHook(GameObject* go, const std::string& label, std::function<void(Hook&)> Hook::*slot = nullptr,
                std::function<void(Hook&)> action = {}) {
    Hook proto;
    proto.journal = &j;
    proto.label = label;
    if (slot) proto.*slot = std::move(action);
    return go->AddComponent<Hook>(proto);
  }
};

TEST_F(ActivationTest, APanelThatHidesItselfGetsNoFurtherHooksAndItsChildrenStayInactive) {
  struct Row {
    const char* when;
    std::function<void(Hook&)> Hook::*slot;
    Journal expected;
  };
  // Only the panel's own entries are expected, so any hook of "second" or "child" fails the row.
  // Hiding in Awake means OnEnable never comes, and so no OnDisable either; hiding in OnEnable
  // gives one matching OnDisable.
  const Row rows[] = {
      {"in Awake", &Hook::onAwake, {"panel:Awake"}},
      {"in OnEnable", &Hook::onEnable, {"panel:Awake", "panel:OnEnable", "panel:OnDisable"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.when);
    j.clear();
    auto* panel = GameObject::Create("panel");
    // Inactive while it is being built, so that the hooks wait until all components and the child
    // are in place.
    panel->SetActive(false);
    AddHook(panel, "panel", row.slot, [](Hook& h) { h.gameObject()->SetActive(false); });
    AddHook(panel, "second");
    auto* child = GameObject::Create("child", panel->transform());
    AddHook(child, "child");
    panel->SetActive(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(panel->activeInHierarchy());
    EXPECT_FALSE(child->activeInHierarchy());
    // Gives a late hook or an Update time to show up in the journal.
    Frames(3);
    EXPECT_EQ(j, row.expected);
    Destroy(panel);
    Frames(1);
  }
}

TEST_F(ActivationTest, AHookThatAddsComponentsDuringActivationDeactivationOrDestruction) {
  struct Row {
    const char* when;
    std::function<void(Hook&)> Hook::*slot;
    void (*act)(GameObject*);
    Journal after;  // what the component after the adder hears
  };
  const Row rows[] = {
      {"OnEnable on activation", &Hook::onEnable,
       [](GameObject* g) {
         g->SetActive(false);
         g->SetActive(true);
       },
       {"after:OnDisable", "after:OnEnable"}},
      {"OnDisable on deactivation", &Hook::onDisable, [](GameObject* g) { g->SetActive(false); }, {"after:OnDisable"}},
      {"OnDisable on destruction", &Hook::onDisable, [](GameObject* g) { Destroy(g); },
       {"after:OnDisable", "after:OnDestroy"}},
      {"OnDestroy on destruction", &Hook::onDestroy, [](GameObject* g) { Destroy(g); },
       {"after:OnDisable", "after:OnDestroy"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.when);
    j.clear();
    auto* go = GameObject::Create(row.when);
    auto* adder = AddHook(go, "adder");
    AddHook(go, "after");
    adder->*row.slot = AddSeveral;  // from now on, so the first activation stays plain
    // Tells after the frame whether the object still exists; the raw pointer cannot.
    Ref<GameObject> ref(go);
    // Drops what was noted while the object was being set up, leaving only the effects of the
    // row's action.
    j.clear();
    row.act(go);
    Frames(1);
    // Keeps the entries of the "after" component, the one that could be skipped or called twice if
    // the list grew while being walked. Updates are left out because they depend on the frame, not
    // on the action.
    Journal after;
    for (const std::string& e : j)
      if (e.rfind("after:", 0) == 0 && e != "after:Update") after.push_back(e);
    EXPECT_EQ(after, row.after);
    // Rows that destroy the object end here. In the others the adder's hook ran exactly once,
    // which makes nine Recorders.
    if (ref) {
      EXPECT_EQ(go->GetComponents<Recorder>().size(), 9u);
      Destroy(go);
      Frames(1);
    }
  }
}
