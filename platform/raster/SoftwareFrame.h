#pragma once
// The engine's frame drawn in software, shared by the desktop's and the browser's frame renderers:
// the camera passes planned, the draw list collected, cameras with a target picture drawn into
// surfaces of their own (the screen passes may show them), then the screen passes by increasing
// depth, the interface on top.

#include <unordered_map>
#include <vector>

#include "platform/raster/SoftwareRenderer.h"
#include "platform/raster/Surface.h"
#include "platform/render/DrawList.h"
#include "platform/render/Frame.h"

class SoftwareFrame {
 public:
  // The colour a pass clears to: its camera's background, always opaque on the screen.
  static Color BackgroundOf(const CameraPass& pass);

  // Plans the current frame and draws the passes into target pictures.
  void Begin();
  // Draws the screen passes into `screen`, resized to the engine's screen size.
  void DrawScreen(Surface& screen);
  // Ends the frame: forgets the surfaces of pictures no camera draws into any more.
  void End();

  SoftwareRenderer& renderer() { return renderer_; }
  const SoftwareRenderer& renderer() const { return renderer_; }
  const std::vector<CameraPass>& passes() const { return passes_; }
  DrawList& list() { return list_; }
  const DrawList& list() const { return list_; }

 private:
  DrawList list_;
  SoftwareRenderer renderer_;
  std::vector<CameraPass> passes_;
  // Off-screen surfaces of the target pictures, kept between frames.
  std::unordered_map<const Picture*, Surface> targets_;
};
