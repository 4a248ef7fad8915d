// The developer bench as it is built for the program: each test overlay's tint and panel live
// under the overlay's root, so closing one leaves nothing of it on screen.

#include <gtest/gtest.h>

#include "app/ManagerScenes.h"
#include "game/Scenes.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace {
class BenchScenesTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;

  void SetUp() override {
    RegisterScenes();
    SceneManager::LoadSceneAsync("TestBench");
    Frames(2);
  }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  void Press(KeyCode key) {
    Input::FeedKeyDown(key);
    Frames(1);
    Input::FeedKeyUp(key);
  }
};

TEST_F(BenchScenesTest, KeyCTakesTheWholeOverlayAway) {
  for (KeyCode open : {KeyCode::O, KeyCode::P, KeyCode::O}) {
    Press(open);
    Frames(2);
    ASSERT_EQ(ManagerScenes::overlays.size(), 1u);
    ASSERT_NE(GameObject::Find("Tint"), nullptr);
    ASSERT_NE(GameObject::Find("Panel"), nullptr);
    Press(KeyCode::C);
    Frames(60);  // the first overlay's exit takes a second
    EXPECT_TRUE(ManagerScenes::overlays.empty());
    for (const char* name : {"TestOverlay", "TestOverlay2", "Tint", "Panel"})
      EXPECT_EQ(GameObject::Find(name), nullptr) << name << " is left after closing";
  }
  EXPECT_NE(GameObject::Find("BenchCanvas"), nullptr);  // the bench itself stays
}
}  // namespace
