#pragma once
// What one frame draws, as plain data: textured quads and text runs with their sort keys.
// Each drawing subsystem (sprites, particles, trails, skeletons, text, interface) adds its items;
// a renderer (software or window) sorts them and turns them into pixels.
//
// Sort order for world items: drawing group (sorting layer), then order within the group, then
// depth (larger z is farther, drawn first), then submission order. Screen-space (interface)
// items are drawn after every world item, in submission order.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Picture.h"

enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

struct DrawSortKey {
  int group = 0;   // drawing group (sorting layer) order
  int order = 0;   // order within the group
  float depth = 0; // world z: larger is farther
};

struct DrawQuad {
  // Null picture: a solid quad of the tint colour.
  const Picture* picture = nullptr;
  // Corners in world units (or screen pixels for screen-space items), counter-clockwise from the
  // bottom left: bottom-left, bottom-right, top-right, top-left.
  Vector2 corners[4];
  // Picture coordinates of the same corners in 0..1 (v = 0 is the bottom row).
  Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Color tint = Color::white();
  DrawSortKey key;
  bool screenSpace = false;
  // A mask writes its picture's alpha into the mask buffer instead of drawing colour.
  bool isMask = false;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Screen-space clipping rectangle in pixels (scroll views); width <= 0 means none.
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  // Which cameras draw it: bit per camera culling group; all by default.
  int cullingGroup = 0;
};

enum class TextAlign { Left, Center, Right };

struct DrawText {
  std::string text;     // UTF-8; rich-text tags already resolved into runs by the caller
  Vector2 position;     // anchor point, world units or screen pixels
  float size = 0.5f;    // line height, same units as position
  Color color = Color::black();
  TextAlign align = TextAlign::Center;
  bool bold = false;
  float rotationDeg = 0;
  // Width to wrap at (same units); 0: no wrapping.
  float wrapWidth = 0;
  DrawSortKey key;
  bool screenSpace = false;
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  int cullingGroup = 0;
};

class DrawList {
 public:
  void Clear() {
    quads_.clear();
    texts_.clear();
    sequence_ = 0;
  }
  void Add(const DrawQuad& q) { quads_.push_back({q, sequence_++}); }
  void Add(const DrawText& t) { texts_.push_back({t, sequence_++}); }

  struct QuadItem {
    DrawQuad quad;
    uint32_t sequence;
  };
  struct TextItem {
    DrawText text;
    uint32_t sequence;
  };
  const std::vector<QuadItem>& quads() const { return quads_; }
  const std::vector<TextItem>& texts() const { return texts_; }

 private:
  std::vector<QuadItem> quads_;
  std::vector<TextItem> texts_;
  uint32_t sequence_ = 0;
};

// A subsystem that has something to draw registers a source; the renderer asks every source
// for its items once per frame, per camera.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void CollectDrawItems(DrawList& out) = 0;
};

namespace DrawSources {
void Register(DrawSource* source);
void Unregister(DrawSource* source);
// Fills `out` with the items of every registered source, in registration order.
void CollectAll(DrawList& out);
}  // namespace DrawSources
