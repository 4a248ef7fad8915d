#pragma once
// Pictures of the collectible bath items, made by code: a round bath-salt ball, a bumpy sponge full
// of holes and a shampoo bottle with its cap and label, each in its colour. The three kinds differ by
// silhouette; colours that sit close differ by pattern too (slime drips, ice crystals, glitter
// sparkles, rainbow stripes): each colour's base colour and pattern are its row of the bath's colour
// table. Each picture is made once per run and shared.

#include "bath/BathItemColor.h"
#include "platform/base/Picture.h"

namespace ItemArt {
PicturePtr BathSalt(BathItemColor colour);
PicturePtr Sponge(BathItemColor colour);
PicturePtr Shampoo(BathItemColor colour);
// The small tag that carries an item's price, and the round badge behind its count.
PicturePtr PriceTag();
PicturePtr CountBadge();
}  // namespace ItemArt
