/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into a rectangle around the pivot and a
 * local position on the Transform. ApplyLayout does the full computation and remembers the
 * position it wrote, which lets the next layout tell an outside move from its own.
 * SetSizeWithCurrentAnchors and SetAnchoredPosition also update the result at once, while DriveTo
 * and SetSizeInParent only change inputs for the next ApplyLayout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  // The anchors' span is what the last layout saw: size - sizeDelta.
  int i = static_cast<int>(axis);
  float current = i == 0 ? rect_.width : rect_.height;
  // A width of 100 with sizeDelta.x 20 means a span of 80, so asking for 150 stores 70.
  float span = current - (i == 0 ? sizeDelta.x : sizeDelta.y);
  if (i == 0) {
    sizeDelta.x = size - span;
    rect_.width = size;
    rect_.x = -pivot.x * size;
  } else {
    sizeDelta.y = size - span;
    rect_.height = size;
    rect_.y = -pivot.y * size;
  }
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  Vector2 delta = p - anchoredPosition;
  anchoredPosition = p;
  Transform* t = transform();
  if (!t) return;
  t->SetLocalPosition(t->localPosition + Vector3{delta.x, delta.y, 0});
  // Without this shift the next layout would take the move for an outside one and add it twice.
  if (hasApplied_) applied_ += delta;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  Matrix4 m = transform()->localToWorldMatrix();
  corners[0] = m.MultiplyPoint({rect_.xMin(), rect_.yMin(), 0});
  corners[1] = m.MultiplyPoint({rect_.xMin(), rect_.yMax(), 0});
  corners[2] = m.MultiplyPoint({rect_.xMax(), rect_.yMax(), 0});
  corners[3] = m.MultiplyPoint({rect_.xMax(), rect_.yMin(), 0});
}

Vector3 RectTransform::worldCenter() const {
  Vector2 c = rect_.center();
  return transform()->TransformPoint({c.x, c.y, 0});
}

void RectTransform::ApplyLayout(const Rect& parent) {
  Transform* t = transform();
  const Vector3& local = t->localPosition;
  // Someone moved the Transform since the last layout: the element moves with it (unless a layout
  // group has placed it).
  if (!driven_ && hasApplied_ && (local.x != applied_.x || local.y != applied_.y)) anchoredPosition += local.xy() - applied_;
  // The flag covers one layout, so a group has to call DriveTo again before each.
  driven_ = false;

  Vector2 spanMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
  Vector2 spanMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
  Vector2 size = spanMax - spanMin + sizeDelta;
  Vector2 at{spanMin.x + (spanMax.x - spanMin.x) * pivot.x + anchoredPosition.x,
             spanMin.y + (spanMax.y - spanMin.y) * pivot.y + anchoredPosition.y};
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  t->SetLocalPosition({at.x, at.y, local.z});
  applied_ = at;
  hasApplied_ = true;
}

void RectTransform::SetRootRect(Vector2 size) {
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Vector3 local = transform()->localPosition;
  applied_ = local.xy();
  hasApplied_ = true;
}

void RectTransform::DriveTo(float left, float top, Vector2 size) {
  anchorMin = anchorMax = {0, 1};
  sizeDelta = size;
  // y grows upward from the top anchor, hence the minus: left 10, top 5, size 40 by 20 and a
  // centred pivot give (30, -15).
  anchoredPosition = {left + pivot.x * size.x, -(top + (1 - pivot.y) * size.y)};
  driven_ = true;
}

void RectTransform::SetSizeInParent(Axis axis, float size, const Rect& parent) {
  if (axis == Axis::Horizontal) sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
  else sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}
