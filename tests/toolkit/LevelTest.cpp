/*
 * Checks the life of a Level from its first frame through its rounds to the end and a restart,
 * plus the feedback for a wrong answer. CountingLevel and the fake application root write into one
 * shared list, app.calls, so a single comparison fixes the order between the level's own hooks and
 * the signals sent to the root. SetUp installs the root before a level runs, and tests clear the
 * list after the first frame when they want later calls alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeApp.h"
#include "ToolkitFixture.h"
#include "toolkit/fades/Fade.h"
#include "toolkit/level/Level.h"

namespace {
// Leaves a trace in each hook it overrides. The calls pointer is dereferenced unchecked, so it
// must be set before the first frame reaches Start2.
class CountingLevel : public Level {
  COMPONENT(CountingLevel)
 public:
  std::vector<std::string>* calls = nullptr;
  int updates = 0;

 protected:
  void Start2() override { calls->push_back("Start2"); }
  void Update2() override { ++updates; }
  void Next2() override { calls->push_back("Next2 " + std::to_string(currentLevel)); }
  void End2() override { calls->push_back(std::string("End2 ") + (victory ? "won" : "lost")); }
  void Restart2() override { calls->push_back("Restart2"); }
};

class LevelTest : public ToolkitTest {
 protected:
  FakeApp app;
  void SetUp() override {
    ToolkitTest::SetUp();
    app.Install();
  }
  CountingLevel* MakeLevel(AudioClipPtr music, AudioClipPtr instruction, bool speak = true) {
    auto* go = GameObject::Create("Level");
    // The object stays inactive while its fields are filled, so the level wakes with its scene
    // data in place. Score, gap and round begin at 7, 3 and 2 so that the reset to 0 on the first
    // frame can be seen.
    go->SetActive(false);
    auto* level = go->AddComponent<CountingLevel>();
    level->calls = &app.calls;
    level->backgroundSound = std::move(music);
    level->instructionSound = std::move(instruction);
    level->playInstructionOnEnter = speak;
    level->score = 7;
    level->currentGap = 3;
    level->currentLevel = 2;
    go->SetActive(true);
    return level;
  }
  static AudioClipPtr Clip(const char* name) { return std::make_shared<AudioClip>(name, std::vector<float>(480, 0.0f)); }
};

TEST_F(LevelTest, FirstFrameRestartsTheMusicSpeaksAndStarts) {
  CountingLevel* level = MakeLevel(Clip("theme"), Clip("instructions"));
  EXPECT_TRUE(app.calls.empty());
  Frames(1);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"StopMusic", "PlayMusic theme", "PlayNarration instructions translated",
                                                 "Start2"}));
  EXPECT_EQ(level->score, 0);
  EXPECT_EQ(level->currentLevel, 0);
  EXPECT_EQ(level->currentGap, 0);
  // Start and the first update share one frame, so the count is already 1.
  EXPECT_EQ(level->updates, 1);
}

TEST_F(LevelTest, NoMusicAndNoInstructionWhenNotWanted) {
  MakeLevel(nullptr, Clip("instructions"), false);
  Frames(1);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"Start2"}));
}

TEST_F(LevelTest, RoundsAdvanceUntilTheSixthNextEndsWithAWin) {
  CountingLevel* level = MakeLevel(nullptr, nullptr, false);
  Frames(1);
  app.calls.clear();
  // Beginning at 4 skips the earlier rounds: the first Next moves to 5 and calls Next2, the second
  // finds 5 and ends the level with no Next2 of its own.
  level->currentLevel = 4;
  level->Next();
  EXPECT_EQ(level->currentLevel, 5);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"Next2 5"}));
  level->Next();
  EXPECT_EQ(app.calls, (std::vector<std::string>{"Next2 5", "End2 won", "OnEndLevel"}));
  EXPECT_TRUE(level->gameFinished);
  EXPECT_TRUE(level->victory);
  ASSERT_EQ(app.endedLevels.size(), 1u);
  EXPECT_EQ(app.endedLevels[0], level);
}

TEST_F(LevelTest, NoUpdatesAfterTheEndUntilARestart) {
  CountingLevel* level = MakeLevel(nullptr, nullptr, false);
  Frames(3);
  EXPECT_EQ(level->updates, 3);
  level->End(false);
  EXPECT_FALSE(level->victory);
  Frames(3);
  EXPECT_EQ(level->updates, 3);
  level->score = 4;
  level->Restart();
  EXPECT_FALSE(level->gameFinished);
  EXPECT_FALSE(level->victory);  // keeps its value
  EXPECT_EQ(level->score, 0);
  // 3 updates before the end, none in the 3 frames after it and 2 after the restart give 5.
  Frames(2);
  EXPECT_EQ(level->updates, 5);
  EXPECT_EQ(app.calls.back(), "Restart2");
}

class LevelAnswerTest : public LevelTest {
 protected:
  Image* image = nullptr;
  void SetUp() override {
    LevelTest::SetUp();
    auto* go = GameObject::Create("Fade");
    go->SetActive(false);
    auto* fade = go->AddComponent<Fade>();
    image = GameObject::Create("Flash")->AddComponent<Image>();
    fade->imageStandard = image;
    fade->imageAdditive = GameObject::Create("Additive")->AddComponent<Image>();
    go->SetActive(true);
  }
};

TEST_F(LevelAnswerTest, AGoodAnswerDoesNothing) {
  CountingLevel* level = MakeLevel(nullptr, nullptr, false);
  Frames(1);
  app.calls.clear();
  level->Answer(true);
  Frames(5);
  EXPECT_TRUE(app.calls.empty());
  EXPECT_FALSE(image->enabled());
}

TEST_F(LevelAnswerTest, AWrongAnswerPlaysTheClipAndFlashesRedThroughFade) {
  CountingLevel* level = MakeLevel(nullptr, nullptr, false);
  Frames(1);
  app.calls.clear();
  level->Answer(false);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"PlaySound wrong"}));
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->color, Color(1, 0, 0, 0));
  float highest = 0;
  int frames = 0;
  // The limit of 50 ends the loop even if the flash never switches the image off. With frames of
  // 0.02 s, 0.05 s is 2.5 frames and so takes 3, which gives 3 + 1 + 3 = 7.
  while (image->enabled() && frames < 50) {
    Frames(1);
    ++frames;
    highest = std::max(highest, image->color.a);
    EXPECT_EQ(image->color.r, 1);
  }
  EXPECT_FLOAT_EQ(highest, 1);
  EXPECT_EQ(frames, 7);  // rise 0.05 s, a hold of one frame, fall 0.05 s
  EXPECT_FALSE(image->enabled());
}

TEST_F(LevelTest, AWrongAnswerWithoutTheRootOrTheFadeIsReported) {
  CountingLevel* level = MakeLevel(nullptr, nullptr, false);
  Frames(1);
  level->Answer(false);  // the fake root is installed, but no Fade
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Level.Answer: no Fade object in the scene for the wrong-answer flash"));
  // The root is removed halfway, so the same call now meets a different missing piece.
  AppServices::Uninstall();
  level->Answer(false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Level.Answer: no application root is installed for the wrong-answer signal"));
  level->End(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Level end: no application root is installed to hand the level to"));
}
}  // namespace
