/*
 * Exercises the inventory's bookkeeping: several named games each hold a list of items with
 * counts, and _indexGame selects the list that queries and changes act on. Items are matched by ID
 * alone, so two separate objects with one ID stand for the same entry. The tests build templates,
 * lay them out with AddGame and read the counts back through Count. Much of the attention goes to
 * the edges: unknown items, null, empty lists, repeated IDs and a selection that points nowhere.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "inventory/InventorySO.h"
#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {
using Type = Item::ItemType;

// A test that never calls Check works on the first game it added, because the selection starts at
// index 0.
class InventoryTest : public ::testing::Test {
 protected:
  Engine engine;
  LogCapture log;
  InventorySO inventory;

  // Calling this twice with one id is allowed and gives two distinct objects that share an ID,
  // which the equality and repeated-ID tests rely on.
  Item* Template(int id, Type type = Type::WASHING_BATHSALT) {
    GameObject* go = GameObject::CreateTemplate("Item" + std::to_string(id));
    Item* item = go->AddComponent<Item>();
    item->ID = id;
    item->Type = type;
    return item;
  }
  // A game whose list holds these (item, quantity) pairs.
  void AddGame(const std::string& name, std::vector<std::pair<Item*, int>> entries) {
    InventorySO::InventorySetting game;
    game.GameName = name;
    // Entries go in as given, with no merging of equal IDs, and their order is the list order that
    // the tests expect back.
    for (auto& [item, q] : entries) game.Inventory.push_back({item, q});
    inventory.InventoryGames.push_back(std::move(game));
  }
  // -1 stands for an item that is not in the selected list, which keeps it apart from a listed
  // item with 0 units.
  int Count(const Item* item) const { return inventory.GetItemQuantity(item).value_or(-1); }
};

TEST_F(InventoryTest, ItemsAreEqualAndHashAlikeByIdAlone) {
  Item* a = Template(7, Type::WASHING_BATHSALT);
  Item* b = Template(7, Type::WASHING_SPONGE);
  b->Price = 0;
  Item* c = Template(8);
  EXPECT_TRUE(a->Equals(b));
  EXPECT_TRUE(*a == *b);
  EXPECT_TRUE(a->IsEquals(*b));
  // Equal items must also hash alike, or a hash container would hold both as different keys.
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  EXPECT_EQ(ItemIdHash{}(a), ItemIdHash{}(b));
  EXPECT_TRUE(ItemIdEqual{}(a, b));
  EXPECT_FALSE(a->Equals(c));
  EXPECT_FALSE(a->Equals(nullptr));
  EXPECT_FALSE(ItemIdEqual{}(a, nullptr));
}

TEST_F(InventoryTest, CheckSelectsTheLastGameOfThatNameAndKeepsTheIndexWithoutOne) {
  Item* a = Template(1);
  Item* b = Template(2);
  AddGame("Washing", {{a, 1}});
  AddGame("Other", {{a, 5}, {b, 5}});
  AddGame("Washing", {{a, 2}, {b, 3}});
  inventory.Check("Washing");
  // "Washing" sits at indexes 0 and 2 and the later one wins, so a counts 2 units here and not the
  // 1 of the first list.
  EXPECT_EQ(inventory._indexGame, 2);
  EXPECT_EQ(inventory.GetInventorySize(), 2);
  EXPECT_EQ(Count(a), 2);
  inventory.Check("Nowhere");
  EXPECT_EQ(inventory._indexGame, 2);
  inventory.Check("Other");
  EXPECT_EQ(inventory._indexGame, 1);
}

TEST_F(InventoryTest, AddAndRemoveCountUnitsOfTheFirstMatchAndNeverGoBelowZero) {
  Item* a = Template(1);
  Item* b = Template(2);
  Item* stranger = Template(99);
  Item* sameAsA = Template(1);
  AddGame("Washing", {{a, 0}, {b, 1}});

  // Removing at zero reports false and leaves the count at 0 instead of letting it reach -1.
  EXPECT_FALSE(inventory.RemoveItem(a));
  EXPECT_EQ(Count(a), 0);
  inventory.AddItem(sameAsA);  // another object with the same ID is the same item
  EXPECT_EQ(Count(a), 1);
  EXPECT_TRUE(inventory.RemoveItem(b));
  EXPECT_EQ(Count(b), 0);
  EXPECT_FALSE(inventory.RemoveItem(b));
  EXPECT_EQ(Count(b), 0);

  // An item outside the list is not appended by adding it, and null is ignored. Its quantity
  // therefore stays an empty optional, not 0.
  inventory.AddItem(stranger);
  inventory.AddItem(nullptr);
  EXPECT_FALSE(inventory.RemoveItem(stranger));
  EXPECT_FALSE(inventory.GetItemQuantity(stranger).has_value());
  EXPECT_EQ(Count(a), 1);
  EXPECT_EQ(Count(b), 0);
}

TEST_F(InventoryTest, ListsKeepListOrderAndFilterOwnedItemsByKind) {
  Item* salt = Template(1, Type::WASHING_BATHSALT);
  Item* sponge = Template(2, Type::WASHING_SPONGE);
  Item* salt2 = Template(3, Type::WASHING_BATHSALT);
  Item* shampoo = Template(4, Type::WASHING_SHAMPOO);
  Item* salt3 = Template(5, Type::WASHING_BATHSALT);
  // The IDs run 5, 2, 1, 4, 3, so a result sorted by ID would not pass for list order. The sponge
  // has 0 units and must be missing from the owned lists.
  AddGame("Washing", {{salt3, 2}, {sponge, 0}, {salt, 4}, {shampoo, 1}, {salt2, 1}});

  EXPECT_EQ(inventory.GetItemsList(), (std::vector<Item*>{salt3, salt, shampoo, salt2}));
  EXPECT_EQ(inventory.GetItemsList(Type::WASHING_BATHSALT), (std::vector<Item*>{salt3, salt, salt2}));
  EXPECT_TRUE(inventory.GetItemsList(Type::WASHING_SPONGE).empty());

  ItemQuantityMap salts = inventory.GetItemsListWithQuantity(Type::WASHING_BATHSALT);
  ASSERT_EQ(salts.size(), 3u);
  EXPECT_EQ(salts[0].first.get(), salt3);
  EXPECT_EQ(salts[0].second, 2);
  EXPECT_EQ(salts[1].first.get(), salt);
  EXPECT_EQ(salts[1].second, 4);
  EXPECT_EQ(salts[2].first.get(), salt2);
  EXPECT_EQ(salts.Find(salt).value_or(-1), 4);
  EXPECT_FALSE(salts.Contains(shampoo));

  ItemQuantityMap all = inventory.GetItemsListWithQuantity();
  std::vector<int> ids;
  for (auto& [item, count] : all) ids.push_back(item->ID);
  EXPECT_EQ(ids, (std::vector<int>{5, 1, 4, 3}));

  // Adds one unit to every entry, owned or not: the sponge goes from 0 to 1 and so joins the list,
  // and salt goes from 4 to 5.
  inventory.AllItemsUnlockedOnce();
  EXPECT_EQ(inventory.GetItemsList().size(), 5u);
  EXPECT_EQ(Count(sponge), 1);
  EXPECT_EQ(Count(salt), 5);
}

TEST_F(InventoryTest, RandomItemsCoverTheWholeListOwnedOrNot) {
  // A fixed seed makes the 200 draws below the same on every run.
  Random::InitState(11);
  std::vector<Item*> items;
  std::vector<std::pair<Item*, int>> entries;
  for (int i = 0; i < 4; ++i) {
    items.push_back(Template(10 + i));
    // Only the first item is owned, so seeing the other three shows that drawing ignores the
    // counts.
    entries.push_back({items.back(), i == 0 ? 3 : 0});
  }
  AddGame("Washing", entries);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    Item* drawn = inventory.GetRandomItem();
    ASSERT_NE(drawn, nullptr);
    seen.insert(drawn->ID);
  }
  EXPECT_EQ(seen, (std::set<int>{10, 11, 12, 13}));
}

TEST_F(InventoryTest, AnEmptyListOrASelectionOutsideTheGamesGivesNothingAndChangesNothing) {
  Item* a = Template(1);
  AddGame("Empty", {});
  EXPECT_EQ(inventory.GetRandomItem(), nullptr);
  EXPECT_EQ(inventory.GetInventorySize(), 0);

  AddGame("Washing", {{a, 2}});
  // With two games the valid indexes are 0 and 1, so these try one below, one just past the end
  // and one far beyond.
  for (int index : {-1, 2, 1000}) {
    SCOPED_TRACE(index);
    inventory._indexGame = index;
    EXPECT_EQ(inventory.GetRandomItem(), nullptr);
    EXPECT_EQ(inventory.GetInventorySize(), 0);
    EXPECT_FALSE(inventory.GetItemQuantity(a).has_value());
    EXPECT_FALSE(inventory.RemoveItem(a));
    inventory.AddItem(a);
    inventory.AllItemsUnlockedOnce();
    EXPECT_TRUE(inventory.GetItemsList().empty());
    EXPECT_TRUE(inventory.GetItemsListWithQuantity().empty());
  }
  // Selecting the real list again shows that the adds and unlocks made under the bad indexes did
  // not reach it: a still has 2.
  inventory._indexGame = 1;
  EXPECT_EQ(Count(a), 2);

  InventorySO none;
  EXPECT_EQ(none.GetRandomItem(), nullptr);
  EXPECT_EQ(none.GetInventorySize(), 0);
}

TEST_F(InventoryTest, ARepeatedIdKeepsItsFirstCountInTheMapsWithAWarning) {
  Item* a = Template(1);
  Item* twin = Template(1);
  AddGame("Washing", {{a, 2}, {twin, 5}});
  ItemQuantityMap map = inventory.GetItemsListWithQuantity();
  ASSERT_EQ(map.size(), 1u);
  // The first count stays: neither replaced by 5 nor summed to 7.
  EXPECT_EQ(map[0].second, 2);
  EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
}
}  // namespace
