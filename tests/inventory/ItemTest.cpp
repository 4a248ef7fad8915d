#include <gtest/gtest.h>

#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/TextMesh.h"

namespace {
class ItemTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;

  // An item object laid out as the templates are: a touch area, a price tag holding its label and a
  // quantity label. Made inactive so its fields are set before it wakes.
  Item* MakeItem(int price, bool withPriceLabel = true) {
    GameObject* go = GameObject::Create("Item");
    go->SetActive(false);
    go->AddComponent<BoxCollider2D>();
    Item* item = go->AddComponent<Item>();
    item->ID = 3;
    item->Price = price;
    if (withPriceLabel) {
      GameObject* tag = GameObject::Create("PriceTag", go->transform());
      item->PriceLabel = GameObject::Create("Price", tag->transform())->AddComponent<TextMesh>();
    }
    item->Quantity = GameObject::Create("Quantity", go->transform())->AddComponent<TextMesh>();
    go->SetActive(true);
    return item;
  }
};

TEST_F(ItemTest, TheFreeBuildHidesThePriceTagWhateverThePrice) {
  for (int price : {50, 0, 1}) {
    SCOPED_TRACE(price);
    Item* item = MakeItem(price);
    ASSERT_NE(item->PriceTag(), nullptr);
    EXPECT_FALSE(item->PriceTag()->activeSelf());
  }
  // Without a label there is no tag to hide and nothing fails.
  Item* bare = MakeItem(50, false);
  EXPECT_EQ(bare->PriceTag(), nullptr);
  bare->AsReward(true);
}

TEST_F(ItemTest, AsRewardShowsTheCountAndTheTouchAreaTogetherAndAlwaysHidesThePrice) {
  Item* item = MakeItem(50);
  auto* area = item->GetComponent<BoxCollider2D>();
  item->AsReward(false);
  EXPECT_FALSE(item->Quantity->gameObject()->activeSelf());
  EXPECT_FALSE(area->enabled());
  EXPECT_FALSE(item->PriceTag()->activeSelf());
  item->PriceTag()->SetActive(true);
  item->AsReward(true);
  EXPECT_TRUE(item->Quantity->gameObject()->activeSelf());
  EXPECT_TRUE(area->enabled());
  EXPECT_FALSE(item->PriceTag()->activeSelf());
}

TEST_F(ItemTest, APickGoesToTheInstalledBathOrIsReportedWithoutOne) {
  Item* item = MakeItem(50);
  item->SummonItem();
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);

  int summoned = 0, acted = 0;
  Item::Summoning.SummonItem = [&](Item& picked) {
    EXPECT_EQ(&picked, item);
    ++summoned;
  };
  Item::Summoning.ItemAction = [&](Item&) { ++acted; };
  item->SummonItem();
  item->ItemAction();
  Item::Summoning = {};
  EXPECT_EQ(summoned, 1);
  EXPECT_EQ(acted, 1);
  item->ItemAction();  // nothing installed: nothing happens
  EXPECT_EQ(acted, 1);
}
}  // namespace
