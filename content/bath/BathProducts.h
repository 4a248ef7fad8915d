#pragma once
// The bath's products and the catalogue's folder "Bathing_Items_Data": the 11 bath-salt balls, in
// the order of the items' folder "Bathing_Items" (blue, red, green, yellow, rose, slime, ice,
// orange, glitter, rainbow, violet), so that the catalogue pairs each ball with its item. Each ball
// ("BathSalt_<Colour>_Ball") is a small picture of the item that grows and fades as it drops into the
// water with a plop, and names its show; until a colour's own show is there, its show is the plain
// one that gives the bath the ball's colour (a "BathSaltShow_<Colour>" template).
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
