#pragma once
// The makers of the five bath-salt shows that fly and dance, each a row of the show registry
// (content/effects/BathSaltShows.cpp): the plane (blue), the rocket (red), the golden show
// (glitter), the rainbow and the disco (violet), with their props, pictures and sounds.

class BathSaltAnimation;

namespace FlyerShows {
BathSaltAnimation* Plane();
BathSaltAnimation* Rocket();
BathSaltAnimation* Golden();
BathSaltAnimation* Rainbow();
BathSaltAnimation* Disco();
}  // namespace FlyerShows
