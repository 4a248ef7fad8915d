#pragma once
// The bath's hand-held products: a sponge or a shampoo bottle of a row of the product table, with
// its picture, touch area, drag, bubbles or pouring liquid in its colour's tint, and its show from the
// show registry (each sponge and each shampoo its colour's show). BathProducts registers them in
// the catalogue in the table's order.

class BathItem;

namespace ProductTable {
struct Row;
}

namespace HandProducts {
BathItem* MakeSponge(const ProductTable::Row& row);
BathItem* MakeShampoo(const ProductTable::Row& row);
}  // namespace HandProducts
