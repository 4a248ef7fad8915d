/*
 * Drives the test bench with simulated key presses and checks their effect on overlays and on the
 * sound manager. The fixture registers two overlay scenes, each building one object with its
 * overlay component; tests open them directly or through Tester, and engine frames must pass
 * before a load or an exit shows.
 */
#include "app/ManagerScenes.h"
#include "app/ManagerSound.h"
#include "app/testbench/Tester.h"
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
  // One press takes two frames, one with the key down and one after its release, so it already
  // advances the game by 0.04 s.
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
  // 45 frames of 0.02 s make 0.9 s, short of the one-second exit even with the release frame
  // added; the 10 after them bring it past 1.1 s.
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

TEST_F(BenchTest, TesterKeysReachTheOverlaysAndTheSoundManager) {
  auto* sound = GameObject::Create("Sound")->AddComponent<ManagerSound>();
  auto clip = [](const char* name) {
    return std::make_shared<AudioClip>(name, std::vector<float>(48000, 0.1f), 48000, 1);
  };
  Tester proto;
  proto.effect = clip("effect");
  proto.music1 = clip("music1");
  proto.music2 = clip("music2");
  proto.narration = clip("narration");
  GameObject::Create("Tester")->AddComponent<Tester>(proto);

  Press(KeyCode::Q);
  EXPECT_EQ(sound->_effectsSource->oneShotCount(), 1);
  Press(KeyCode::M);
  EXPECT_EQ(sound->_musicSource->clip, proto.music1);
  Press(KeyCode::N);
  EXPECT_EQ(sound->_musicSource->clip, proto.music2);  // crossfading in
  Press(KeyCode::S);
  EXPECT_EQ(sound->_musicSource->clip, nullptr);
  Press(KeyCode::Y);
  EXPECT_EQ(sound->_narrationSource->clip, proto.narration);
  log.Clear();
  Press(KeyCode::T);  // no translated line registered for it
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Narration not found!"));
  Press(KeyCode::O);
  Frames(2);
  EXPECT_EQ(ManagerScenes::overlays.size(), 1u);
  // The first overlay is still open, so the same key now yields a warning instead of a second one.
  Press(KeyCode::O);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Some overlay is already open"));
}
