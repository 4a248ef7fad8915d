/*
 * Takes the game's root object from waking, through a second root and a held-off advert flag, to
 * the end of a level. Waking reads the device language and the save, so both are prepared before
 * MakeRoot is called. The results are read from the log, from the shared profile in memory and
 * from the save on disk; the last two are compared because a change in memory reaches the disk
 * only with a save.
 */
#include "ProfileFixture.h"
#include "app/Main.h"
#include "app/ManagerScenes.h"
#include "app/ManagerSound.h"
#include "app/UserRecord.h"
#include "toolkit/AppServices.h"
#include "toolkit/level/Level.h"

namespace {
// The first scene's root object: the sound manager wakes before the root on the same object.
GameObject* MakeRoot(const char* name = "Main") {
  auto* go = GameObject::Create(name);
  go->AddComponent<ManagerSound>();
  go->AddComponent<Main>();
  return go;
}

// Adds nothing to Level; it gives the tests an object whose victory flag they can set by hand.
class PlainLevel : public Level {
  COMPONENT(PlainLevel)
};

class MainTest : public ProfileTest {
 protected:
  // "Level" builds a second root, which is how the tests bring a duplicate into a running game.
  // "finish" is a marker object that shows whether the finish screen was loaded.
  void SetUp() override {
    ProfileTest::SetUp();
    SceneManager::Register("FinishScreen", [] { GameObject::Create("finish"); });
    SceneManager::Register("Level", [] { MakeRoot("Main (copy)"); });
  }
  // A waking root registers itself with AppServices, which outlives the test's objects; it is
  // uninstalled here so that the next test starts without a root.
  void TearDown() override {
    AppServices::Uninstall();
    ProfileTest::TearDown();
  }
};
}  // namespace

TEST_F(MainTest, WakingStartsTheFrameInOrder) {
  // No save is written in this test, so waking takes the first-time path and the language comes
  // from the device: "fr-CA" ends as "fr".
  Platform::SetDeviceLanguage("French", "fr-CA");
  MakeRoot();
  EXPECT_EQ(log.texts(LogLevel::Info),
            (std::vector<std::string>{"####### MAIN AWAKE #######", "Final language: fr", "First Time User plays",
                                      "LANGUAGE: fr"}));
  ASSERT_TRUE(Main::_instance);
  // Both names must lead to one profile object; with two copies, coins added through one would be
  // missing from a save made through the other.
  EXPECT_EQ(Main::_instance->UserInfo, ManagerUser::UserInfo);
  EXPECT_TRUE(Platform::keepScreenAwake());
  EXPECT_EQ(Main::_instance->wrongColorStart, Color(1, 0, 0, 0));
  EXPECT_TRUE(AppServices::HasRoot());
}

TEST_F(MainTest, SecondRootDestroysItselfAndTheFirstKeepsItsState) {
  User stored;
  // A value that differs from the default: if the second root reset the sound manager or loaded a
  // new profile, the mute checks or the pointer check below would show it.
  stored.Muted = true;
  WriteSave(UserRecord::Serialize(stored));
  MakeRoot();
  ASSERT_TRUE(ManagerSound::_instance);
  EXPECT_TRUE(ManagerSound::_instance->_musicMuted);
  Main* first = Main::_instance.get();
  auto profile = first->UserInfo;
  SceneManager::Register("Other", [] { GameObject::Create("other"); });
  ManagerScenes::LoadSceneOverlay("Other");  // the overlay list is the root's too
  SceneManager::LoadSceneAsync("Level");
  Frames(3);
  EXPECT_EQ(Main::_instance.get(), first);
  EXPECT_EQ(ManagerUser::UserInfo, profile);
  EXPECT_EQ(GameObject::Find("Main (copy)"), nullptr);
  EXPECT_NE(GameObject::Find("Main"), nullptr);
  EXPECT_TRUE(ManagerSound::_instance->_musicMuted);
  // The log has not been cleared since the first root woke, so a count of 1 means that the copy
  // went away before it logged its own line.
  EXPECT_EQ(log.Count("####### MAIN AWAKE #######"), 1);
}

TEST_F(MainTest, AdvertisingFlagIsHeldOffWhileAdvertsAreOff) {
  User stored;
  stored.Advertisement = true;
  WriteSave(UserRecord::Serialize(stored));
  MakeRoot();
  EXPECT_FALSE(ManagerUser::UserInfo->Advertisement);
  // Only in memory until the next save.
  User onDisk;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), onDisk, error));
  EXPECT_TRUE(onDisk.Advertisement);
}

TEST_F(MainTest, EndOfLevelSavesOnlyAfterAWin) {
  MakeRoot();
  auto* level = GameObject::Create("level")->AddComponent<PlainLevel>();
  // These 5 coins exist only in memory. After the loss the save still holds 0; after the win the
  // same profile is written and the save holds 5.
  ManagerUser::UserInfo->coins = 5;
  level->victory = false;
  // Three seconds of sound (144000 samples at 48000 per second), so the line cannot have run out
  // by itself when the test finds it stopped.
  auto line = std::make_shared<AudioClip>("line", std::vector<float>(48000 * 3, 0.1f), 48000, 1);
  ManagerSound::PlayNarration(line, false);
  ASSERT_TRUE(ManagerSound::_instance->_narrationSource->isPlaying());
  log.Clear();
  Main::_instance->OnEndLevel(level);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"OnEndLevel", "OnEndLevel 2"}));
  // The narration does not talk over the finish screen.
  EXPECT_FALSE(ManagerSound::_instance->_narrationSource->isPlaying());
  User onDisk;
  std::string error;
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), onDisk, error));
  EXPECT_EQ(onDisk.coins, 0);
  Frames(2);
  EXPECT_NE(GameObject::Find("finish"), nullptr);
  EXPECT_NE(GameObject::Find("level"), nullptr);  // the level stays beneath

  // The same level ends a second time, now won, so the victory flag is what makes the difference
  // to the save.
  level->victory = true;
  ManagerSound::PlayNarration(line, false);
  Main::_instance->OnEndLevel(level);
  ASSERT_TRUE(UserRecord::Deserialize(ReadSave(), onDisk, error));
  EXPECT_EQ(onDisk.coins, 5);
  EXPECT_FALSE(ManagerSound::_instance->_narrationSource->isPlaying());
}

TEST_F(MainTest, EndOfNoLevelOnlyLogs) {
  MakeRoot();
  ManagerSound::PlayNarration(std::make_shared<AudioClip>("line", std::vector<float>(48000, 0.1f), 48000, 1), false);
  log.Clear();
  // Without a level the call stops after its first log line: "OnEndLevel 2" is missing, the
  // narration plays on and no finish screen is requested.
  Main::_instance->OnEndLevel(nullptr);
  // The same two frames in which the finish screen appears in the test above, so its absence
  // afterwards means that it was not requested.
  Frames(2);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"OnEndLevel"}));
  EXPECT_TRUE(ManagerSound::_instance->_narrationSource->isPlaying());  // no level ended
  EXPECT_EQ(GameObject::Find("finish"), nullptr);
}
