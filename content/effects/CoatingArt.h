#pragma once
// Pictures of the slime, snow and orange shows, drawn by code in the bath's style. Slime reads by its
// drips, snow by its crystals, orange by its slices.

#include "platform/base/Picture.h"

namespace CoatingArt {
// A slime blob dripping from above (hanging) or sitting on the floor, with a silly face.
PicturePtr SlimeBlob(bool hanging);
// A drop of slime, and the slime ball the player throws.
PicturePtr SlimeDrop();
PicturePtr SlimeBall();
// A heap of snow with glinting crystals, its base at the bottom.
PicturePtr SnowHeap(int shape);
// Snow over the whole floor, with a few grey slush spots.
PicturePtr SnowFloor();
// A snow crystal, and the snowball the player throws.
PicturePtr Snowflake();
PicturePtr Snowball();
// A soft puff of powder snow.
PicturePtr SnowPuff();
// An orange slice, a whole orange with its leaf, and a garland of little oranges.
PicturePtr OrangeSlice();
PicturePtr WholeOrange();
PicturePtr OrangeGarland();
}  // namespace CoatingArt
