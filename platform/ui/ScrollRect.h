#pragma once
// A scroll view: `content` (usually a child of the viewport) is moved by dragging the pointer
// inside the viewport, along the allowed axes. Clamped movement keeps the content covering the
// viewport (content smaller than the viewport stays at its pivot's side); with inertia the
// content coasts after release and slows down. The viewport clips what is drawn inside it.
//
// Drags are given by the interface system: a press on an element inside the scroll view becomes
// a drag once the pointer has moved a few pixels (the press then clicks nothing). With
// acceptsWorldPresses a press inside the viewport that no interface element takes (it lands on a
// scene object with its own collider, such as sprite items in the list) may drag it as well; the
// scene object still gets its own pointer events.
//
// onBeginDrag runs when a drag starts; onEndDrag in the frame the pointer is released, after the
// pointer has been routed to everything else, so a scene button released under the finger still
// sees what onBeginDrag set up. onValueChanged runs after the content has moved (once per frame).

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/ui/Rect.h"

class RectTransform;

class ScrollRect : public Behaviour {
  COMPONENT(ScrollRect)

 public:
  ScrollRect() { receivesUpdates_ = false; }

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  enum class MovementType { Unrestricted, Clamped };
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  // Fraction of the speed left after one second of coasting.
  float decelerationRate = 0.135f;
  bool clipsViewport = true;
  bool acceptsWorldPresses = false;
  EventList onValueChanged;
  EventList onBeginDrag;
  EventList onEndDrag;

  RectTransform* viewRect() const;
  // 0..1 on each axis: 0 shows the content's left (bottom) end, 1 its right (top) end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  // Driven by the interface system, with points on the canvas's surface (screen pixels for
  // overlay canvases, world points otherwise).
  void BeginDrag(Vector3 pressPoint);
  void Drag(Vector3 point);
  void EndDrag();
  // Once per frame: coasting, clamping and the change notice.
  void Tick(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Rect view;     // the viewport, in the content's parent space
    Rect content;  // the content, grown to at least the viewport's size (by its pivot)
  };
  bool GetBounds(Bounds& out) const;
  // How far the content must move (parent space) to stay within the limits.
  Vector2 ClampOffset(const Bounds& b) const;
  void MoveContent(Vector2 delta);
  Vector2 ToParentSpace(Vector3 surfacePoint) const;

  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartPosition_;
  Vector2 velocity_;
  Vector2 previousPosition_;
  bool havePrevious_ = false;
};
