#pragma once
// InventorySO: how many of each collectible bath item the child owns, for every game that shares the
// inventory. One inventory exists for the whole run, held by the application root (Main::Inventory).
// The laboratory selects the list of its own game (Check); every other operation works on that list.
// Counts live in memory only: each run starts from the quantities the content gives, and nothing of the
// inventory is saved.
//
// Items match by ID (Item::Equals); within one list every ID occurs once. A selected index outside
// the games, or an empty list, makes every operation a quiet no-op: nothing is returned or changed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/Item.h"
#include "inventory/ItemQuantityMap.h"
#include "platform/core/Ref.h"

class InventorySO {
 public:
  struct InventorySetting {
    struct InventorySpecific {
      // The item template.
      Ref<::Item> Item;
      // Units owned; 0 means not owned.
      int32_t Quantity = 0;
    };

    // Compared with the laboratory's game name.
    std::string GameName;
    // Editor data; no code reads it.
    std::vector<std::string> PathsToLoad;
    // The items of this game, in display order.
    std::vector<InventorySpecific> Inventory;
  };

  std::vector<InventorySetting> InventoryGames;
  // Index into InventoryGames of the current game's entry.
  int32_t _indexGame = 0;

  // Selects the last entry whose GameName equals `gameName` (the running laboratory's); with no match
  // the selection stays as it was.
  void Check(std::string_view gameName);

  // One unit more for the first entry matching the item; nothing for an unknown item.
  void AddItem(const Item* item);
  // One unit less for the first matching entry that has any; false when there is none.
  bool RemoveItem(const Item* item);
  // A uniformly random entry's item, owned or not; null when the list is empty.
  Item* GetRandomItem() const;
  // Entries of the current list, owned or not.
  int GetInventorySize() const;
  // The count of the first matching entry, or no value.
  std::optional<int> GetItemQuantity(const Item* item) const;
  // One unit more for every entry.
  void AllItemsUnlockedOnce();
  // The owned items (count above 0) in list order, of one kind or of every kind.
  std::vector<Item*> GetItemsList() const;
  std::vector<Item*> GetItemsList(Item::ItemType itemType) const;
  // The owned items with their counts, in list order.
  ItemQuantityMap GetItemsListWithQuantity(Item::ItemType itemType) const;
  ItemQuantityMap GetItemsListWithQuantity() const;

  // The current list, or null when the selection is outside the games.
  const std::vector<InventorySetting::InventorySpecific>* CurrentList() const;
  std::vector<InventorySetting::InventorySpecific>* CurrentList();

 private:
  ItemQuantityMap Owned(const Item::ItemType* itemType) const;
};
