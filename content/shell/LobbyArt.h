#pragma once
// Pictures of the lobby: a sunny meadow with hills, flowers and a tree, the mud puddle in front,
// the bubble ball, and the particles of the mud splash and the ball's burst.

#include "platform/base/Picture.h"

namespace LobbyArt {
// The whole backdrop, 22 x 10 world units (wide enough for 2:1 screens), centred.
PicturePtr Meadow();
// The sky and the meadow continued beyond that picture for windows of other shapes (40 x 36
// units, centred), behind it.
PicturePtr MeadowSurround();
// The mud puddle the unicorn falls into: a glossy brown pool with bubbles.
PicturePtr MudPuddle();
// The near rim of the same puddle, drawn in front of a character standing in it.
PicturePtr MudPuddleFront();
// The bubble ball: a translucent sphere with a rainbow sheen and a bright highlight.
PicturePtr BubbleBall();
// A round blob of mud (particles).
PicturePtr MudBlob();
// A little soap bubble (particles of the burst).
PicturePtr Droplet();
// A soft shadow under a character.
PicturePtr GroundShadow();
}  // namespace LobbyArt
