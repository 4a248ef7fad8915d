// A new bath product made through the tables alone: a colour row, a product row and a show row, and
// nothing else. On the real "Washing" scene the new item is in its category's list, paired with its
// product in the catalogue, and picking it starts its own show in its own bath colour.

#include <gtest/gtest.h>

#include "bath/BathItemsDataSO.h"
#include "bath/BathManager.h"
#include "bath/BathFingerFixture.h"
#include "content/bath/BathArt.h"
#include "content/bath/BathColours.h"
#include "content/effects/ShowRegistry.h"
#include "content/items/BathingItems.h"
#include "content/items/ItemArt.h"
#include "content/items/ProductTable.h"
#include "content/kit/picture/Palette.h"
#include "effects/BathSaltAnimation.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// The new colour's show: its entry turns the bath to its colour, as a bath salt's show does.
class TealShow : public BathSaltAnimation {
  COMPONENT(TealShow)

 public:
  BathItemColor _bathType = BathItemColor::DEFAULT;

 protected:
  Routine AnimationIn() override {
    if (Washing::Controller* c = Washing::Controller::controller.get())
      if (c->BathManager) c->BathManager->ChangeEffect(_bathType);
    co_await BathSaltAnimation::AnimationIn();
  }
};

BathItemColor Teal() { return static_cast<BathItemColor>(static_cast<int>(BathItemColor::YELLOW) + 1); }

BathSaltAnimation* MakeTealShow() {
  GameObject* root = GameObject::CreateTemplate("BathSaltShow_Teal");
  TealShow show;
  show._bathType = Teal();
  return root->AddComponent<TealShow>(show);
}

class NewProductTest : public BathFingerTest {
 protected:
  void SetUp() override {
    BathFingerTest::SetUp();
    BathColours::Row teal{.colour = Teal(), .name = "Teal", .key = "teal", .item = Palette::Mint,
                          .waterTop = Palette::Lighter(Palette::Mint, 0.4f), .waterBottom = Palette::Mint,
                          .foam = Palette::Lighter(Palette::Mint, 0.3f),
                          .emitter = {.picture = BathArt::Bubble, .colours = Color::white()},
                          .product = Palette::Mint};
    BathColours::Add(teal);
    ProductTable::Add({Item::ItemType::WASHING_BATHSALT, Teal(), &ItemArt::BathSalt, 1});
    ShowRegistry::Add(Item::ItemType::WASHING_BATHSALT, {Teal(), &MakeTealShow});
  }
  void TearDown() override {
    ShowRegistry::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
    ProductTable::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
    BathColours::Remove(Teal());
    BathFingerTest::TearDown();
  }
};

TEST_F(NewProductTest, AProductAddedThroughTheTablesIsListedPairedAndStartsItsShow) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  // The new item follows the others in its folder and its product in the other folder: a pair.
  const std::vector<Item*> items = BathingItems::Templates();
  ASSERT_EQ(items.size(), ProductTable::Rows().size());
  Item* teal = items.back();
  EXPECT_EQ(teal->gameObject()->name, "BathSalt_Teal");
  EXPECT_EQ(teal->ID, static_cast<int>(items.size()));
  EXPECT_EQ(teal->SpriteRenderer->sprite, ItemArt::BathSalt(Teal()));
  BathItem* product = c->BathItemsData->LoadItemData(teal);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->gameObject()->name, "BathSalt_Teal_Ball");
  EXPECT_NE(dynamic_cast<TealShow*>(product->AnimatedObject.get()), nullptr);
  EXPECT_EQ(c->BathItemsData->BathItemsData.size(), items.size());
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Different items and data!"));
  // The bath has a record of the new colour.
  ASSERT_EQ(colours()->_bathEffect.size(), static_cast<size_t>(BathColours::Count()));
  EXPECT_EQ(colours()->_bathEffect.back()._name, "teal");

  // In the list of bath salts, last: swiped into view and picked.
  OpenCategory("BathSalts");
  Item* listed = nullptr;
  for (Item* item : Listed())
    if (item->gameObject()->name == "BathSalt_Teal(Clone)") listed = item;
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(Listed().back(), listed);
  for (int swipe = 0; swipe < 6 && listed->transform()->position().y < -2.4f; ++swipe) {
    const Vector2 from{listed->transform()->position().x, -1.5f};
    Down(from);
    Glide(from + Vector2{0, 2.5f}, 8);
    Up();
    Steps(30);
  }
  ASSERT_GE(listed->transform()->position().y, -2.4f);
  Tap(listed->gameObject());
  ASSERT_GT(FramesUntil([&] { return dynamic_cast<TealShow*>(c->SummonedItemAnimation.get()) != nullptr; }, 200), 0);
  EXPECT_EQ(c->SummonedItem->gameObject()->name, "BathSalt_Teal_Ball(Clone)");
  EXPECT_GT(FramesUntil([&] { return colours()->_current == Teal(); }, 100), 0);
  EXPECT_EQ(colours()->_waterFront->sprite, BathArt::WaterFront(Teal()));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "show started: TealShow"));
  EXPECT_EQ(inventory()->GetItemQuantity(teal).value_or(-1), 0);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(NewProductTest, TheTablesGoBackToTheirOwnRowsWhenTheNewOnesAreTakenAway) {
  const int colours = BathColours::Count();
  const size_t products = ProductTable::Rows().size();
  ShowRegistry::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
  ProductTable::Remove(Item::ItemType::WASHING_BATHSALT, Teal());
  BathColours::Remove(Teal());
  EXPECT_EQ(BathColours::Count(), colours - 1);
  EXPECT_EQ(ProductTable::Rows().size(), products - 1);
  EXPECT_EQ(ShowRegistry::MakerOf(Item::ItemType::WASHING_BATHSALT, Teal()), nullptr);
  // A table's own rows are never taken away.
  BathColours::Remove(BathItemColor::BLUE);
  ProductTable::Remove(Item::ItemType::WASHING_SPONGE, BathItemColor::BLUE);
  EXPECT_EQ(BathColours::Count(), colours - 1);
  EXPECT_EQ(ProductTable::Rows().size(), products - 1);
  EXPECT_EQ(BathColours::Of(BathItemColor::BLUE).name, "Blue");
}
}  // namespace
