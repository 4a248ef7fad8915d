#pragma once
// Pictures of the sponge shows, drawn by code in the bath's style.

#include "platform/base/Picture.h"

namespace SpongeShowArt {
// A tuft of moss that grows on the tub (three shapes).
PicturePtr Moss(int shape);
// A round green puff of the fart cloud.
PicturePtr FartPuff();
// The orange show's sun: a round, smiling sun with soft rays.
PicturePtr BigSun();
// A soft white puff of steam.
PicturePtr Steam();
// A small red angry puff (a cross of four curls).
PicturePtr AngerPuff();
// A plump lemon and its soft shadow on the floor.
PicturePtr LemonFruit();
PicturePtr LemonShadow();
}  // namespace SpongeShowArt
