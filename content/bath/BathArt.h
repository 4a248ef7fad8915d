#pragma once
// Pictures of the bath ("Washing"), drawn by code in the splash's style: a cosy bathroom with
// pastel tiles, a window onto a sunny sky, a shelf with bottles and a rubber duck, a towel and a
// round mat; a white clawfoot tub in two halves (the inside behind the character, the front before
// it); the water surface in every bath colour, each told apart by colour and by pattern; the foam; the
// sliding panel of the item list with its category tabs; the particles of the colours.
//
// Every picture is made once per run and shared.

#include "bath/BathItemColor.h"
#include "platform/base/Math.h"
#include "platform/base/Picture.h"

namespace BathArt {
// World sizes of the tub's pictures (at 100 pixels per unit).
inline constexpr float kTubWidth = 7.4f;

// The whole bathroom behind the tub, 17 x 10 world units (wide enough for 2:1 screens), centred.
PicturePtr Bathroom();
// The bathroom continued beyond that picture in every direction (36 x 44 units, at a quarter of its
// resolution), behind it, for windows wider or taller than the design.
PicturePtr BathroomSurround();
// The decor on the wall, each its own picture so that it can answer a touch: the window with its
// curtains (pivot at the window's middle), the two bottles (0 the tall, 1 the small), the rubber
// duck and the potted plant (pivots at their feet). In world units the window is about 6.5 x 4.7,
// the bottles 0.9 and 0.7 tall, the duck 1.1 wide and the plant 1.9 high.
PicturePtr Window();
PicturePtr ShelfBottle(int which);
PicturePtr ShelfDuck();
PicturePtr Plant();
// The inside of the tub seen over its front rim, and the front of the tub with its golden feet.
PicturePtr TubBack();
PicturePtr TubFront();
// The soft shadow the character casts on the water.
PicturePtr Shadow();

// The water surface in a bath colour (its row of the colour table), behind the character (its far
// half) and in front of it (its near half, with a wavy edge against the body).
PicturePtr WaterBack(BathItemColor colour);
PicturePtr WaterFront(BathItemColor colour);

// A band of foam heaps that lies on the water, in front of or behind the character (white, tinted
// by the foam's animations), and the sparkles laid over the glittering foams.
PicturePtr FoamFront();
PicturePtr FoamBack();
PicturePtr FoamSparkles();

// The list panel (a rounded frosted board) and the tab that joins an open category's button to it.
PicturePtr Panel();
PicturePtr Connector();
// The round pad behind a category button, and the back-to-laboratory button's picture (a flask
// with an arrow pointing back).
PicturePtr ButtonPad(Color colour);
PicturePtr BackToLab();

// Particles: a soap bubble, a star sparkle, a snowflake, a leaf, a heart, a petal, a music note, a
// slime drop, a little sun, an orange slice, a rainbow drop; and the snowball.
PicturePtr Bubble();
PicturePtr Sparkle();
PicturePtr Snowflake();
PicturePtr Leaf();
PicturePtr Heart();
PicturePtr Petal();
PicturePtr Note();
PicturePtr SlimeDrop();
PicturePtr Sun();
PicturePtr OrangeSlice();
PicturePtr Drop();
PicturePtr SnowBall();
// A bubble in a colour (the bubbles' picture of a bath colour).
PicturePtr TintedBubble(BathItemColor colour);
}  // namespace BathArt
