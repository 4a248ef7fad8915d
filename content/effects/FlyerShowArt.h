#pragma once
// Pictures of the plane and rocket shows, drawn by code in the bath's style: round shapes, plum
// outlines, one light gradient each. 100 pixels a world unit unless a picture says otherwise.

#include "platform/base/Picture.h"

namespace FlyerShowArt {
// The plane: a pale sky with soft clouds (20 x 11.25 units), one cloud, the wing behind the tub, the
// tail fin, the nose with its hub, a propeller blade and its blur, sparks and a smoke puff.
PicturePtr Sky();
PicturePtr Cloud();
PicturePtr Wing();
PicturePtr Tail();
PicturePtr Nose();
PicturePtr Blade();
PicturePtr PropellerBlur();
PicturePtr Spark();
PicturePtr Smoke();
// A round bird (green or pink) with a separate wing, and a feather it loses.
PicturePtr BirdBody(bool green);
PicturePtr BirdWing(bool green);
PicturePtr Feather(bool green);
// The rocket: a booster with its red cone, a fin, the flame (full and small), two layers of space
// (deep sky with stars, and a far nebula), four planets, the little tub that bounces between them
// and a star burst.
PicturePtr Booster();
PicturePtr Fin();
PicturePtr Flame(bool big);
PicturePtr Space();
PicturePtr Nebula();
PicturePtr Planet(int kind);
PicturePtr PinballTub();
PicturePtr Star();
}  // namespace FlyerShowArt
