#pragma once
// What one frame draws, as plain data: textured quads and lines of text with their sort keys.
// Each drawing subsystem (sprites, particles, trails, skeletons, text, interface) adds its items;
// BuildFrame (Frame.h) sorts them for a camera into drawOrder(), and a renderer (software or
// window) walks drawOrder() and turns the items into pixels. Renderers never sort by themselves.
//
// Drawing order for one camera:
//   1. every mask quad (isMask), in world order: together they form the frame's mask buffer;
//   2. world items: drawing groups (SortingGroup, outermost first) and then the item's own key,
//      each level compared by sorting layer, order within it, depth (larger z is farther, drawn
//      first); remaining ties by submission order;
//   3. screen-space (interface) items, in submission order, only in the frame's last screen pass.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Picture.h"

enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// How an item's colour meets what is already drawn.
enum class BlendMode : uint8_t {
  Normal,    // straight alpha over
  Additive,  // colour x alpha added
};

// One level of a sort key: a sorting layer, the order within it and the depth.
struct DrawSortLevel {
  int group = 0;    // sorting layer
  int order = 0;    // order within the layer
  float depth = 0;  // world z: larger is farther
  // Identity of a drawing group (SortingGroup) so that two groups with equal keys stay apart;
  // 0 for the item's own level.
  uint32_t unit = 0;
};

struct DrawSortKey {
  // The item's own key.
  int group = 0;   // drawing group (sorting layer) order
  int order = 0;   // order within the group
  float depth = 0; // world z: larger is farther
  // Drawing groups (SortingGroup) the item is inside, outermost first: each sorts as one unit
  // among its neighbours, and the item sorts by its own key within the innermost one. Filled by
  // SortKeyFor (SortingGroup.h); deeper nesting than kMaxGroups counts as the innermost kept group.
  static constexpr int kMaxGroups = 3;
  uint8_t groupCount = 0;
  DrawSortLevel groups[kMaxGroups];
};

struct DrawQuad {
  // Null picture: a solid quad of the tint colour.
  const Picture* picture = nullptr;
  // Corners in world units (or screen pixels for screen-space items, origin at the bottom left),
  // counter-clockwise from the bottom left: bottom-left, bottom-right, top-right, top-left.
  Vector2 corners[4];
  // Picture coordinates of the same corners in 0..1 (v = 0 is the bottom row).
  Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Color tint = Color::white();
  DrawSortKey key;
  bool screenSpace = false;
  // A mask writes where its picture's alpha is above maskAlphaCutoff into the frame's mask buffer
  // instead of drawing colour (a null picture masks its whole quad).
  bool isMask = false;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // Axis-aligned clipping rectangle (scroll views) in the item's own units: world units for world
  // items, screen pixels for screen-space items; width <= 0 means none.
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  // The layer of the object that drew it (GameObject::layer, 0..31): a camera draws the item
  // when bit `cullingGroup` of its cullingMask is set.
  int cullingGroup = 0;
  BlendMode blend = BlendMode::Normal;
  float maskAlphaCutoff = 0.2f;
};

enum class TextAlign { Left, Center, Right };

// One line of text.
struct DrawText {
  std::string text;     // UTF-8, one line: the engine's emitters break lines and resolve rich-text tags
  // x: the left end, centre or right end of the line (per align); y: the vertical middle of the line.
  // World units or screen pixels.
  Vector2 position;
  float size = 0.5f;    // font size (em height), same units as position
  Color color = Color::black();
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool italic = false;
  float rotationDeg = 0;  // about position, counter-clockwise
  // Width to wrap at (same units); 0: no wrapping. The engine's emitters break lines themselves and leave it 0.
  float wrapWidth = 0;
  DrawSortKey key;
  bool screenSpace = false;
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  int cullingGroup = 0;
};

// An entry of the drawing order: which list and which index in it.
struct DrawItemRef {
  bool isText = false;
  uint32_t index = 0;
};

class DrawList {
 public:
  struct QuadItem {
    DrawQuad quad;
    uint32_t sequence;
  };
  struct TextItem {
    DrawText text;
    uint32_t sequence;
  };

  // Empties the list but keeps its storage (and the text buffers) for the next frame.
  void Clear() {
    quadCount_ = textCount_ = 0;
    sequence_ = 0;
    order_.clear();
  }
  void Add(const DrawQuad& q) { NewQuad() = q; }
  void Add(const DrawText& t) { NewText() = t; }
  // A fresh item at the end of the list, reset to defaults, for the caller to fill in place
  // (this reuses the storage of earlier frames, text buffers included).
  DrawQuad& NewQuad();
  DrawText& NewText();

  std::span<const QuadItem> quads() const { return {quads_.data(), quadCount_}; }
  std::span<const TextItem> texts() const { return {texts_.data(), textCount_}; }
  std::span<QuadItem> mutableQuads() { return {quads_.data(), quadCount_}; }
  std::span<TextItem> mutableTexts() { return {texts_.data(), textCount_}; }

  // The items to draw, in drawing order, as sorted by SortFrame / BuildFrame (Frame.h). Items left
  // out (culled, or screen-space items outside the last screen pass) do not appear.
  const std::vector<DrawItemRef>& drawOrder() const { return order_; }
  std::vector<DrawItemRef>& mutableDrawOrder() { return order_; }

 private:
  std::vector<QuadItem> quads_;
  std::vector<TextItem> texts_;
  size_t quadCount_ = 0, textCount_ = 0;
  uint32_t sequence_ = 0;
  std::vector<DrawItemRef> order_;
};

// A subsystem that has something to draw registers a source; the frame builder asks every source
// for its items once per frame.
class DrawSource {
 public:
  virtual ~DrawSource() = default;
  virtual void CollectDrawItems(DrawList& out) = 0;
};

namespace DrawSources {
void Register(DrawSource* source);
void Unregister(DrawSource* source);
// Adds the items of every registered source to `out`, in registration order.
void CollectAll(DrawList& out);
}  // namespace DrawSources
