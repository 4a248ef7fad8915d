#pragma once
// A fresh engine with the application root (sound manager, tween runner, Main with an inventory of
// plain item templates) and a fresh data folder, for the laboratory's parts on their own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Main.h"
#include "app/ManagerSound.h"
#include "app/ManagerUser.h"
#include "inventory/InventorySO.h"
#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextMesh.h"
#include "toolkit/tween/CodeAnimation.h"

class LabPartsTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  std::filesystem::path dir;
  std::shared_ptr<InventorySO> inventory = std::make_shared<InventorySO>();
  float dt = 0.05f;

  void SetUp() override {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("flumbits-labparts-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Platform::SetDataPaths(dir.string(), (dir / "cache").string());
    ManagerUser::UserInfo.reset();
    Random::InitState(77);
    GameObject* root = GameObject::Create("Main");
    root->SetActive(false);
    root->AddComponent<ManagerSound>();
    root->AddComponent<CodeAnimation>();
    root->AddComponent<Main>()->Inventory = inventory;
    root->SetActive(true);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    ManagerUser::UserInfo.reset();
  }

  // An item template with a count label and a touch area, as the real ones have.
  Item* Template(int id) {
    GameObject* go = GameObject::CreateTemplate("Item" + std::to_string(id));
    go->AddComponent<BoxCollider2D>();
    Item* item = go->AddComponent<Item>();
    item->ID = id;
    item->Quantity = GameObject::Create("Quantity", go->transform())->AddComponent<TextMesh>();
    return item;
  }
  // The "Washing" list with `count` items of IDs 1.., each with the quantity given (or 0).
  std::vector<Item*> FillInventory(int count, std::vector<int> quantities = {}) {
    InventorySO::InventorySetting game;
    game.GameName = "Washing";
    std::vector<Item*> items;
    for (int i = 0; i < count; ++i) {
      items.push_back(Template(i + 1));
      game.Inventory.push_back({items.back(), i < static_cast<int>(quantities.size()) ? quantities[i] : 0});
    }
    inventory->InventoryGames = {game};
    inventory->_indexGame = 0;
    return items;
  }
  std::vector<int> Counts() const {
    std::vector<int> out;
    for (const auto& entry : *inventory->CurrentList()) out.push_back(entry.Quantity);
    return out;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  int FramesUntil(const std::function<bool()>& done, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      engine.Step(dt);
      if (done()) return i;
    }
    return -1;
  }
};
