#pragma once
// Pictures of the lemon grove show (the yellow bath salt) and of the garden show (the rose bath
// salt), drawn by code in the bath's style. The bee and the worm are drawn in parts for their
// skeletons.

#include "platform/base/Picture.h"

namespace GroveArt {
// The grove behind the tub: a warm sky, rolling hills with rows of little lemon trees.
PicturePtr Backdrop();
// A soft cloud drifting over the grove.
PicturePtr Cloud();
// A lemon tree: a trunk and a big round crown, its base at the bottom.
PicturePtr LemonTree();
// A little lemon that hangs in a tree (its stalk on top).
PicturePtr LittleLemon();
// A drop of lemon juice.
PicturePtr JuiceDrop();
// The bee: its striped body with a face, a wing.
PicturePtr BeeBody();
PicturePtr BeeWing();
// The garden behind the tub: sky, a picket fence, grass with flowers.
PicturePtr GardenBackdrop();
// A blossom tree of the garden, its base at the bottom.
PicturePtr BlossomTree();
// A round bush with flowers, its base at the bottom (two shapes).
PicturePtr Bush(int shape);
// A petal floating down.
PicturePtr Petal();
// The worm: a round, pink body that rises out of the ground, its face; the dizzy face of a hit.
PicturePtr WormBody();
PicturePtr WormFace();
PicturePtr WormDizzy();
// A little star of a hit.
PicturePtr Star();
}  // namespace GroveArt
