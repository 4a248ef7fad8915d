// The whole game on its real scenes, headless, played by the built-in player from a fresh data
// folder: the splash, the lobby, the laboratory with its lever, maze, balloon and reward (counted in
// the inventory), the bath and its shows; and a second start, which goes from the lobby to the bath.
// The scene changes come at the times the scenes give: the splash hands over 9 s after it starts
// (its panels), the lobby 10 s after it starts (its gag).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DriversFixture.h"
#include "app/Main.h"
#include "app/ManagerUser.h"
#include "app/UserRecord.h"
#include "bath/Controller.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/Screen.h"
#include "game/Scenes.h"
#include "game/autoplay/Autoplay.h"
#include "inventory/InventorySO.h"
#include "platform/files/Files.h"
#include "platform/nrbf/Reader.h"

namespace {

struct Load {
  std::string scene;
  double time;
};

class WholeGameTest : public DriversTest {
 protected:
  std::vector<Load> loads;

  void Start(Engine& e, uint64_t seed) {
    Platform::SetDataPaths(folder.string(), (folder / "cache").string());
    RegisterScenes();
    SceneManager::AddSceneLoadedListener([this, &e](Scene s, LoadSceneMode) {
      loads.push_back({s.name, e.clock().time});
    });
    e.GetSystem<Autoplay>().Begin(seed);
    SceneManager::LoadSceneAsync(FirstScene());
  }
  // Steps at 60 frames a second until `done` or `limit` seconds of game time.
  template <class F> bool PlayUntil(Engine& e, F done, double limit) {
    const double end = e.clock().time + limit;
    while (e.clock().time < end) {
      e.Step(1.0f / 60);
      if (done()) return true;
    }
    return false;
  }
  bool Loaded(const std::string& scene) const {
    for (const Load& l : loads)
      if (l.scene == scene) return true;
    return false;
  }
  double LoadTime(const std::string& scene, int nth = 0) const {
    for (const Load& l : loads)
      if (l.scene == scene && nth-- == 0) return l.time;
    return -1;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const Load& l : loads) names.push_back(l.scene);
    return names;
  }
  static bool SavedFirstTime(bool& firstTime) {
    Files::FileContent content = Files::ReadRegularFile(ManagerUser::SaveFile(), nrbf::kMaxStreamSize);
    User user;
    std::string why;
    if (content.outcome != Files::ReadOutcome::Read || !UserRecord::Deserialize(content.bytes, user, why)) return false;
    firstTime = user.FirstTime;
    return true;
  }
  static int Owned() {
    if (!Main::_instance || !Main::_instance->Inventory) return -1;
    int n = 0;
    if (const auto* list = Main::_instance->Inventory->CurrentList())
      for (const auto& entry : *list) n += entry.Quantity;
    return n;
  }
};

TEST_F(WholeGameTest, AFreshStartPlaysThroughTheLaboratoryToTheBathAndTheNextStartGoesStraightToTheBath) {
  {
    Engine first;
    Start(first, 7);
    first.Step(1.0f / 60);
    first.Step(1.0f / 60);
    bool firstTime = false;
    ASSERT_TRUE(SavedFirstTime(firstTime)) << "the save is made at the start";
    EXPECT_TRUE(firstTime);

    // The splash's panels, then the lobby.
    ASSERT_TRUE(PlayUntil(first, [&] { return Loaded("Lobby"); }, 15));
    ASSERT_EQ(Order(), (std::vector<std::string>{"Splash", "Transition", "Lobby"}));
    EXPECT_NEAR(LoadTime("Transition") - LoadTime("Splash"), 9.0, 3.0 / 60) << "the splash hands over";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: watch Splash"));

    // The lobby's gag, then the laboratory on a first run.
    ASSERT_TRUE(PlayUntil(first, [&] { return Loaded("Lab"); }, 15)) << ::testing::PrintToString(Order());
    EXPECT_NEAR(LoadTime("Transition", 1) - LoadTime("Lobby"), 10.0, 3.0 / 60) << "the lobby hands over";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: watch Lobby"));
    const int before = Owned();
    ASSERT_GE(before, 0);

    // The lever, the maze, the balloon, the reward and on to the bath.
    ASSERT_TRUE(PlayUntil(first, [&] { return Loaded("Washing"); }, 90));
    for (const char* step : {"autoplay: pull the lever", "autoplay: drag the balloon through maze level ",
                             "autoplay: blow the balloon (1)", "autoplay: watch the balloon burst into the reward"}) {
      bool said = false;
      for (const std::string& t : log.texts(LogLevel::Info)) said = said || t.rfind(step, 0) == 0;
      EXPECT_TRUE(said) << step;
    }
    EXPECT_GT(Owned(), before) << "the reward is counted in the inventory";
    EXPECT_EQ(Order(), (std::vector<std::string>{"Splash", "Transition", "Lobby", "Transition", "Lab", "Transition",
                                                 "Washing"}));

    // The bath: a category, a pick, its show.
    PlayUntil(
        first,
        [&] {
          for (const std::string& t : log.texts(LogLevel::Info))
            if (t.rfind("show started: ", 0) == 0) return true;
          return false;
        },
        30);
    bool picked = false, show = false;
    for (const std::string& t : log.texts(LogLevel::Info)) {
      picked = picked || t.rfind("autoplay: pick ", 0) == 0;
      show = show || t.rfind("show started: ", 0) == 0;
    }
    EXPECT_TRUE(picked);
    EXPECT_TRUE(show) << "a show starts after a pick";
    EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
  }

  // A second start on the same data folder: the lobby leads to the bath.
  loads.clear();
  Engine second;
  Start(second, 8);
  ASSERT_TRUE(PlayUntil(second, [&] { return Loaded("Washing"); }, 30));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Splash", "Transition", "Lobby", "Transition", "Washing"}));
  EXPECT_NEAR(LoadTime("Transition", 1) - LoadTime("Lobby"), 10.0, 3.0 / 60);
}

// The built-in player at a tall phone's and an ultra-wide window's shape: from the splash through
// the laboratory into the bath, where its first pick starts a show.
class WindowShapeGameTest : public WholeGameTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WindowShapeGameTest, PlaysFromTheSplashIntoTheBathAndStartsAShow) {
  Screen::SetSize(GetParam().first, GetParam().second);
  Start(engine, 11);
  ASSERT_TRUE(PlayUntil(engine, [&] { return Loaded("Washing"); }, 90)) << ::testing::PrintToString(Order());
  ASSERT_TRUE(PlayUntil(engine, [] {
    Washing::Controller* bath = Washing::Controller::controller.get();
    return bath && bath->SummonedItemAnimation;
  }, 30));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "autoplay: pull the lever"));
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeGameTest, ::testing::Values(std::pair{720, 1280}, std::pair{2560, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
