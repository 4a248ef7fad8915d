#pragma once
// The wallet object the application root carries: a screen overlay with the coin counter in the
// top right corner (hidden in the free build), the game's small logo in the top left corner, the
// bend point of the coin path, and the coin and star templates.

class Wallet;

namespace WalletObject {
// Creates the wallet in the scene being built (it keeps itself across scene loads when it wakes).
Wallet* Create();
}  // namespace WalletObject
