#pragma once
// The bath's product table: the 25 products (11 bath salts, 7 sponges, 7 shampoos), one row each.
// Both catalogue folders are filled from it in its order: "Bathing_Items" with the items
// (content/items/BathingItems.h, IDs 1, 2, ... in row order) and "Bathing_Items_Data" with the bath
// products (content/bath/BathProducts.h). The catalogue pairs items and products by position, so
// one table keeps the pairs together. A row's colour is a row of the colour table
// (content/bath/BathColours.h), and its show is the show registry's row for its kind and colour
// (content/effects/ShowRegistry.h).

#include <span>
#include <string>

#include "bath/BathItemColor.h"
#include "inventory/Item.h"
#include "platform/base/Picture.h"

namespace ProductTable {
struct Row {
  Item::ItemType kind;
  BathItemColor colour;
  // The item's picture (ItemArt::BathSalt, Sponge or Shampoo of the row's colour).
  PicturePtr (*picture)(BathItemColor);
  // Units of the item in a new inventory.
  int startQuantity = 1;
};

// Every product in catalogue order.
std::span<const Row> Rows();
// The item's template and resource name ("BathSalt_Blue", "Sponge_Rose").
std::string ItemName(const Row& row);
// One more product (made at run time), after the others; Remove takes it away again.
void Add(Row row);
void Remove(Item::ItemType kind, BathItemColor colour);
}  // namespace ProductTable
