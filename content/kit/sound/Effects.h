#pragma once
// Ready sound effects for the game's props and moments. Each takes a seed so that repeated sounds
// (many bubbles popping) can differ a little; the same seed gives the same sound.

#include <cstdint>

#include "content/kit/sound/Sound.h"

namespace SoundEffects {
Sound Pop(uint64_t seed = 1);      // a bubble bursting
Sound Bloop(uint64_t seed = 1);    // a bubble rising, a drop into water
Sound Splash(uint64_t seed = 1);   // something landing in the bath
Sound Squeak(uint64_t seed = 1);   // a rubber duck squeezed
Sound Scrub(uint64_t seed = 1);    // a sponge rubbing
Sound Spray(float seconds, uint64_t seed = 1);  // a shower running: a soft rush of water, no hiss
Sound Boing(uint64_t seed = 1);    // a bounce
Sound Whoosh(uint64_t seed = 1);   // something flying past
Sound Thud(uint64_t seed = 1);     // a soft fall (into mud)
Sound Inflate(uint64_t seed = 1);  // a puff of air into a balloon
Sound Burst(uint64_t seed = 1);    // a balloon bursting
Sound Tap(uint64_t seed = 1);      // a soft button press
Sound Coin(uint64_t seed = 1);     // a coin gained
Sound Sparkle(uint64_t seed = 1);  // magic twinkles
Sound Success(uint64_t seed = 1);  // a short happy jingle
Sound Fanfare(uint64_t seed = 1);  // a bigger jingle for a reward
}  // namespace SoundEffects
