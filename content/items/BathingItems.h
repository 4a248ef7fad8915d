#pragma once
// The collectible bath items as templates, and the inventory that counts them: one item per row of
// the product table (content/items/ProductTable.h), in its order.
//
// Templates (one per item, made once per engine and registered under "Bathing_Items/<name>" in the
// table's order): each is an object "<Kind>_<Colour>" with its Item (IDs 1, 2, ... in that order), a
// touch area, its picture on the child "Picture", the price tag "PriceTag" with its label "Price", the
// count label "Quantity" on a badge, touch particles and the standard button, whose click picks the
// item.
//
// The inventory lists them for the game "Washing", each with its row's start quantity (one each:
// every run can play every one of the bath shows at least once, and the laboratory's reward adds to
// them).

#include <memory>
#include <string>
#include <vector>

#include "inventory/Item.h"

class InventorySO;

namespace BathingItems {
inline constexpr const char* kFolder = "Bathing_Items";
inline constexpr const char* kGameName = "Washing";

// The templates of the current engine in folder order, made (and registered) on first use.
std::vector<Item*> Templates();
// A fresh inventory over those templates with the start quantities.
std::shared_ptr<InventorySO> MakeInventory();

// Drawing order of an item's picture; its labels draw just above it.
inline constexpr int kSortingOrder = 120;
}  // namespace BathingItems
