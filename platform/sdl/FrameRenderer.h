#pragma once
// Draws the current engine's frame as PlanFrame lays it out: cameras with a target picture into
// their pictures first (so that the interface can show them the same frame), then the screen
// cameras by increasing depth into the screen surface, the interface on top.

#include <vector>

#include "platform/raster/SoftwareFrame.h"
#include "platform/raster/SoftwareRenderer.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/TtfText.h"

// Draws the screen passes of a frame elsewhere than into a Surface (the window's GPU renderer),
// from the polygons the software renderer prepares.
class ScreenDrawer {
 public:
  virtual ~ScreenDrawer() = default;
  // Starts a frame of that size.
  virtual void Begin(int width, int height) = 0;
  virtual void Clear(Color color) = 0;
  // Draws the polygons of one pass; false when it could not (the frame is then drawn in software
  // and handed over whole).
  virtual bool Draw(const std::vector<SoftwareRenderer::Polygon>& polygons) = 0;
  // Shows a frame drawn in software instead.
  virtual void ShowSoftware(const Surface& frame) = 0;
};

class FrameRenderer {
 public:
  // Makes layout measure text with the fonts this renderer draws with.
  FrameRenderer();

  // Resizes `screen` to the engine's screen size and draws the frame into it.
  void Render(Surface& screen) { Render(screen, nullptr); }
  // With a drawer, the screen passes go to it instead (cameras drawing into pictures are still drawn
  // in software); a frame it cannot draw (masks, or a polygon it refused) is drawn into `screen` and
  // handed to it. Returns true when the drawer drew the frame itself.
  bool Render(Surface& screen, ScreenDrawer* drawer);

  SoftwareRenderer& renderer() { return frame_.renderer(); }
  TtfText& text() { return text_; }
  const DrawList& drawList() const { return frame_.list(); }

 private:
  TtfText text_;
  SoftwareFrame frame_;
  bool DrawScreenPasses(ScreenDrawer& drawer);
};
