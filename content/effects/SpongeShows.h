#pragma once
// The templates of the seven sponge shows, with their props (moss, the fart cloud, bubble streams,
// the sun, steam, hearts, notes, lemons) and sounds. Made once per engine; the sponges name them.

#include "bath/BathManager.h"

class BathSaltAnimation;

namespace SpongeShows {
// The show of the sponge of `colour` (blue, green, orange, red, rose, violet or yellow), else null.
BathSaltAnimation* Template(BathManager::BathItemColor colour);
}  // namespace SpongeShows
