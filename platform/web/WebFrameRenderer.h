#pragma once
// Draws the current engine's frame in software, as the desktop's frame renderer does when it has no
// GPU: cameras with a target picture first, then the screen cameras by increasing depth, the
// interface on top; text through the browser's canvas.

#include <unordered_map>
#include <vector>

#include "platform/raster/SoftwareRenderer.h"
#include "platform/raster/Surface.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frame.h"
#include "platform/web/CanvasText.h"

class WebFrameRenderer {
 public:
  WebFrameRenderer();
  // Resizes `screen` to the engine's screen size and draws the frame into it.
  void Render(Surface& screen);
  // Threads a frame is drawn on (the page's own included).
  int threads() const { return renderer_.bandCount(); }
  // In the program with shared memory, true once the frames are drawn on its helper threads too:
  // from the first frame after their workers have loaded (until then the page's thread draws alone).
  bool UseHelpersWhenReady();

 private:
  DrawList list_;
  CanvasText text_;
  SoftwareRenderer renderer_;
  std::vector<CameraPass> passes_;
  std::unordered_map<const Picture*, Surface> targets_;
};
