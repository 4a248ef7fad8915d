#pragma once
// The program's icon: a pink friend in a bubbly bath on a sky-blue rounded square. Drawn by code at
// any size, for the window (SDL_SetWindowIcon) and for the desktop's icon theme.

#include "platform/base/Picture.h"

namespace AppIcon {
// The icon, `size` pixels square (16 to 1024).
Picture Draw(int size);
}  // namespace AppIcon
