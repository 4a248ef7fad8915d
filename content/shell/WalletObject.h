#pragma once
// The wallet object the application root carries: a canvas in the current camera's view with the
// coin counter in the top right corner (hidden in the free build), the game's small picture logo
// in the top left corner, the bend point of the coin path, and the coin and star templates. It
// draws above the scene and below the overlays (shop, parental gate) and the fades.

#include "platform/base/Math.h"

class Wallet;

namespace WalletObject {
// The logo's size and its offset from the top left corner, in pixels of the 1920 x 1080 reference
// screen (the canvas scales with the screen's height): clear of the levels' buttons and lists.
inline constexpr Vector2 kLogoSize{190, 83};
inline constexpr Vector2 kLogoOffset{48, -48};

// Creates the wallet in the scene being built (it keeps itself across scene loads when it wakes).
Wallet* Create();
}  // namespace WalletObject
