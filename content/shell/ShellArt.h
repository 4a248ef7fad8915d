#pragma once
// Pictures of the shell's widgets and shared level pieces, drawn by code in the splash's style:
// round shapes, soft gradients, plum outlines.

#include "platform/base/Picture.h"

namespace ShellArt {
// The tutorial hand: a soft white glove pointing up with its index finger (pivot at the fingertip).
PicturePtr TutorialHand();
// The ring that spreads under the fingertip when the hand taps.
PicturePtr TapRing();
// A five-pointed celebration star (particles).
PicturePtr Star(int colourIndex);
// A white star with a soft outline, tinted by each particle's colour.
PicturePtr ParticleStar();
// A round confetti dot and a small sparkle (particles).
PicturePtr Confetti();
PicturePtr Sparkle();
// A gold coin with a star stamped on it.
PicturePtr Coin();
// The coin counter's box: a cream pill with a coin on its left end.
PicturePtr CounterBox();
// The big round play button: a green disc with a white triangle.
PicturePtr PlayButton();
// A round badge a count-down number sits on, in one of four colours.
PicturePtr CountBadge(int colourIndex);
// A big gold star with a face, for "well done".
PicturePtr BigStar();
// The small badge the wallet shows the game's name on: a lilac bubble pill.
PicturePtr LogoBadge();
// A soft glow disc for additive overlays.
PicturePtr Glow();
}  // namespace ShellArt
