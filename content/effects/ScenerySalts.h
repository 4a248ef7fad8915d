#pragma once
// The makers of the six scenery bath-salt shows' templates (jungle, lemon grove, worm garden, slime,
// snow, orange), with their props, animals and sounds: the rows of the bath salts' show registry
// (content/effects/BathSaltShows.cpp), which makes each once per engine.

class BathSaltAnimation;

namespace ScenerySalts {
BathSaltAnimation* Jungle();
BathSaltAnimation* Grove();
BathSaltAnimation* Garden();
BathSaltAnimation* Slime();
BathSaltAnimation* Snow();
BathSaltAnimation* Orange();
}  // namespace ScenerySalts
