#pragma once
// A bitmap that shapes are painted into, one call after another, with source-over blending and
// anti-aliased edges. Units are pixels, (0, 0) is the top-left corner and y points down; the current
// transform (translate, rotate, scale, kept on a Save/Restore stack) maps shape units to pixels, so a
// character can be drawn in its own units and placed, turned or mirrored as a whole.
// (The interface tree's root, platform/ui/Canvas, is another thing altogether.)
//
//   PictureCanvas canvas(256, 256);
//   canvas.Draw(Shape::Circle({128, 128}, 90), {.fill = Palette::Pink, .outline = Palette::Ink,
//                                               .outlineWidth = 6, .shadow = Shadow{}});
//   Picture picture = canvas.ToPicture(100, {0.5f, 0.5f}, "ball");
//
// Painting waits until pixels are needed (PixelAt, ToPicture, or a canvas painting this one); each
// call is recorded with the canvas state of its moment and a fingerprint of what it paints. A
// picture drawn by an earlier run with the same fingerprint is read back from PictureStore instead
// of painted again; the pixels are the same either way.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/kit/picture/PictureTransform.h"
#include "content/kit/picture/Paint.h"
#include "content/kit/picture/Shape.h"
#include "platform/base/Picture.h"

// A soft shadow: the shape's silhouette moved by `offset`, blurred and tinted.
struct Shadow {
  Vector2 offset{0, 6};
  float blur = 10;  // width of the soft fade (about two standard deviations of the blur)
  Color color{0.15f, 0.05f, 0.25f, 0.28f};
};

// Everything Draw paints for a shape, in order: shadow, fill, outline (centred on the edge).
struct Style {
  std::optional<Paint> fill;
  Color outline = Color::clear();
  float outlineWidth = 0;
  std::optional<Shadow> shadow;
};

class PictureCanvas {
 public:
  // Sizes outside 0..8192 log an error and are clamped.
  PictureCanvas(int width, int height, Color background = Color::clear());

  int width() const { return width_; }
  int height() const { return height_; }

  // Sets every pixel, ignoring the transform and opacity.
  void Clear(Color color);

  // The transform stack. Each call changes the current transform so that it acts before the old one.
  void Save();
  void Restore();
  void Translate(Vector2 offset);
  void Rotate(float degrees);
  void Rotate(float degrees, Vector2 around);
  void Scale(float factor) { Scale(Vector2{factor, factor}); }
  void Scale(Vector2 factors);
  const PictureTransform& transform() const { return state_.transform; }
  void SetTransform(const PictureTransform& transform) { state_.transform = transform; }
  // Multiplies the alpha of everything drawn until the matching Restore.
  void SetOpacity(float opacity) { state_.opacity = Mathf::Clamp01(opacity); }
  float opacity() const { return state_.opacity; }

  void Fill(const Shape& shape, const Paint& paint);
  // A stroke `width` wide centred on the shape's edge.
  void Stroke(const Shape& shape, float width, const Paint& paint);
  // The shape's soft shadow alone. Offset and blur are in shape units and grow with the transform's
  // scale, but do not turn with it: every part of a picture casts its shadow the same way.
  void CastShadow(const Shape& shape, const Shadow& shadow);
  void Draw(const Shape& shape, const Style& style);
  // Puts a soft shadow of everything drawn so far behind it (offset and blur in pixels).
  void DropShadow(const Shadow& shadow);
  // Paints another canvas through the current transform (smoothly resampled) and opacity.
  void DrawCanvas(const PictureCanvas& layer, float opacity = 1);

  // The colour of a pixel, straight alpha; outside the canvas it is clear.
  Color PixelAt(int x, int y) const;
  Picture ToPicture(float pixelsPerUnit = 100.0f, Vector2 pivot = {0.5f, 0.5f}, std::string name = {}) const;

 private:
  struct State {
    PictureTransform transform;
    float opacity = 1;
  };
  // A painting call waiting for the pixels, with the state it was made in.
  struct Operation {
    State state;
    std::function<void(PictureCanvas&)> paint;
  };
  void Record(uint64_t fingerprint, std::function<void(PictureCanvas&)> paint);
  // Paints what is waiting (the pixels exist from then on).
  void Flush() const;
  void FillNow(const Shape& shape, const Paint& paint);
  void CastShadowNow(const Shape& shape, const Shadow& shadow);
  void DrawNow(const Shape& shape, const Style& style);
  void DropShadowNow(const Shadow& shadow);
  void DrawCanvasNow(const PictureCanvas& layer, float opacity);
  struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };

  // Pixels that a shape (grown by `pad` pixels) may touch, clipped to the canvas unless asked not to.
  PixelBox BoxOf(const Shape::Bounds& bounds, float pad, bool clip = true) const;
  // Blends a premultiplied colour over a pixel.
  void BlendOver(int x, int y, Color premultiplied);
  Color Sample(float x, float y) const;

  int width_ = 0, height_ = 0;
  Color background_;             // premultiplied
  mutable std::vector<Color> pixels_;  // premultiplied; empty until the first Flush
  mutable std::vector<Operation> pending_;
  uint64_t fingerprint_ = 0;     // of the size, background and every call so far
  mutable State state_;
  std::vector<State> saved_;
};
