#pragma once
// The bath's hand-held products: the seven sponges and the seven shampoos (blue, green, orange, red,
// rose, violet, yellow), registered in the catalogue's folder after the bath salts, in the order of
// the items. Each sponge and each shampoo starts its colour's show.

#include <vector>

class BathItem;

namespace HandProducts {
// Makes the products (once per engine) and registers them; returns them in catalogue order.
std::vector<BathItem*> Register();
}  // namespace HandProducts
