/*
 * Checks the bath's items from their templates to their pictures, without loading a scene. The
 * templates are registered once as resources, an inventory is stocked from them, and clones of
 * them are what a finger picks. Their order is a contract: the tests reach templates and product
 * rows by index, so moving an item shifts what they look at. The picture tests skip the engine's
 * drawing and compare pixels straight from the item art, by outline between kinds and by mean
 * colour within a kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/items/BathingItems.h"
#include "content/items/ItemArt.h"
#include "content/items/ProductTable.h"
#include "content/scenes/CommonObjects.h"
#include "inventory/InventorySO.h"
#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Type = Item::ItemType;
using Hue = BathItemColor;

class BathingItemsTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
};

TEST_F(BathingItemsTest, TwentyFiveItemsInFolderOrderWithUniqueIdsAndTheirKinds) {
  std::vector<Item*> items = BathingItems::Templates();
  // The size checks must stop the test, because the loop below indexes items, registered and
  // expected side by side.
  ASSERT_EQ(items.size(), 25u);
  std::vector<std::string> expected;
  for (const char* c : {"Blue", "Red", "Green", "Yellow", "Rose", "Slime", "Ice", "Orange", "Glitter", "Rainbow", "Violet"})
    expected.push_back(std::string("BathSalt_") + c);
  for (const char* kind : {"Sponge_", "Shampoo_"})
    for (const char* c : {"Blue", "Green", "Orange", "Red", "Rose", "Violet", "Yellow"}) expected.push_back(std::string(kind) + c);

  std::set<int> ids;
  auto registered = Resources::LoadAll<Item>(BathingItems::kFolder);
  ASSERT_EQ(registered.size(), 25u);
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    EXPECT_EQ(items[i]->gameObject()->name, expected[i]);
    EXPECT_TRUE(items[i]->gameObject()->isTemplate());
    // The same pointer is wanted, not an equal item: the resource folder hands out the templates
    // themselves.
    EXPECT_EQ(registered[i].get(), items[i]);
    ids.insert(items[i]->ID);
    // The bands follow the order built above: 0 to 10 are the bath salts, 11 to 17 the sponges and
    // 18 to 24 the shampoos. Index 11 is Sponge_Blue and 18 is Shampoo_Blue.
    Type want = i < 11 ? Type::WASHING_BATHSALT : i < 18 ? Type::WASHING_SPONGE : Type::WASHING_SHAMPOO;
    EXPECT_EQ(items[i]->Type, want);
    EXPECT_TRUE(items[i]->SpriteRenderer);
    EXPECT_TRUE(items[i]->PriceLabel);
    EXPECT_TRUE(items[i]->Quantity);
  }
  // A set drops duplicates, so two items sharing an ID would leave fewer than 25.
  EXPECT_EQ(ids.size(), 25u);
  // Asking again gives the same templates and registers nothing twice.
  EXPECT_EQ(BathingItems::Templates(), items);
  EXPECT_EQ(Resources::LoadAll<Item>(BathingItems::kFolder).size(), 25u);
}

TEST_F(BathingItemsTest, EveryRunStartsOwningEveryItemSoEveryShowCanBePlayed) {
  auto inventory = BathingItems::MakeInventory();
  inventory->Check("Washing");
  EXPECT_EQ(inventory->GetInventorySize(), 25);
  EXPECT_EQ(inventory->GetItemsList().size(), 25u);
  EXPECT_EQ(inventory->GetItemsListWithQuantity(Type::WASHING_BATHSALT).size(), 11u);
  EXPECT_EQ(inventory->GetItemsListWithQuantity(Type::WASHING_SPONGE).size(), 7u);
  EXPECT_EQ(inventory->GetItemsListWithQuantity(Type::WASHING_SHAMPOO).size(), 7u);
  // An item the inventory does not know has no quantity; value_or(0) makes it fail like one that
  // has run out.
  for (Item* item : BathingItems::Templates()) EXPECT_GE(inventory->GetItemQuantity(item).value_or(0), 1);
  // Each inventory counts on its own: a run that spends does not change the next one's start.
  Item* first = BathingItems::Templates()[0];
  EXPECT_TRUE(inventory->RemoveItem(first));
  // Template 0 is compared with product row 0, which holds only while both keep the same order.
  EXPECT_EQ(BathingItems::MakeInventory()->GetItemQuantity(first), ProductTable::Rows()[0].startQuantity);
}

TEST_F(BathingItemsTest, AClonedItemHidesItsPriceAndItsButtonPicksIt) {
  // With no scene loaded, the test has to make the tween component and the main camera itself; the
  // world-to-screen conversion below needs the camera.
  GameObject::Create("Tweens")->AddComponent<CodeAnimation>();
  CommonObjects::MainCamera(Color::white());
  // Template 3 is BathSalt_Yellow, which is where the clone's expected name comes from.
  Item* clone = Instantiate(BathingItems::Templates()[3], Vector3{2, 1, 0}, Quaternion::identity());
  engine.Step(0.02f);
  EXPECT_FALSE(clone->PriceTag()->activeSelf());
  EXPECT_EQ(clone->gameObject()->name, "BathSalt_Yellow(Clone)");

  std::vector<Item*> picked;
  Item::Summoning.SummonItem = [&](Item& item) { picked.push_back(&item); };
  Vector2 screen = Camera::main()->WorldToScreenPoint({2, 1, 0}).xy();
  Input::FeedPointerDown(screen);
  engine.Step(0.02f);
  Input::FeedPointerUp(screen);
  engine.Step(0.02f);
  // Summoning is static and its callback refers to the local vector. It is cleared before the
  // ASSERT, which may return early and would otherwise leave the callback pointing at a dead
  // vector.
  Item::Summoning = {};
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], clone);

  // As a reward it takes no touch.
  clone->AsReward(false);
  Input::FeedPointerDown(screen);
  engine.Step(0.02f);
  Input::FeedPointerUp(screen);
  engine.Step(0.02f);
  EXPECT_EQ(picked.size(), 1u);
}

// The share of opaque pixels where two pictures disagree about being opaque.
float SilhouetteDifference(const Picture& a, const Picture& b) {
  int differ = 0;
  // Both pictures must have the same size, as b is read at a's indices. Alpha 129 and up counts as
  // opaque.
  for (size_t i = 0; i < a.pixels().size(); ++i) differ += (a.pixels()[i].a > 128) != (b.pixels()[i].a > 128);
  // The divisor is the whole picture, clear pixels included, so 0.1 means that a tenth of the full
  // area differs.
  return static_cast<float>(differ) / a.pixels().size();
}
// Averages only pixels with alpha above 200, which keeps soft edges from tinting the result. The
// picture needs at least one such pixel, because their number is the divisor.
Color MeanColour(const Picture& p) {
  double r = 0, g = 0, b = 0, n = 0;
  for (const Rgba8& px : p.pixels())
    if (px.a > 200) r += px.r, g += px.g, b += px.b, n += 1;
  return Color(static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255));
}
// Straight-line distance in RGB, alpha ignored, from 0 to about 1.73. The 0.08 asked below equals
// some 20 of 255 steps in a single channel.
float Distance(Color a, Color b) { return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)); }

TEST_F(BathingItemsTest, KindsDifferByShapeAndColoursDifferWithinAKind) {
  for (Hue hue : {Hue::BLUE, Hue::RED}) {
    EXPECT_GT(SilhouetteDifference(*ItemArt::BathSalt(hue), *ItemArt::Sponge(hue)), 0.1f);
    EXPECT_GT(SilhouetteDifference(*ItemArt::BathSalt(hue), *ItemArt::Shampoo(hue)), 0.1f);
    EXPECT_GT(SilhouetteDifference(*ItemArt::Sponge(hue), *ItemArt::Shampoo(hue)), 0.1f);
  }
  // The slime ball drips: its silhouette is not the plain ball's.
  EXPECT_GT(SilhouetteDifference(*ItemArt::BathSalt(Hue::SLIME), *ItemArt::BathSalt(Hue::GREEN)), 0.02f);
  // These are the hues that all three kinds share; the four further bath salts are left out.
  // Starting j after i compares each pair once, 21 pairs per kind.
  const std::vector<Hue> seven = {Hue::BLUE, Hue::GREEN, Hue::ORANGE, Hue::RED, Hue::ROSE, Hue::VIOLET, Hue::YELLOW};
  for (auto make : {&ItemArt::Sponge, &ItemArt::Shampoo, &ItemArt::BathSalt})
    for (size_t i = 0; i < seven.size(); ++i)
      for (size_t j = i + 1; j < seven.size(); ++j)
        EXPECT_GT(Distance(MeanColour(*make(seven[i])), MeanColour(*make(seven[j]))), 0.08f)
            << static_cast<int>(seven[i]) << " vs " << static_cast<int>(seven[j]);
}
}  // namespace
