#pragma once
// The size of the screen (window or off-screen surface) in pixels.

namespace Screen {
int width();
int height();
float aspect();
void SetSize(int width, int height);
}  // namespace Screen
