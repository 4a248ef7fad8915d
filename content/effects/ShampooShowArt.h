#pragma once
// Pictures of the shampoo shows, drawn by code in the bath's style: round, soft and silly.

#include "platform/base/Picture.h"

namespace ShampooShowArt {
// A leaping fish seen from the side, nose up, in one of four colours (0..3), and its tail.
PicturePtr FishBody(int colour);
PicturePtr FishTail(int colour);
// The falling worm: a plump pink worm standing up with big eyes, and the toy hammer that bonks it.
PicturePtr Worm();
PicturePtr ToyHammer();
// A striped bouncy beach ball.
PicturePtr Ball();
// The red show's night: a deep blue sky with stars and a smiling moon, 18 x 10 units.
PicturePtr NightSky();
// A cartoon rocket pointing right (its launch turns it up), in one of three colours (0..2).
PicturePtr Rocket(int colour);
// A soft grey puff of rocket smoke, and a round spark.
PicturePtr Smoke();
PicturePtr Spark();
// The big heart balloon with a smiling face, its knot at the pivot and a curly string below.
PicturePtr HeartBalloon();
// A round little bat's body (big eyes, a smile, small ears) and its left wing (the right one is the
// same, mirrored).
PicturePtr BatBody();
PicturePtr BatWing();
}  // namespace ShampooShowArt
