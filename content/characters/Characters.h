#pragma once
// The game's characters as skeletal content: the unicorn, the elephant and the rabbit, and the
// game's logo. Each is built once, on first use, and the same asset is shared by every scene
// object that shows it.
//
// Tracks: 0 carries the body and face (every pose and reaction); 1 carries coatings and the
// elephant's balloon ("mud", "ice", "slime", "bubble1".."bubble4"); 2 carries accessories
// ("scubaglasses"). Animations meant for tracks 1 and 2 key only their own slots, so they layer
// over whatever track 0 plays.

#include "platform/base/Picture.h"
#include <string>
#include <vector>

#include "platform/animation/SkeletonDataAsset.h"

namespace Characters {
SkeletonDataAssetPtr Unicorn();
SkeletonDataAssetPtr Elephant();
SkeletonDataAssetPtr Rabbit();
// The "Flumbits" logo: round bubble letters on a cloud. "in" pops the cloud and then the letters
// in one by one; "idle" sends a wave through the word.
SkeletonDataAssetPtr GameLogo();
// The same logo at rest, as one picture (about 8 x 3.5 units at 100 pixels per unit).
PicturePtr GameLogoPicture();

// Every animation each character has (all three share one set of names), and the looping ones
// among them.
const std::vector<std::string>& AnimationNames();
const std::vector<std::string>& LoopingAnimationNames();
// Animations that play over track 0 on a higher track, with the track each belongs on.
struct OverlayAnimation {
  std::string Name;
  int Track = 1;
};
const std::vector<OverlayAnimation>& OverlayAnimations();
}  // namespace Characters
