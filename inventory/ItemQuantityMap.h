#pragma once
// A map from item to count that keeps the order in which items were added, keyed by the item's ID
// (see Item). Iteration visits (item, count) pairs in insertion order, so whatever is built from it
// (the bath's list of owned items) comes out in the inventory's own order on every run.

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "inventory/Item.h"
#include "platform/core/Ref.h"

class ItemQuantityMap {
 public:
  using Entry = std::pair<Ref<Item>, int>;

  // Adds the item with its count; false (and nothing changes) when an item of that ID is there already
  // or there is no item.
  bool Add(Item* item, int count);
  // The count of the item with that ID, or no value.
  std::optional<int> Find(const Item* item) const;
  bool Contains(const Item* item) const { return Find(item).has_value(); }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](size_t index) const { return entries_[index]; }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<int32_t, size_t> index_;  // ID to place in entries_
};
