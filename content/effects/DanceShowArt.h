#pragma once
// Pictures of the golden show, the rainbow and the disco, drawn by code in the bath's style.
// 100 pixels a world unit unless a picture says otherwise.

#include "platform/base/Picture.h"

namespace DanceShowArt {
// The golden show: a golden room (20 x 11.25 units), a picture turned to gold (the tub's front and
// back), the rays behind the character and a coin.
PicturePtr GoldRoom();
PicturePtr Golden(const PicturePtr& picture, const char* name);
PicturePtr Rays();
PicturePtr Coin();
// The rainbow: a pastel sky (20 x 11.25 units), the rainbow's arc of six bands, a fluffy cloud for its
// feet, a balloon of a colour (0..3) on its string, and a little star.
PicturePtr RainbowSky();
PicturePtr RainbowArc();
PicturePtr FluffyCloud();
PicturePtr Balloon(int colour);
PicturePtr TwinkleStar();
// The disco: its room (20 x 11.25 units), one tile of the floor, a beam of light, the mirror ball,
// the light bar, a speaker's box and its woofer, one bar of the equalizer, the microphone on its stand.
PicturePtr DiscoRoom();
PicturePtr FloorTile();
PicturePtr Beam();
// The mirror ball in one of three turns (its facets moved along), for its spin.
PicturePtr MirrorBall(int turn);
PicturePtr LightBar();
PicturePtr SpeakerBox();
PicturePtr Woofer();
PicturePtr EqualizerBar();
PicturePtr Microphone();
}  // namespace DanceShowArt
