#pragma once
// Turns a text run into a picture of white glyphs on a clear background, for the renderer to tint.

#include "platform/base/Picture.h"
#include "platform/render/DrawList.h"

class TextPictures {
 public:
  virtual ~TextPictures() = default;
  // The line at a font size (em height) of `pixelSize` pixels, as tall as the font's line box (its
  // vertical middle is the line's middle); wrapped at `wrapPixels` when that is above 0. Null when
  // there is nothing to draw or no font. The picture stays valid until the next EndFrame.
  virtual const Picture* Render(const DrawText& text, int pixelSize, int wrapPixels) = 0;
  virtual void EndFrame() {}
};
