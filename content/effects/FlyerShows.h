#pragma once
// The templates of the five bath-salt shows that fly and dance: the plane (blue), the rocket (red),
// the golden show (glitter), the rainbow and the disco (violet), with their props, pictures and
// sounds. Made once per engine.

#include "bath/BathManager.h"

class BathSaltAnimation;

namespace FlyerShows {
// The show of the bath salt of `colour` (blue, red, glitter, rainbow or violet), else null.
BathSaltAnimation* Template(BathManager::BathItemColor colour);
}  // namespace FlyerShows
