#pragma once
// The rectangle of an interface element, next to its Transform. The rectangle is placed inside the
// parent's rectangle by anchors (fractions of the parent's size), a pivot (the fraction of its own
// size that sits at the anchored position) and a size difference to the anchors' span:
//
//   anchor span   = parent rect from anchorMin to anchorMax
//   size          = anchor span size + sizeDelta
//   pivot point   = anchor span corner + anchor span size * pivot + anchoredPosition
//
// So equal anchors give a fixed-size element at a point of the parent; spread anchors stretch it
// with the parent. The interface system lays elements out every frame and writes the pivot point
// into Transform::localPosition (x, y); moving the Transform (a tween, SetParent) moves
// anchoredPosition with it, so either may be used to place an element.

#include "platform/base/Math.h"
#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

class RectTransform final : public Component {
  COMPONENT(RectTransform)

 public:
  RectTransform() = default;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The rectangle in the element's own space (its pivot at the origin), as of the last layout.
  Rect rect() const { return rect_; }
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Moves the element now (the Transform too), not only at the next layout.
  void SetAnchoredPosition(Vector2 p);
  // Corners of the rectangle in world space (screen pixels under an overlay canvas): bottom-left,
  // top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]) const;
  Vector3 worldCenter() const;

  // Layout, called by the interface system: places this rectangle in its parent's rectangle
  // (given in the parent's own space) and writes the Transform's local x and y.
  void ApplyLayout(const Rect& parentRect);
  // For the root of a canvas: a rectangle of this size around the pivot, placed by the caller.
  void SetRootRect(Vector2 size);
  // Set by a layout group that arranges this element: anchors at the parent's top-left corner,
  // this size, and the pivot where the rectangle's top-left corner lands `left` and `top` in from
  // the parent's. The next layout then keeps to this place, whatever moved the Transform.
  void DriveTo(float left, float top, Vector2 size);
  // Sets sizeDelta so that the rectangle gets this size inside a parent rectangle (the anchors kept).
  void SetSizeInParent(Axis axis, float size, const Rect& parentRect);

 private:
  Rect rect_{-50, -50, 100, 100};
  // The local position the last layout wrote; a different value means the Transform was moved.
  Vector2 applied_;
  bool hasApplied_ = false;
  bool driven_ = false;  // placed by a layout group for the coming layout
};
