// What a scene's builder (and its objects as they wake) lists to be made waits in the soon lane:
// the background makers take it before content listed earlier for later, and content listed after
// the scene is built goes back to the later lane.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/base/MakeQueue.h"
#include "platform/core/EngineFixture.h"
#include "platform/core/SceneManager.h"

namespace {
AudioClipPtr Waiting() {
  return std::make_shared<AudioClip>([] { return AudioClip("w", std::vector<float>{0.5f}); });
}

// Lists a clip when it wakes.
class ListsWhenAwake : public Behaviour {
  COMPONENT(ListsWhenAwake)

 public:
  AudioClipPtr clip;
  void Awake() override { AudioClip::MakeLater(clip); }
};

class SceneContentTest : public EngineTest {
 protected:
  static MakeQueue::Job Next() { return MakeQueue::Next(std::chrono::milliseconds(0), stop); }
  static inline const std::atomic<bool> stop{false};
};

TEST_F(SceneContentTest, WhatASceneListsAsItIsBuiltAndWakesIsMadeFirst) {
  while (Next()) {
  }
  const AudioClipPtr before = Waiting(), built = Waiting(), woken = Waiting(), after = Waiting();
  AudioClip::MakeLater(before);
  SceneManager::Register("Listing", [&] {
    AudioClip::MakeLater(built);
    GameObject::Create("waker")->AddComponent<ListsWhenAwake>()->clip = woken;
  });
  SceneManager::LoadSceneAsync("Listing");
  Frames(3);
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Listing");
  AudioClip::MakeLater(after);
  EXPECT_EQ(Next().clip, built);
  EXPECT_EQ(Next().clip, woken);
  EXPECT_EQ(Next().clip, before);
  EXPECT_EQ(Next().clip, after);
  EXPECT_FALSE(Next());
}
}  // namespace
