#pragma once
// Pictures of the shop and the parental gate, drawn by code in the shell's style: round shapes,
// soft gradients, plum outlines.

#include "platform/base/Picture.h"

namespace ShopArt {
// The shop's panel: a cream card with a lilac ribbon across its top.
PicturePtr Panel();
// A red round button with a white cross.
PicturePtr CloseButton();
// A sky-blue television with a big play triangle: watch a video.
PicturePtr AdvertButton();
// A little heap of gold coins.
PicturePtr CoinPile();
// The gate's keys: a soft lilac key, the green confirm key with a tick, the orange clear key.
PicturePtr Key();
PicturePtr ConfirmKey();
PicturePtr ClearKey();
// The white box the typed answer shows in.
PicturePtr AnswerBox();
// The gate's card behind the question and the keypad.
PicturePtr GateCard();
}  // namespace ShopArt
