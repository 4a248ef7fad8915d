#pragma once
// Pictures of the collectible bath items, made by code: a round bath-salt ball, a bumpy sponge full
// of holes and a shampoo bottle with its cap and label, each in its colour. The three kinds differ by
// silhouette; colours that sit close differ by pattern too (slime drips, ice crystals, glitter
// sparkles, rainbow stripes). Each picture is made once per run and shared.

#include "platform/base/Picture.h"

namespace ItemArt {
enum class Hue { Blue, Red, Green, Yellow, Rose, Slime, Ice, Orange, Glitter, Rainbow, Violet };

PicturePtr BathSalt(Hue hue);
PicturePtr Sponge(Hue hue);
PicturePtr Shampoo(Hue hue);
// The small tag that carries an item's price, and the round badge behind its count.
PicturePtr PriceTag();
PicturePtr CountBadge();
}  // namespace ItemArt
