#pragma once
// Pictures of the jungle show (the green bath salt), drawn by code in the bath's style: round, soft,
// plum outlines. The toucan and the snake are drawn in parts for their skeletons.

#include "platform/base/Picture.h"

namespace JungleArt {
// The jungle behind the tub: light through the canopy, round bushes, trunks and hanging vines.
PicturePtr Backdrop();
// A clump of big round leaves growing from its base (two shapes).
PicturePtr Leaves(int shape);
// The toucan's branch, with a few leaves.
PicturePtr Branch();
// The toucan: a round dark body with a cream chest, the head, the two halves of its big beak, a
// wing, the tail and its feet.
PicturePtr ToucanBody();
PicturePtr ToucanHead();
PicturePtr ToucanBeakTop();
PicturePtr ToucanBeakBottom();
PicturePtr ToucanWing();
PicturePtr ToucanTail();
PicturePtr ToucanFeet();
// The snake, coiled on the floor: the coils, a neck segment, the head with big eyes, the tongue.
PicturePtr SnakeCoils();
PicturePtr SnakeNeck();
PicturePtr SnakeHead();
PicturePtr SnakeTongue();
}  // namespace JungleArt
