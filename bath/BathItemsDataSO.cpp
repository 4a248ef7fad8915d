/*
 * Builds the item-to-product catalogue from two resource folders and answers lookups in it.
 * LoadResources pairs the two template lists by index, and LoadItemData then finds an entry by
 * item ID, so loading must come before a lookup. Names play no part in the pairing; they only give
 * each entry its label.
 */
#include "bath/BathItemsDataSO.h"

#include "bath/BathItem.h"
#include "inventory/Item.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace {
template <class T>
std::vector<T*> LoadTemplates(const std::string& folder) {
  // Any form of registration, in the order the folder gives; a folder uses one form.
  std::vector<T*> out;
  for (const auto& t : Resources::LoadAll<T>(folder))
    if (t) out.push_back(t.get());
  // The first form that yields a template wins and the later ones are not tried, so a folder
  // mixing forms would load only in part.
  if (!out.empty()) return out;
  for (const auto& ref : Resources::LoadAll<Ref<T>>(folder))
    if (ref && *ref) out.push_back(ref->get());
  if (!out.empty()) return out;
  for (const auto& ref : Resources::LoadAll<Ref<GameObject>>(folder))
    if (ref && *ref)
      if (T* t = (*ref)->template GetComponent<T>()) out.push_back(t);
  return out;
}

std::string NameOf(const Component* c) { return c && c->gameObject() ? c->gameObject()->name : std::string(); }
}  // namespace

ItemData::ItemData(::Item* item, BathItem* data)
    : Name(BathItemsDataSO::LongestCommonSubstring(NameOf(item), NameOf(data))), Item(item), Data(data) {}

// Each start tries only lengths above the best so far, so an equally long later match does not
// replace it: "BlueBall" and "BallBlueData" give "Blue", not "Ball".
std::string BathItemsDataSO::LongestCommonSubstring(const std::string& a, const std::string& b) {
  std::string best;
  for (size_t start = 0; start < a.size(); ++start)
    for (size_t length = best.size() + 1; start + length <= a.size(); ++length) {
      // Longer stretches from this start contain this one, so they cannot match either.
      if (b.find(a.data() + start, 0, length) == std::string::npos) break;
      best = a.substr(start, length);
    }
  return best;
}

std::vector<Item*> BathItemsDataSO::LoadItems(const std::string& folder) { return LoadTemplates<Item>(folder); }

std::vector<BathItem*> BathItemsDataSO::LoadProducts(const std::string& folder) {
  return LoadTemplates<BathItem>(folder);
}

void BathItemsDataSO::LoadResources() {
  BathItemsData.clear();
  std::vector<Item*> items = LoadItems(_bathingItemPaths);
  std::vector<BathItem*> products = LoadProducts(_bathingDataPath);
  if (items.size() != products.size()) Log::Warning("Different items and data!");
  // Stops at the shorter list: 5 items and 4 products give 4 entries, and the fifth item gets
  // none.
  for (size_t i = 0; i < items.size() && i < products.size(); ++i) BathItemsData.emplace_back(items[i], products[i]);
}

BathItem* BathItemsDataSO::LoadItemData(const Item* item) const {
  // Compares IDs, not pointers, and the first match wins; a null item falls through to the
  // warning.
  if (item)
    for (const ItemData& entry : BathItemsData)
      if (entry.Item && entry.Item->ID == item->ID) return entry.Data.get();
  Log::Warning("Item data not found");
  return nullptr;
}
