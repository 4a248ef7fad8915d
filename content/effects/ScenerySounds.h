#pragma once
// Sounds of the scenery bath-salt shows (jungle, lemon grove, worm garden, slime, snow), made by code
// when first played and kept between runs. Effects sit at about -16 dBFS RMS with their peaks below
// -1 dBFS; the shows' tunes at about -20 dBFS RMS, seamless loops.

#include "platform/base/AudioClip.h"

namespace ScenerySounds {
// The jungle.
AudioClipPtr WingFlaps();      // the toucan flying in or away
AudioClipPtr BranchCreak();    // the toucan landing on, or leaving, its branch
AudioClipPtr ToucanSquawk();   // its silly scream
AudioClipPtr ToucanPreen();    // brushing its feathers
AudioClipPtr ToucanPeck();     // pecking at the character
AudioClipPtr SnakeHiss();      // a soft, silly hiss
AudioClipPtr SnakeGulp();      // swallowing something
AudioClipPtr JungleTune();     // the jungle's music (loop)
// The lemon grove.
AudioClipPtr BeeSting();       // the bee buzzing down with a "zip"
AudioClipPtr LemonBump();      // a little lemon bumping on the grass
AudioClipPtr LemonFall();      // a little lemon dropping from its branch
AudioClipPtr LemonBurst();     // a little lemon bursting juicily
AudioClipPtr GroveTune();      // the grove's music (loop)
// The worm garden.
AudioClipPtr BushRustle();     // a worm popping up through the leaves
AudioClipPtr WormWhack();      // the whack of a hit
AudioClipPtr WormSqueak();     // the worm's "eek"
// The ball games.
AudioClipPtr BallThrow();      // a ball thrown
AudioClipPtr SnowballSplat();  // a snowball landing
AudioClipPtr SlimeSplat();     // a slime ball landing
}  // namespace ScenerySounds
