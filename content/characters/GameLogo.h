#pragma once
// The game's logo as skeleton data: a cloud badge and the word "Flumbits" in round bubble letters,
// each letter on its own bone. Internal to content/characters (Characters::GameLogo shares it).

#include <memory>

#include "platform/base/Picture.h"
#include "platform/skeleton/SkeletonData.h"

namespace GameLogoArt {
std::shared_ptr<SkeletonData> Build();
// The logo at rest in one picture (the cloud with the word on it), about 8 x 3.5 units.
PicturePtr Flat();
}  // namespace GameLogoArt
