/*
 * Loads scenes through SceneManager and checks which objects exist before, during and after the
 * switch. A scene here is a registered function that creates its objects; LoadSceneAsync only
 * requests the load and returns an operation, and the frames stepped afterwards do the work. The
 * tests follow that operation's progress, the objects found by name and the log. Small behaviours
 * with static fields report what happened to objects the tests hold no pointer to.
 */
#include "EngineFixture.h"
#include "platform/core/SceneManager.h"

namespace {
struct Mark : Behaviour {
  COMPONENT(Mark)
 public:
  // Static, so the count carries over between tests in one process; a test that reads it must
  // reset it first.
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

// Only stores the builders: no object exists until a load runs one of them. Call it before loading
// "A", "B" or "Overlay".
void RegisterScenes() {
  SceneManager::Register("A", [] { GameObject::Create("a-root")->AddComponent<Mark>(); });
  SceneManager::Register("B", [] {
    auto* root = GameObject::Create("b-root");
    GameObject::Create("b-child", root->transform());
  });
  SceneManager::Register("Overlay", [] { GameObject::Create("overlay-root"); });
}
}  // namespace

TEST_F(EngineTest, SingleLoadKeepsOnlySurvivorsAdditiveKeepsEverything) {
  RegisterScenes();
  auto* survivor = GameObject::Create("survivor");
  DontDestroyOnLoad(survivor);
  GameObject::Create("doomed");
  // "survivor" was marked to outlive loads and "doomed" was not, so a single load separates the
  // two.
  SceneManager::LoadSceneAsync("A", LoadSceneMode::Single);
  Frames(2);
  EXPECT_NE(GameObject::Find("survivor"), nullptr);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  EXPECT_NE(GameObject::Find("a-root"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "A");

  SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
  Frames(2);
  EXPECT_NE(GameObject::Find("a-root"), nullptr);
  EXPECT_NE(GameObject::Find("overlay-root"), nullptr);
  // An additive load brings in its objects but leaves the active scene as it was.
  EXPECT_EQ(SceneManager::GetActiveScene().name, "A");

  SceneManager::LoadSceneAsync("B", LoadSceneMode::Single);
  Frames(2);
  EXPECT_EQ(GameObject::Find("a-root"), nullptr);
  EXPECT_EQ(GameObject::Find("overlay-root"), nullptr);
  EXPECT_NE(GameObject::Find("b-child"), nullptr);
  EXPECT_NE(GameObject::Find("survivor"), nullptr);
  EXPECT_EQ(log.texts(LogLevel::Info),
            (std::vector<std::string>{"scene loaded: A (single)", "scene loaded: Overlay (additive)",
                                      "scene loaded: B (single)"}));
}

TEST_F(EngineTest, LoadCompletesOnALaterFrameAndNotifies) {
  RegisterScenes();
  std::vector<std::string> loaded;
  SceneManager::AddSceneLoadedListener([&](Scene s, LoadSceneMode m) {
    loaded.push_back(s.name + (m == LoadSceneMode::Single ? "/single" : "/additive"));
  });
  Mark::awakes = 0;
  // No mode is passed, and the "A/single" seen by the listener shows that the default is a single
  // load.
  auto op = SceneManager::LoadSceneAsync("A");
  EXPECT_FLOAT_EQ(op->progress(), 0);
  EXPECT_EQ(GameObject::Find("a-root"), nullptr);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(Mark::awakes, 1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"A/single"}));
}

TEST_F(EngineTest, HeldActivationWaitsAtNinetyPercent) {
  RegisterScenes();
  GameObject::Create("old");
  auto op = SceneManager::LoadSceneAsync("B");
  // Must be set before the next frame, because a load that is not held completes on it. While
  // held, the old scene stays whole and the new one is not built.
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::Find("old"), nullptr);
  EXPECT_EQ(GameObject::Find("b-root"), nullptr);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_NE(GameObject::Find("b-root"), nullptr);
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndNothingLoads) {
  GameObject::Create("stays");
  auto op = SceneManager::LoadSceneAsync("Nowhere");
  Frames(3);
  // The caller still gets an operation for an unknown name, but it never completes, so code that
  // waits for isDone alone would wait forever.
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::Find("stays"), nullptr);
  // An ASSERT, since the next line indexes the first error.
  ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(LogLevel::Error)[0].find("Nowhere"), std::string::npos);
}

namespace {
struct Looker : Behaviour {
  COMPONENT(Looker)
 public:
  static inline bool sawLater = false;
  void Awake() override { sawLater = GameObject::Find("built-later") != nullptr; }
};
}  // namespace

TEST_F(EngineTest, SceneObjectsWakeAfterTheWholeSceneIsBuilt) {
  SceneManager::Register("S", [] {
    // The order matters: if Awake ran inside AddComponent, "built-later" would not exist yet and
    // sawLater would be false.
    GameObject::Create("first")->AddComponent<Looker>();
    GameObject::Create("built-later");
  });
  SceneManager::LoadSceneAsync("S");
  Frames(1);
  EXPECT_TRUE(Looker::sawLater);
}

TEST_F(EngineTest, QuitIsRequested) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
}

namespace {
// Leaves something behind when it goes, as effects often do.
struct LeavesDebris : Behaviour {
  COMPONENT(LeavesDebris)
 public:
  // Runs while the old scene is being taken down, so the new object appears in the middle of the
  // unload.
  void OnDestroy() override { GameObject::Create("debris"); }
};
}  // namespace

TEST_F(EngineTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
  RegisterScenes();
  GameObject::Create("doomed")->AddComponent<LeavesDebris>();
  SceneManager::LoadSceneAsync("A", LoadSceneMode::Single);
  Frames(2);
  EXPECT_EQ(GameObject::Find("debris"), nullptr);
  EXPECT_NE(GameObject::Find("a-root"), nullptr);
  // Everything left must still be reachable through a live scene, so destroying it is safe.
  for (GameObject* g : engine.AllObjects()) Destroy(g);
  // Destroy takes effect as a frame runs, so the list is checked for emptiness only after this
  // step.
  Frames(1);
  EXPECT_TRUE(engine.AllObjects().empty());
}
