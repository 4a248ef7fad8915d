#include "app/ManagerScenes.h"
#include "app/testbench/TestOverlay.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/Input.h"

namespace {
class BenchTest : public EngineTest {
 protected:
  void SetUp() override {
    ManagerScenes::Initialize();
    SceneManager::Register("TestOverlay",
                           [] { GameObject::Create("t1")->AddComponent<TestOverlay>()->sceneName = "TestOverlay"; });
    SceneManager::Register("TestOverlay2",
                           [] { GameObject::Create("t2")->AddComponent<TestOverlay2>()->sceneName = "TestOverlay2"; });
  }
  void Press(KeyCode k) {
    Input::FeedKeyDown(k);
    engine.Step(0.02f);
    Input::FeedKeyUp(k);
    engine.Step(0.02f);
  }
};
}  // namespace

TEST_F(BenchTest, KeyCClosesTheOverlayAfterItsOneSecondExit) {
  ManagerScenes::LoadSceneOverlay("TestOverlay");
  Frames(2);
  ASSERT_EQ(ManagerScenes::overlays.size(), 1u);
  Press(KeyCode::C);
  Frames(45, 0.02f);
  EXPECT_EQ(ManagerScenes::overlays.size(), 1u);  // still playing its exit
  Frames(10, 0.02f);
  EXPECT_TRUE(ManagerScenes::overlays.empty());
  EXPECT_EQ(GameObject::Find("t1"), nullptr);
}

TEST_F(BenchTest, SecondOverlayClosesWithDefaultAnimation) {
  ManagerScenes::LoadSceneOverlay("TestOverlay2");
  Frames(2);
  Press(KeyCode::C);
  Frames(1);
  EXPECT_TRUE(ManagerScenes::overlays.empty());
}
