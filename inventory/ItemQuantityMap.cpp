/*
 * Keeps entries_ and index_ in step, so an ID leads straight to its entry without a scan.
 */
#include "inventory/ItemQuantityMap.h"

bool ItemQuantityMap::Add(Item* item, int count) {
  if (!item) return false;
  // The size before the append is the new entry's place: 0 for the first item, 1 for the second.
  auto [it, added] = index_.try_emplace(item->ID, entries_.size());
  if (!added) return false;
  entries_.emplace_back(Ref<Item>(item), count);
  return true;
}

std::optional<int> ItemQuantityMap::Find(const Item* item) const {
  if (!item) return std::nullopt;
  auto it = index_.find(item->ID);
  if (it == index_.end()) return std::nullopt;
  return entries_[it->second].second;
}
