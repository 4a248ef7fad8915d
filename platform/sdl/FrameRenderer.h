#pragma once
// Draws the current engine's frame as PlanFrame lays it out: cameras with a target picture into
// their pictures first (so that the interface can show them the same frame), then the screen
// cameras by increasing depth into the screen surface, the interface on top.

#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Frame.h"
#include "platform/raster/SoftwareRenderer.h"
#include "platform/raster/Surface.h"
#include "platform/sdl/TtfText.h"

class FrameRenderer {
 public:
  // Makes layout measure text with the fonts this renderer draws with.
  FrameRenderer();

  // Resizes `screen` to the engine's screen size and draws the frame into it.
  void Render(Surface& screen);

  SoftwareRenderer& renderer() { return renderer_; }
  TtfText& text() { return text_; }
  const DrawList& drawList() const { return list_; }

 private:
  DrawList list_;
  TtfText text_;
  SoftwareRenderer renderer_;
  std::vector<CameraPass> passes_;
  // Off-screen surfaces of the target pictures, kept between frames.
  std::unordered_map<const Picture*, Surface> targets_;
};
