#include <optional>

#include "app/ManagerScenes.h"
#include "app/OverlayScene.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Input.h"

namespace {
// An overlay whose exit takes one second, like the developer bench's first overlay.
class SlowOverlay : public OverlayScene {
  COMPONENT(SlowOverlay)
 public:
  Routine OutAnimation() override {
    co_await Wait(1.0f);
    co_await NextFrame();
  }
};

class ScenesTest : public EngineTest {
 protected:
  void SetUp() override {
    ManagerScenes::Initialize();
    SceneManager::Register("Lobby", [] { GameObject::Create("lobby"); });
    SceneManager::Register("FinishScreen", [] { GameObject::Create("finish"); });
    SceneManager::Register("TestOverlay", [] {
      GameObject::Create("overlay1")->AddComponent<SlowOverlay>()->sceneName = "TestOverlay";
    });
    SceneManager::Register("TestOverlay2", [] {
      GameObject::Create("overlay2")->AddComponent<OverlayScene>()->sceneName = "TestOverlay2";
    });
    // A dialog as scenes build them: a root with a tint and a panel, the overlay behaviour on a child.
    SceneManager::Register("Dialog", [] {
      GameObject* root = GameObject::Create("dialogRoot");
      GameObject::Create("tint", root->transform());
      GameObject* panel = GameObject::Create("panel", root->transform());
      GameObject::Create("button", panel->transform());
      GameObject::Create("controller", root->transform())->AddComponent<OverlayScene>()->sceneName = "Dialog";
    });
  }
};
}  // namespace

TEST_F(ScenesTest, AdditiveLoadsDoNotChangeTheActiveScene) {
  EXPECT_FALSE(ManagerScenes::activeScene.has_value());
  ManagerScenes::LoadSceneAdditive("FinishScreen");
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "FinishScreen");  // the first report is taken
  ManagerScenes::LoadScene("Lobby");
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Lobby");
  ManagerScenes::LoadSceneAdditive("FinishScreen");
  Frames(1);
  EXPECT_EQ(ManagerScenes::activeScene, "Lobby");
  EXPECT_EQ(ManagerScenes::activeSceneObject.name, "Lobby");
}

TEST_F(ScenesTest, OverlayAlreadyOpenLoadsNothing) {
  ManagerScenes::LoadSceneOverlay("TestOverlay");
  Frames(2);
  ASSERT_EQ(ManagerScenes::overlays.size(), 1u);
  log.Clear();
  ManagerScenes::LoadSceneOverlay("TestOverlay");
  Frames(2);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Some overlay is already open"}));
  EXPECT_EQ(ManagerScenes::overlays.size(), 1u);
}

TEST_F(ScenesTest, SecondOverlayClosesTheFirstAfterItsExit) {
  ManagerScenes::LoadSceneOverlay("TestOverlay");
  Frames(2);
  log.Clear();
  ManagerScenes::LoadSceneOverlay("TestOverlay2");
  EXPECT_EQ(log.texts(LogLevel::Warning),
            (std::vector<std::string>{"Some overlay is already open", "Loading overlay"}));
  Frames(2);
  // Both are open while the first plays its one-second exit.
  EXPECT_EQ(ManagerScenes::overlays.size(), 2u);
  Frames(50, 0.02f);
  ASSERT_EQ(ManagerScenes::overlays.size(), 1u);
  EXPECT_EQ(ManagerScenes::overlays[0]->sceneName, "TestOverlay2");
  EXPECT_EQ(GameObject::Find("overlay1"), nullptr);
}

TEST_F(ScenesTest, ClosedOverlayLeavesListEmptyAndNextLoadOnlyLogsLoading) {
  ManagerScenes::LoadSceneOverlay("TestOverlay2");
  Frames(2);
  ManagerScenes::overlays[0]->CloseOverlay();
  Frames(3);
  EXPECT_TRUE(ManagerScenes::overlays.empty());
  log.Clear();
  ManagerScenes::LoadSceneOverlay("TestOverlay");
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Loading overlay"}));
}

TEST_F(ScenesTest, ClosingAnOverlayDestroysItsWholeRoot) {
  ManagerScenes::LoadSceneOverlay("Dialog");
  Frames(2);
  ASSERT_EQ(ManagerScenes::overlays.size(), 1u);
  Ref<GameObject> root(GameObject::Find("dialogRoot"));
  ASSERT_TRUE(root);
  ManagerScenes::overlays[0]->CloseOverlay();
  // The default exit waits one frame: the dialog is still whole until that frame.
  EXPECT_EQ(ManagerScenes::overlays.size(), 1u);
  EXPECT_NE(GameObject::Find("tint"), nullptr);
  Frames(1);
  EXPECT_TRUE(ManagerScenes::overlays.empty());
  EXPECT_FALSE(root);
  for (const char* name : {"dialogRoot", "tint", "panel", "button", "controller"})
    EXPECT_EQ(GameObject::Find(name), nullptr) << name;
}

TEST_F(ScenesTest, TwoRequestsInOneFrameOpenOnlyTheFirstOverlay) {
  ManagerScenes::LoadSceneOverlay("TestOverlay");
  log.Clear();
  ManagerScenes::LoadSceneOverlay("TestOverlay2");
  ManagerScenes::LoadSceneOverlay("TestOverlay");
  EXPECT_EQ(log.texts(LogLevel::Warning),
            (std::vector<std::string>{"Some overlay is already open", "Some overlay is already open"}));
  Frames(3);
  ASSERT_EQ(ManagerScenes::overlays.size(), 1u);
  EXPECT_EQ(ManagerScenes::overlays[0]->sceneName, "TestOverlay");
  EXPECT_EQ(GameObject::Find("overlay2"), nullptr);
  int loaded = 0;
  for (const Scene& scene : SceneManager::loadedScenes()) loaded += scene.name.rfind("TestOverlay", 0) == 0;
  EXPECT_EQ(loaded, 1);
  // Once it is open, a request for the other one goes the usual way: close, then load.
  log.Clear();
  ManagerScenes::LoadSceneOverlay("TestOverlay2");
  EXPECT_EQ(log.texts(LogLevel::Warning),
            (std::vector<std::string>{"Some overlay is already open", "Loading overlay"}));
  Frames(60, 0.02f);
  ASSERT_EQ(ManagerScenes::overlays.size(), 1u);
  EXPECT_EQ(ManagerScenes::overlays[0]->sceneName, "TestOverlay2");
}

TEST_F(ScenesTest, AnOverlayThatIsNotInTheBuildBlocksNoLaterOne) {
  ManagerScenes::LoadSceneOverlay("NoSuchOverlay");
  EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
  log.Clear();
  ManagerScenes::LoadSceneOverlay("TestOverlay2");
  EXPECT_EQ(log.texts(LogLevel::Warning), (std::vector<std::string>{"Loading overlay"}));
  Frames(2);
  EXPECT_EQ(ManagerScenes::overlays.size(), 1u);
}

TEST_F(ScenesTest, ExitAppAsksThePlatformToQuit) {
  ManagerScenes::ExitApp();
  EXPECT_TRUE(Application::quitRequested());
}

// Each engine has its own listener: a later engine, even one built where an earlier one stood,
// keeps the listeners others gave it when the scene manager starts listening to it.
TEST(ManagerScenesEngines, EachEngineGetsItsOwnListenerAndKeepsOthers) {
  std::optional<Engine> engine;
  engine.emplace();
  ManagerScenes::Initialize();
  engine.reset();
  engine.emplace();
  SceneManager::Register("Lobby", [] { GameObject::Create("lobby"); });
  int othersHeard = 0;
  SceneManager::AddSceneLoadedListener([&](Scene, LoadSceneMode) { ++othersHeard; });
  ManagerScenes::Initialize();
  ManagerScenes::Initialize();  // started again: still one listener of its own
  ManagerScenes::LoadScene("Lobby");
  engine->Step(0.02f);
  EXPECT_EQ(othersHeard, 1);
  EXPECT_EQ(ManagerScenes::activeScene, "Lobby");
}

// The back key belongs to an overlay from its registration to the end of its exit; an overlay whose
// object was destroyed without closing holds it no longer.
TEST_F(ScenesTest, AnOverlayIsOpenFromItsRegistrationToTheEndOfItsExit) {
  EXPECT_FALSE(ManagerScenes::AnyOverlayOpen());
  ManagerScenes::LoadSceneOverlay("TestOverlay2");
  EXPECT_FALSE(ManagerScenes::AnyOverlayOpen());  // still loading
  Frames(2);
  ASSERT_TRUE(ManagerScenes::AnyOverlayOpen());
  ManagerScenes::overlays[0]->CloseOverlay();
  EXPECT_TRUE(ManagerScenes::AnyOverlayOpen());
  Frames(1);
  EXPECT_FALSE(ManagerScenes::AnyOverlayOpen());

  ManagerScenes::LoadSceneOverlay("TestOverlay");
  Frames(2);
  ASSERT_TRUE(ManagerScenes::AnyOverlayOpen());
  Destroy(GameObject::Find("overlay1"));
  Frames(1);
  EXPECT_FALSE(ManagerScenes::AnyOverlayOpen());
}
