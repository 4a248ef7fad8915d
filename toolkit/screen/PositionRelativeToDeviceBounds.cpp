/*
 * Places the object through Reset, which reads the main camera's size and aspect at that moment. A
 * change of the camera that raises no notice therefore leaves the object where it was, and without
 * a main camera it is not moved.
 */
#include "toolkit/screen/PositionRelativeToDeviceBounds.h"

#include "platform/core/Camera.h"
#include "platform/core/Transform.h"
#include "toolkit/screen/ScreenResolution.h"

// Center leaves its component untouched. For size 3.75 and aspect 1.776, Right with Top gives
// (6.66, 3.75).
Vector2 PositionRelativeToDeviceBounds::AnchorOffset(AnchorX x, AnchorY y, float orthographicSize, float aspect) {
  const float halfWidth = orthographicSize * aspect;
  Vector2 offset;
  if (x == AnchorX::Left) offset.x = -halfWidth;
  else if (x == AnchorX::Right) offset.x = halfWidth;
  if (y == AnchorY::Top) offset.y = orthographicSize;
  else if (y == AnchorY::Bottom) offset.y = -orthographicSize;
  return offset;
}

void PositionRelativeToDeviceBounds::Awake() { Reset(); }

void PositionRelativeToDeviceBounds::OnEnable() {
  subscription_ = ScreenResolution::OnResizeCamera.Add(this, [this] { Reset(); });
}

void PositionRelativeToDeviceBounds::OnDisable() {
  ScreenResolution::OnResizeCamera.Remove(subscription_);
  subscription_ = 0;
}

void PositionRelativeToDeviceBounds::Reset() {
  Camera* cam = Camera::main();
  if (!cam) return;
  Vector2 offset = AnchorOffset(_anchorX, _anchorY, cam->orthographicSize, cam->aspect());
  transform()->SetPosition(Vector3(offset.x, offset.y, 0) + _position);
}
