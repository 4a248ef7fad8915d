#pragma once
// The bath's products and the catalogue's folder "Bathing_Items_Data": one product per row of the
// product table (content/items/ProductTable.h), in its order, as the items' folder "Bathing_Items"
// is filled, so that the catalogue pairs each product with its item. A bath salt is a ball
// ("BathSalt_<Colour>_Ball"), a small picture of the item that grows and fades as it drops into the
// water with a plop; the sponges and shampoos are made by HandProducts. Each names its show from the
// show registry (content/effects/ShowRegistry.h) by its kind and colour.
//
// Templates are made once per engine and registered in the folder on first use.

#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Picture.h"

class BathItem;

namespace BathProducts {
inline constexpr const char* kFolder = "Bathing_Items_Data";

// The product templates of the current engine in folder order, made and registered on first use.
std::vector<BathItem*> Register();
// The tub's rubber duck, and a white rounded rectangle of a world size for sprite masks.
PicturePtr DuckPicture();
PicturePtr MaskPicture(Vector2 size);
}  // namespace BathProducts
