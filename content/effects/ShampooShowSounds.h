#pragma once
// Sounds of the shampoo shows, synthesized: the fish's splash, the worms' drop, plop, squeak, hammer
// and zip away, the balls' pop, the rockets' whoosh and bang, the heart balloon's inflating loop,
// bang and sparkle, and the bats' silly howl, spooky-silly strings and flapping wings.

#include "platform/base/AudioClip.h"

namespace ShampooShowSounds {
AudioClipPtr FishSplash();
// The falling worm: a slide whistle down, the plop as it lands, its little "eek", the toy hammer's
// bonk, and a zip as it pops away.
AudioClipPtr WormFall();
AudioClipPtr WormImpact();
AudioClipPtr WormYield();
AudioClipPtr WormHammer();
AudioClipPtr WormExit();
// A bouncy ball popping out of the water.
AudioClipPtr BallPop();
// A rocket whooshing up with a whistle, and its crackling bang.
AudioClipPtr RocketFly();
AudioClipPtr RocketBang();
// The heart balloon: the inflating squeak (a seamless loop), its bang, and a sparkle of magic.
AudioClipPtr InflateLoop();
AudioClipPtr HeartBang();
AudioClipPtr MagicSpell();
// The bat flight: a cartoon "a-woooo", plucked strings tiptoeing down, a flutter of small wings.
AudioClipPtr Howl();
AudioClipPtr Strings();
AudioClipPtr BatWings();
}  // namespace ShampooShowSounds
