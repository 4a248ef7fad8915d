/*
 * Keeps count of the items held in each game's inventory. Check chooses the current game by name,
 * and the other methods reach its list through CurrentList; with no valid choice they change
 * nothing and return an empty result. Counts live in the list's entries, and an entry stays listed
 * when its count falls to zero.
 */
#include "inventory/InventorySO.h"

#include "platform/base/Log.h"
#include "platform/base/Random.h"

using Specific = InventorySO::InventorySetting::InventorySpecific;

const std::vector<Specific>* InventorySO::CurrentList() const {
  if (_indexGame < 0 || static_cast<size_t>(_indexGame) >= InventoryGames.size()) return nullptr;
  return &InventoryGames[static_cast<size_t>(_indexGame)].Inventory;
}

// Shares the const lookup; the cast only gives back the write access that a non-const caller
// already has.
std::vector<Specific>* InventorySO::CurrentList() {
  return const_cast<std::vector<Specific>*>(static_cast<const InventorySO*>(this)->CurrentList());
}

// An unknown name leaves the earlier choice in place. The loop runs to the end, so the last of two
// equal names wins.
void InventorySO::Check(std::string_view gameName) {
  for (size_t i = 0; i < InventoryGames.size(); ++i)
    if (InventoryGames[i].GameName == gameName) _indexGame = static_cast<int32_t>(i);
}

// Raises the count of an item already listed; one that is not in the list is ignored, not
// appended.
void InventorySO::AddItem(const Item* item) {
  auto* list = CurrentList();
  if (!list || !item) return;
  for (Specific& entry : *list)
    if (item->Equals(entry.Item.get())) {
      ++entry.Quantity;
      return;
    }
}

bool InventorySO::RemoveItem(const Item* item) {
  auto* list = CurrentList();
  if (!list || !item) return false;
  for (Specific& entry : *list)
    if (item->Equals(entry.Item.get()) && entry.Quantity > 0) {
      --entry.Quantity;
      return true;
    }
  return false;
}

// Draws over entries, not copies: the quantity gives no weight, and an entry with none left can be
// chosen.
Item* InventorySO::GetRandomItem() const {
  const auto* list = CurrentList();
  if (!list || list->empty()) return nullptr;
  int index = Random::Range(0, static_cast<int>(list->size()));
  return (*list)[static_cast<size_t>(index)].Item.get();
}

int InventorySO::GetInventorySize() const {
  const auto* list = CurrentList();
  return list ? static_cast<int>(list->size()) : 0;
}

// No value means the item is not listed, while 0 means it is listed with none left.
std::optional<int> InventorySO::GetItemQuantity(const Item* item) const {
  const auto* list = CurrentList();
  if (!list || !item) return std::nullopt;
  for (const Specific& entry : *list)
    if (item->Equals(entry.Item.get())) return entry.Quantity;
  return std::nullopt;
}

void InventorySO::AllItemsUnlockedOnce() {
  if (auto* list = CurrentList())
    for (Specific& entry : *list) ++entry.Quantity;
}

std::vector<Item*> InventorySO::GetItemsList() const {
  std::vector<Item*> out;
  if (const auto* list = CurrentList())
    for (const Specific& entry : *list)
      if (entry.Quantity > 0 && entry.Item) out.push_back(entry.Item.get());
  return out;
}

std::vector<Item*> InventorySO::GetItemsList(Item::ItemType itemType) const {
  std::vector<Item*> out;
  for (Item* item : GetItemsList())
    if (item->Type == itemType) out.push_back(item);
  return out;
}

// A null itemType lets every type through; entries without an item or a positive count are
// skipped.
ItemQuantityMap InventorySO::Owned(const Item::ItemType* itemType) const {
  ItemQuantityMap out;
  const auto* list = CurrentList();
  if (!list) return out;
  for (const Specific& entry : *list) {
    Item* item = entry.Item.get();
    if (entry.Quantity <= 0 || !item) continue;
    if (itemType && item->Type != *itemType) continue;
    // IDs are unique within a list; a repeated one keeps its first count.
    if (!out.Add(item, entry.Quantity))
      Log::Warning("Inventory lists item " + std::to_string(item->ID) + " twice; the later entry is left out");
  }
  return out;
}

ItemQuantityMap InventorySO::GetItemsListWithQuantity(Item::ItemType itemType) const { return Owned(&itemType); }

ItemQuantityMap InventorySO::GetItemsListWithQuantity() const { return Owned(nullptr); }
