#pragma once
// The bath's catalogue: which product each collectible item brings into the bath. The item templates
// live in the resource folder "Bathing_Items" and the product templates in "Bathing_Items_Data"; the
// two are paired by position, so both folders must list matching entries in the same order.
//
// A template is registered in a folder as its behaviour (Item, BathItem: a shared pointer that does not
// own the engine's template), as a Ref to it, or as a Ref to its root object (whose Item or BathItem is
// taken).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

class BathItem;
class Item;

struct ItemData {
  // The longest stretch of text the two templates' names share.
  std::string Name;
  Ref<::Item> Item;
  Ref<BathItem> Data;

  ItemData() = default;
  ItemData(::Item* item, BathItem* data);
};

class BathItemsDataSO {
 public:
  static constexpr const char* _bathingItemPaths = "Bathing_Items";
  static constexpr const char* _bathingDataPath = "Bathing_Items_Data";

  std::vector<ItemData> BathItemsData;

  // Rebuilds the catalogue from the two folders.
  void LoadResources();
  // The product template of the item, or null (with the warning "Item data not found").
  BathItem* LoadItemData(const ::Item* item) const;
  bool CheckData() const { return !BathItemsData.empty(); }

  // The longest string that is a substring of both (the first found among equally long ones).
  static std::string LongestCommonSubstring(const std::string& a, const std::string& b);
  // Every template of a kind in a folder, in registration order.
  static std::vector<Item*> LoadItems(const std::string& folder);
  static std::vector<BathItem*> LoadProducts(const std::string& folder);
};
