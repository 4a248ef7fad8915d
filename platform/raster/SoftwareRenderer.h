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
//
// A frame is drawn in two steps. First, on the calling thread, every item becomes polygons ready
// for the rasterizer: pictures are converted (PictureCache) and lines of text rendered
// (TextPictures), neither of which may run on two threads. Then the target is cut into horizontal
// strips, drawn at the same time on a small pool of threads kept for the renderer's life (the
// calling thread draws too): a few strips for each thread, taken by whichever thread is free, so
// that a thread that starts late or is slowed down takes fewer. Every strip clears its rows when
// asked to, then draws the polygons that reach its rows in order, clipped to them, and only reads
// the prepared data; a pixel (and its byte of the mask) belongs to exactly one strip, and a
// pixel's value does not depend on which rows are drawn with it, so any number of threads and
// strips gives the very same pixels.
//
// Two things are not drawn at all, with the same pixels: a polygon wholly under a later upright
// opaque one (skipCovered), and the unchanging bottom of a frame, from the last polygon covering
// the whole target (or the background) up to the first that differs from the previous frame's,
// which is kept as a layer and copied (keepLayers).

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/raster/PictureCache.h"
#include "platform/raster/Rasterizer.h"
#include "platform/raster/Surface.h"
#include "platform/raster/TextPictures.h"
#include "platform/raster/WorkerPool.h"

class Camera;

// The part of the world a target shows.
struct RenderView {
  Vector2 center;       // world point at the middle of the target
  Vector2 halfExtents;  // half the visible width and height in world units
  static RenderView Of(const Camera& camera);
};

class SoftwareRenderer {
 public:
  // Most bands a frame is cut into, whatever the processor count.
  static constexpr int kMaxBands = 8;
  // Fewest rows a band (or strip) is given: a smaller target is drawn in fewer bands.
  static constexpr int kMinBandRows = 8;
  // Strips a frame drawn on several threads is cut into, for each thread.
  static constexpr int kStripsPerBand = 3;

  // Draws in AutomaticBandCount() bands.
  SoftwareRenderer();
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  // Sampling of stretched or turned pictures; pictures drawn pixel for pixel are sampled nearest.
  Sampling sampling = Sampling::Bilinear;
  // Bilinear spans use SSE2 where the processor has it; false takes the portable path.
  bool useSimd = true;
  // Bilinear spans go two pixels at a time where the processor can (the same pixels).
  bool useWide = true;
  // Spans skip the pixels that can only sample a picture's clear margins (the same pixels).
  bool clipToContent = true;
  // Polygons wholly under a later upright opaque one (an opaque picture or colour, blended normally,
  // unmasked) are not drawn, nor the background under one that covers the whole target (the same
  // pixels: every pixel it covers it overwrites).
  bool skipCovered = true;
  // The unchanging bottom of a frame is kept as a layer: the polygons from the last one that covers
  // the whole target (or from the background) up to the first that differs from the previous
  // frame's (or touches the mask) are drawn once, and their pixels copied while they stay the same
  // (the same pixels: nothing under them shows through).
  bool keepLayers = true;

  void SetTextPictures(TextPictures* text) { text_ = text; }

  // The number of bands (and so of threads) frames are drawn in, at most kMaxBands: 1 draws on the
  // calling thread alone; 0 or less picks AutomaticBandCount(). The threads are started with the
  // first frame that uses them.
  void SetBandCount(int bands);
  int bandCount() const { return bandCount_; }
  // One band for each hardware thread, from 1 to kMaxBands.
  static int AutomaticBandCount();
  // The bands a target of `height` rows is drawn in: bandCount(), fewer for a low target.
  int BandsFor(int height) const;
  // The strips it is cut into: one on one thread, else kStripsPerBand for each band, fewer for a
  // low target (each has at least kMinBandRows rows).
  int StripsFor(int height) const;
  // Rows of band `band` (0 at the top) of a target cut into `bands` bands: as equal as can be.
  static PixelRect BandOf(int width, int height, int bands, int band);

  // Draws the items of list.drawOrder() into `target`, over what it holds.
  void Draw(const DrawList& list, const RenderView& view, Surface& target);
  // Clears `target` to `background` and draws the items over it: the pixels of target.Clear and
  // Draw, with the clearing shared out among the threads like the drawing.
  void Draw(const DrawList& list, const RenderView& view, Surface& target, Color background);
  // Lets the caches forget what has not been drawn for a while; call once per presented frame.
  void EndFrame();

  // A polygon ready for the rasterizer (target pixels, texels), made on the calling thread and only
  // read by the bands; other drawers (the window's GPU renderer) draw the same polygons.
  struct Polygon {
    RasterVertex vertices[4];
    int count = 0;
    RasterPaint paint;
    PixelRect clip;
  };
  // Turns the items of list.drawOrder() into polygons for a target of that size, without drawing
  // them. The textures they point at stay valid until EndFrame.
  const std::vector<Polygon>& PreparePolygons(const DrawList& list, const RenderView& view, int width, int height);

  PictureCache& pictures() { return pictures_; }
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

  // Turns the items of the drawing order into polygons_ (the part that must run on one thread).
  void Prepare(const DrawList& list, const RenderView& view);
  void PrepareQuad(const DrawQuad& quad, const Mapping& mapping);
  void PrepareText(const DrawText& text, const Mapping& mapping);
  // Finds the polygons under later opaque ones (skipCovered), and the last that covers the whole
  // target.
  void SkipCovered();
  // The target pixels a polygon surely paints opaque (empty for any other polygon).
  PixelRect OpaqueRectOf(const Polygon& polygon) const;
  // The clip rectangle of an item in target pixels (the whole target when it has none).
  PixelRect ClipOf(const Mapping& mapping, float x, float y, float w, float h) const;
  void DrawFrame(const DrawList& list, const RenderView& view, Surface& target, const Color* background);
  // What the strips of a frame do with its layer: copy its rows first (or clear them, with a
  // background), draw the polygons from `drawFrom` (mask polygons all), and copy their rows into
  // the layer once the polygons before `captureAt` are drawn (none when negative).
  struct StripPlan {
    const Color* background = nullptr;
    bool clearMask = false;
    std::vector<uint32_t>* layer = nullptr;
    bool copyLayer = false;
    size_t drawFrom = 0;
    std::ptrdiff_t captureAt = -1;
  };
  // Clears the rows of one strip (or copies them from the layer) and its rows of the mask (when
  // polygons write the mask), then draws every polygon that reaches them, clipped to them, with the
  // strip's rasterizer.
  void DrawStrip(int strip, int strips, Surface& target, const StripPlan& plan);
  // Sets the plan's layer work for this frame's polygons and remembers them for the next frame.
  void PlanLayer(const Surface& target, const Color* background, StripPlan& plan);

  PictureCache pictures_;
  TextPictures* text_ = nullptr;
  std::vector<Polygon> polygons_;
  // Per polygon, rows [first, second) outside which it covers nothing (a strip skips it there).
  std::vector<std::pair<int, int>> polygonRows_;
  std::vector<uint8_t> mask_;
  int targetWidth_ = 0, targetHeight_ = 0;
  // A polygon of this frame paints the whole target opaque (its background need not be cleared):
  // the last such, or -1.
  bool targetCovered_ = false;
  std::ptrdiff_t lastCover_ = -1;
  // Per polygon, the first later polygon that hides it wholly, or -1.
  std::vector<std::ptrdiff_t> hiddenBy_;

  // A target's layer (per target and per draw into it in a frame): the polygons of its last frame
  // from its base on (with their pictures' revisions), and its pixels after the first `count`.
  struct Layer {
    std::vector<Polygon> previous;
    std::vector<uint64_t> revisions;
    bool fromBackground = false;
    Color background;
    uint32_t settings = 0;
    int width = 0, height = 0;
    size_t count = 0;
    std::vector<uint32_t> pixels;
    uint64_t lastFrame = 0;
  };
  std::map<std::pair<const Surface*, int>, Layer> layers_;
  // The targets drawn into this frame, with how many times (kept, like every buffer of a frame, so
  // that a steady frame allocates nothing).
  std::vector<std::pair<const Surface*, int>> drawsThisFrame_;
  struct Cover {
    PixelRect rect;
    std::ptrdiff_t index;
  };
  std::vector<Cover> covers_;
  uint64_t frame_ = 0;
  Stats stats_;

  int bandCount_ = 1;
  // A strip's rasterizer, on a cache line of its own: it counts the pixels it touches as it goes,
  // and two threads writing to one line would slow each other down.
  struct alignas(64) BandRasterizer {
    Rasterizer rasterizer;
  };
  // One for each strip of a frame (as many as the most strips drawn so far).
  std::vector<BandRasterizer> bandRasterizers_;
  // bandCount_ - 1 helper threads; made by the first frame drawn in more than one band.
  std::unique_ptr<WorkerPool> workers_;
};
