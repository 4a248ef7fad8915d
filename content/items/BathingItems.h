#pragma once
// The 25 collectible bath items as templates, and the inventory that counts them.
//
// Templates (one per item, made once per engine and registered under "Bathing_Items/<name>" in this
// order): the 11 bath salts (blue, red, green, yellow, rose, slime, ice, orange, glitter, rainbow,
// violet), the 7 sponges and the 7 shampoos (blue, green, orange, red, rose, violet, yellow). Each is
// an object "<Kind>_<Colour>" with its Item (IDs 1 to 25 in that order), a touch area, its picture on
// the child "Picture", the price tag "PriceTag" with its label "Price", the count label "Quantity" on
// a badge, touch particles and the standard button, whose click picks the item.
//
// The inventory lists them for the game "Washing", each with kStartQuantity units: every run can
// play every one of the 25 bath shows at least once, and the laboratory's reward adds to them.

#include <memory>
#include <string>
#include <vector>

#include "inventory/Item.h"

class InventorySO;

namespace BathingItems {
inline constexpr const char* kFolder = "Bathing_Items";
inline constexpr const char* kGameName = "Washing";
inline constexpr int kStartQuantity = 1;

// The templates of the current engine in folder order, made (and registered) on first use.
std::vector<Item*> Templates();
// A fresh inventory over those templates with the start quantities.
std::shared_ptr<InventorySO> MakeInventory();

// Drawing order of an item's picture; its labels draw just above it.
inline constexpr int kSortingOrder = 120;
}  // namespace BathingItems
