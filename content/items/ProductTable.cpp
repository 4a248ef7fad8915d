/*
 * Holds the product list in one table that is built on first use and lives as long as the process.
 * The built-in rows come first and stay; rows added at run time follow them and are the only ones
 * that can be taken away.
 */
#include "content/items/ProductTable.h"

#include <vector>

#include "content/bath/BathColours.h"
#include "content/items/ItemArt.h"

namespace ProductTable {
namespace {
using C = BathItemColor;
using Type = Item::ItemType;

std::vector<Row> MakeRows() {
  std::vector<Row> rows;
  // The order decides the item IDs: salts get 1 to 11, sponges 12 to 18 and shampoos 19 to 25.
  for (C colour : {C::BLUE, C::RED, C::GREEN, C::YELLOW, C::ROSE, C::SLIME, C::ICE, C::ORANGE, C::GLITTER, C::RAINBOW,
                   C::VIOLET})
    rows.push_back({Type::WASHING_BATHSALT, colour, &ItemArt::BathSalt});
  for (C colour : {C::BLUE, C::GREEN, C::ORANGE, C::RED, C::ROSE, C::VIOLET, C::YELLOW})
    rows.push_back({Type::WASHING_SPONGE, colour, &ItemArt::Sponge});
  for (C colour : {C::BLUE, C::GREEN, C::ORANGE, C::RED, C::ROSE, C::VIOLET, C::YELLOW})
    rows.push_back({Type::WASHING_SHAMPOO, colour, &ItemArt::Shampoo});
  return rows;
}

struct Table {
  std::vector<Row> rows = MakeRows();
  // Must stay declared after the rows, since members are initialised in that order; it keeps the
  // built-in count, 25.
  size_t own = rows.size();
};
Table& TheTable() {
  static Table table;
  return table;
}

const char* KindName(Type kind) {
  switch (kind) {
    case Type::WASHING_BATHSALT: return "BathSalt";
    case Type::WASHING_SPONGE: return "Sponge";
    case Type::WASHING_SHAMPOO: return "Shampoo";
    default: return "Item";
  }
}
}  // namespace

// The view points into the vector, so take a new one after Add or Remove.
std::span<const Row> Rows() { return TheTable().rows; }

std::string ItemName(const Row& row) { return std::string(KindName(row.kind)) + "_" + BathColours::Of(row.colour).name; }

void Add(Row row) { TheTable().rows.push_back(row); }

void Remove(Item::ItemType kind, BathItemColor colour) {
  std::vector<Row>& rows = TheTable().rows;
  // Starts behind the built-in rows and removes the first match only; without a match nothing
  // changes.
  for (size_t i = TheTable().own; i < rows.size(); ++i)
    if (rows[i].kind == kind && rows[i].colour == colour) {
      rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}
}  // namespace ProductTable
