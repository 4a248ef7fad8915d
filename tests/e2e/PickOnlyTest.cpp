// The built-in player told to pick one product (Autoplay::PickOnly, what the game benchmark plays
// each show with): on the real bath from a fresh data folder it opens only that product's category,
// finds the product in the list (swiping when it is out of sight) and picks it, and its show starts;
// the pick uses the product up, and the player picks nothing else while it looks for it again.

#include <string>
#include <vector>

#include "DriversFixture.h"
#include "game/Scenes.h"
#include "game/autoplay/Autoplay.h"

namespace {

struct Case {
  const char* product;
  const char* spoken;
  const char* category;
  const char* show;
};

class PickOnlyTest : public DriversTest, public ::testing::WithParamInterface<Case> {
 protected:
  std::vector<std::string> Said(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& t : log.texts(LogLevel::Info))
      if (t.rfind(prefix, 0) == 0) out.push_back(t.substr(prefix.size()));
    return out;
  }
};

TEST_P(PickOnlyTest, ThePlayerPicksOnlyThatProductAndItsShowPlays) {
  const Case& c = GetParam();
  RegisterScenes();
  Autoplay& player = engine.GetSystem<Autoplay>();
  player.Begin(3);
  player.PickOnly(c.product);
  SceneManager::LoadSceneAsync("Washing");
  // Long enough for the show's main beat and for the player to come back to the list.
  Play(30);

  const std::vector<std::string> picks = Said("autoplay: pick ");
  ASSERT_EQ(picks.size(), 1u) << ::testing::PrintToString(Said("autoplay: "));
  for (const std::string& p : picks) EXPECT_EQ(p, c.spoken);
  for (const std::string& opened : Said("autoplay: open category ")) EXPECT_EQ(opened, c.category);
  const std::vector<std::string> shows = Said("show started: ");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0], c.show);
  // It went on looking in that category (after the show's main beat), touching nothing else.
  EXPECT_GE(Said("autoplay: open category ").size(), 2u);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty()) << log.texts(LogLevel::Error).front();
}

// The first category's last item (out of sight until the list is swiped), and another category's.
INSTANTIATE_TEST_SUITE_P(Products, PickOnlyTest,
                         ::testing::Values(Case{"BathSalt_Violet", "bath salt violet", "BathSalts", "BathSaltAnimationViolet"},
                                           Case{"Shampoo_Red", "shampoo red", "Shampoos", "ShampooAnimationRed"}));

}  // namespace
