#pragma once
// Sounds of the shell's widgets and shared level pieces, synthesized once and shared.

#include "platform/base/AudioClip.h"

namespace ShellSounds {
AudioClipPtr ButtonClick();   // a button's soft tap
AudioClipPtr WinBurst();      // the celebration burst: twinkles over a little fanfare
AudioClipPtr WrongMove();     // the wrong-move overlay: a soft falling "uh-uh"
AudioClipPtr Stars();         // the wallet's star burst
AudioClipPtr CoinLaunch();    // a coin leaving
AudioClipPtr CoinArrive();    // a coin landing in the counter
AudioClipPtr CountTick();     // a count-down number popping in
AudioClipPtr CountGo();       // the count-down's last item
AudioClipPtr Cheer();         // the finish screen's cheer: a fanfare and a happy "yay"
}  // namespace ShellSounds
