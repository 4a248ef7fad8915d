#pragma once
// Base of the interface elements that draw (Image, RawImage, Text). A graphic draws over its
// object's RectTransform rectangle; with raycastTarget it also takes the pointer there, which
// keeps the pointer from the world behind it.

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Rect.h"

class RectTransform;

// Where and how an element draws this frame, worked out by the interface system.
struct UIDrawContext {
  DrawList* out = nullptr;
  Matrix4 toSurface;        // element space to screen pixels (overlay) or world (other canvases)
  Rect rect;                // the element's rectangle in its own space
  float alpha = 1;          // product of the enclosing CanvasGroups
  bool screenSpace = true;
  DrawSortKey key;          // the canvas's key (world canvases)
  bool clipped = false;     // clip to `clip` (in surface units)
  Rect clip;

  // Puts this context's clip rectangle, if any, on a draw item (a DrawQuad or a DrawText).
  template <class Item> void ClipInto(Item& item) const {
    if (!clipped) return;
    item.clipX = clip.x;
    item.clipY = clip.y;
    item.clipW = clip.width;
    item.clipH = clip.height;
  }
};

class Graphic : public Behaviour {
 public:
  Graphic() { receivesUpdates_ = false; }

  Color color = Color::white();
  bool raycastTarget = true;

  // A colour multiplied in by the element's Button (pressed or disabled look).
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }

  RectTransform* rectTransform() const;

  // Adds this graphic's items.
  virtual void Emit(const UIDrawContext& context) const = 0;
  // The size it would like for layout (content size fitting): by default its current size.
  virtual Vector2 PreferredSize(const Rect& current) const { return current.size(); }

 protected:
  // The colour it draws with: its colour, the button tint and the groups' alpha.
  Color FinalColor(const UIDrawContext& c) const;
  // Adds a quad over `local` (in the element's space) with picture coordinates uv.
  void AddQuad(const UIDrawContext& c, const Rect& local, const Vector2 (&uv)[4], const Picture* picture,
               Color tint, BlendMode blend) const;

 private:
  Color stateTint_ = Color::white();
};
