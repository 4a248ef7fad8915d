#pragma once
// Places its object relative to an edge or corner of the visible area of the main camera:
// world position = the anchor's offset from the origin (half the view's width or height) + _position.
// It places the object when created and again on each resize notice while enabled.

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

class PositionRelativeToDeviceBounds : public Behaviour {
  COMPONENT(PositionRelativeToDeviceBounds)

 public:
  enum class AnchorX { Left = 0, Center = 1, Right = 2 };
  enum class AnchorY { Top = 0, Center = 1, Bottom = 2 };

  PositionRelativeToDeviceBounds() { receivesUpdates_ = false; }

  AnchorX _anchorX = AnchorX::Center;
  AnchorY _anchorY = AnchorY::Center;
  Vector3 _position;
  EventList _onResizeScreen;

  // The offset of an anchor from the origin for a camera of this size and aspect.
  static Vector2 AnchorOffset(AnchorX x, AnchorY y, float orthographicSize, float aspect);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Places the object again.
  void Reset();

 private:
  int subscription_ = 0;
};
