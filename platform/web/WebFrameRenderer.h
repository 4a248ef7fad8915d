#pragma once
// Draws the current engine's frame in software (SoftwareFrame), as the desktop's frame renderer
// does when it has no GPU; text through the browser's canvas.

#include "platform/raster/SoftwareFrame.h"
#include "platform/raster/Surface.h"
#include "platform/web/CanvasText.h"

class WebFrameRenderer {
 public:
  WebFrameRenderer();
  // Resizes `screen` to the engine's screen size and draws the frame into it.
  void Render(Surface& screen);
  // Threads a frame is drawn on (the page's own included).
  int threads() const { return frame_.renderer().bandCount(); }
  // In the program with shared memory, true once the frames are drawn on its helper threads too:
  // from the first frame after their workers have loaded (until then the page's thread draws alone).
  bool UseHelpersWhenReady();

 private:
  CanvasText text_;
  SoftwareFrame frame_;
};
