#pragma once
// Draws a frame's DrawList into a Surface on the CPU: the same pixels in the window and in
// screenshots, with or without a display.
//
//   surface.Clear(camera->backgroundColor);
//   BuildFrame(...);                       // fills list.drawOrder() for the camera
//   renderer.Draw(list, RenderView::Of(*camera), surface);
//
// The renderer walks drawOrder() as it is. Masks (first in the order) fill a coverage buffer that
// masked items read; world items go through the view, screen-space items are in pixels from the
// bottom left. Lines of text become pictures through a TextPictures.

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/Rasterizer.h"
#include "platform/sdl/Surface.h"
#include "platform/sdl/TextPictures.h"

class Camera;

// The part of the world a target shows.
struct RenderView {
  Vector2 center;       // world point at the middle of the target
  Vector2 halfExtents;  // half the visible width and height in world units
  static RenderView Of(const Camera& camera);
};

class SoftwareRenderer {
 public:
  // Sampling of stretched or turned pictures; pictures drawn pixel for pixel are sampled nearest.
  Sampling sampling = Sampling::Bilinear;

  void SetTextPictures(TextPictures* text) { text_ = text; }

  // Draws the items of list.drawOrder() into `target`, over what it holds.
  void Draw(const DrawList& list, const RenderView& view, Surface& target);
  // Lets the caches forget what has not been drawn for a while; call once per presented frame.
  void EndFrame();

  PictureCache& pictures() { return pictures_; }
  Rasterizer& rasterizer() { return rasterizer_; }
  struct Stats {
    int quads = 0, texts = 0, masks = 0;
    uint64_t pixels = 0;
  };
  // Counts since the last EndFrame.
  const Stats& stats() const { return stats_; }

 private:
  // Maps item positions (world units, or screen pixels from the bottom left) to target pixels.
  struct Mapping {
    float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;  // pixel = offset + position * scale (y down)
    Vector2 ToPixel(Vector2 p) const { return {offsetX + p.x * scaleX, offsetY + p.y * scaleY}; }
  };

  void DrawQuadItem(const DrawQuad& quad, const Mapping& mapping);
  void DrawTextItem(const DrawText& text, const Mapping& mapping);
  // The clip rectangle of an item in target pixels (the whole target when it has none).
  PixelRect ClipOf(const Mapping& mapping, float x, float y, float w, float h) const;

  PictureCache pictures_;
  TextPictures* text_ = nullptr;
  Rasterizer rasterizer_;
  std::vector<uint8_t> mask_;
  int targetWidth_ = 0, targetHeight_ = 0;
  Stats stats_;
};
