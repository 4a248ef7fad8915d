// The overlays (the shop, the parental gate) draw above the wallet's layer, and a closed overlay is
// gone: its scene no longer counts as loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/ManagerScenes.h"
#include "app/ManagerUser.h"
#include "app/Transition.h"
#include "bath/Controller.h"
#include "content/characters/Characters.h"
#include "content/scenes/GameScenes.h"
#include "content/shop/ShopArt.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Frame.h"
#include "shell/ParentalControl.h"
#include "shell/Store.h"
#include "shell/Wallet.h"

namespace {

class OverlayLayersTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  std::filesystem::path dir;

  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("flumbits-layers-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    ManagerUser::UserInfo.reset();
    Transition::sceneToLoad = "Menu";
    Random::InitState(7);
    RegisterGameScenes();
    // A gate left open by an earlier test of this program would keep the shop from closing.
    ParentalControl::parentalControlOpened = false;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ManagerUser::UserInfo.reset();
  }
  bool Until(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      engine.Step(0.05f);
      if (done()) return true;
    }
    return false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.05f);
  }
  static bool Loaded(const std::string& name) {
    for (const Scene& s : SceneManager::loadedScenes())
      if (s.name == name) return true;
    return false;
  }
  // The place in this frame's drawing order of the first quad showing `picture`, or -1.
  static int DrawnAt(const Picture* picture) {
    DrawList list;
    BuildFrame(*Camera::main(), list, true);
    const auto& order = list.drawOrder();
    for (size_t i = 0; i < order.size(); ++i)
      if (!order[i].isText && list.quads()[order[i].index].quad.picture == picture) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(OverlayLayersTest, TheShopAndTheGateCoverTheWalletAndAClosedShopIsNoLongerLoaded) {
  SceneManager::LoadSceneAsync("Washing");
  ASSERT_TRUE(Until([] { return Washing::Controller::controller && Washing::Controller::controller->HandEnabled; }));
  Frames(2);
  const int logo = DrawnAt(Characters::GameLogoPicture().get());
  ASSERT_GE(logo, 0) << "the wallet's logo shows in the bath";

  ManagerScenes::LoadSceneAdditive("Shop");
  ASSERT_TRUE(Until([] { return static_cast<bool>(Store::instance); }));
  Frames(10);
  EXPECT_GT(DrawnAt(ShopArt::Panel().get()), DrawnAt(Characters::GameLogoPicture().get()));
  Store::instance->Close();
  ASSERT_TRUE(Until([] { return !Store::instance; }));
  Frames(2);
  EXPECT_FALSE(Loaded("Shop"));
  EXPECT_TRUE(Loaded("Washing"));
  // A back key now finds no shop to close, and the bath goes on.
  Input::FeedKeyDown(KeyCode::Escape);
  Frames(1);
  EXPECT_FALSE(Store::instance);

  ManagerScenes::LoadSceneAdditive("ParentalControl");
  ASSERT_TRUE(Until([] { return Loaded("ParentalControl") && GameObject::Find("Card"); }));
  Frames(4);
  EXPECT_GT(DrawnAt(ShopArt::GateCard().get()), DrawnAt(Characters::GameLogoPicture().get()));
}

}  // namespace
