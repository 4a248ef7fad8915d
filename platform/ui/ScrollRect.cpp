/*
 * Scrolls a content element behind a view by changing its anchored position. Pointer calls run
 * BeginDrag, Drag, EndDrag, while Tick measures speed during a drag and afterwards lets the
 * content coast and stop at the edges. All comparisons are made in the space of the content's
 * parent, where the pointer, both rectangles and the anchored position share units. GetBounds and
 * ClampOffset serve dragging and coasting alike; MoveContent applies the corrections.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace {
Matrix4 ParentToWorld(const Transform* t) { return t->parent() ? t->parent()->localToWorldMatrix() : Matrix4{}; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

// False when content or view is missing; callers then leave the content where it is.
bool ScrollRect::GetBounds(Bounds& b) const {
  RectTransform* c = content.get();
  RectTransform* v = viewRect();
  if (!c || !v) return false;
  const Transform* ct = c->transform();
  const Matrix4 worldToParent = ParentToWorld(ct).InverseAffine();
  // The view may sit elsewhere in the hierarchy, so it goes through world space into the content's
  // parent space.
  b.view = TransformedBounds(worldToParent * v->transform()->localToWorldMatrix(), v->rect());
  b.content = TransformedBounds(Matrix4::TRS(ct->localPosition, ct->localRotation, ct->localScale), c->rect());
  // Content smaller than the view is treated as view-sized, grown away from its pivot.
  float excessX = b.view.width - b.content.width, excessY = b.view.height - b.content.height;
  if (excessX > 0) {
    // View 100, content 60 and pivot 0.5 move the left edge by 20 on growing to 100. With a pivot
    // at the top, short content keeps its top edge in place.
    b.content.x -= excessX * c->pivot.x;
    b.content.width = b.view.width;
  }
  if (excessY > 0) {
    b.content.y -= excessY * c->pivot.y;
    b.content.height = b.view.height;
  }
  return true;
}

// The move that brings the content back over the view, zero when it already covers it. GetBounds
// has made the content at least view-sized, so at most one side per axis can show a gap: view
// 0..100 over content 10..210 gives -10.
Vector2 ScrollRect::ClampOffset(const Bounds& b) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    if (b.content.xMin() > b.view.xMin()) offset.x = b.view.xMin() - b.content.xMin();
    else if (b.content.xMax() < b.view.xMax()) offset.x = b.view.xMax() - b.content.xMax();
  }
  if (vertical) {
    if (b.content.yMin() > b.view.yMin()) offset.y = b.view.yMin() - b.content.yMin();
    else if (b.content.yMax() < b.view.yMax()) offset.y = b.view.yMax() - b.content.yMax();
  }
  return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
  // This moves the Transform at once, so a GetBounds straight afterwards sees the new place.
  if (RectTransform* c = content.get()) c->SetAnchoredPosition(c->anchoredPosition + delta);
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b;
  if (!GetBounds(b)) return {};
  auto axis = [](float viewMin, float contentMin, float viewSize, float contentSize) {
    float hidden = contentSize - viewSize;
    if (hidden <= 1e-4f) return viewMin > contentMin + 1e-4f ? 1.0f : 0.0f;
    // 0 shows the left or bottom end, 1 the opposite one. A view of 100 starting at 0 over content
    // of 300 starting at -50 gives 50 / 200 = 0.25.
    return (viewMin - contentMin) / hidden;
  };
  return {axis(b.view.xMin(), b.content.xMin(), b.view.width, b.content.width),
          axis(b.view.yMin(), b.content.yMin(), b.view.height, b.content.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Bounds b;
  if (!GetBounds(b)) return;
  // The inverse of normalizedPosition: 0.25 with 200 units hidden puts the content's left edge 50
  // before the view's. The value is not limited here.
  float target = b.view.xMin() - value * (b.content.width - b.view.width);
  MoveContent({target - b.content.xMin(), 0});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Bounds b;
  if (!GetBounds(b)) return;
  float target = b.view.yMin() - value * (b.content.height - b.view.height);
  MoveContent({0, target - b.content.yMin()});
}

Vector2 ScrollRect::ToParentSpace(Vector3 surfacePoint) const {
  RectTransform* c = content.get();
  if (!c) return {};
  return ParentToWorld(c->transform()).InverseAffine().MultiplyPoint(surfacePoint).xy();
}

void ScrollRect::BeginDrag(Vector3 pressPoint) {
  RectTransform* c = content.get();
  if (!c) return;
  dragging_ = true;
  velocity_ = {};
  // Drag works from these two starting points rather than adding up steps, so content held at an
  // edge follows again once the pointer comes back to the matching place.
  dragStartPointer_ = ToParentSpace(pressPoint);
  dragStartPosition_ = c->anchoredPosition;
  onBeginDrag.Invoke();
}

void ScrollRect::Drag(Vector3 point) {
  RectTransform* c = content.get();
  if (!dragging_ || !c) return;
  Vector2 delta = ToParentSpace(point) - dragStartPointer_;
  Vector2 wanted = dragStartPosition_ + delta;
  // A locked axis keeps its present position, not the one from the start of the drag.
  if (!horizontal) wanted.x = c->anchoredPosition.x;
  if (!vertical) wanted.y = c->anchoredPosition.y;
  c->SetAnchoredPosition(wanted);
  Bounds b;
  if (GetBounds(b)) MoveContent(ClampOffset(b));
}

void ScrollRect::EndDrag() { dragging_ = false; }

// One frame of movement. When not dragging, content out of bounds is pulled back first; otherwise
// it coasts. Change detection comes last so that it sees the final position.
void ScrollRect::Tick(float dt) {
  RectTransform* c = content.get();
  if (!c) return;
  Bounds b;
  if (!GetBounds(b)) return;
  if (!dragging_) {
    Vector2 offset = ClampOffset(b);
    if (offset != Vector2{}) {
      MoveContent(offset);
      if (offset.x != 0) velocity_.x = 0;
      if (offset.y != 0) velocity_.y = 0;
    } else if (inertia && velocity_ != Vector2{} && dt > 0) {
      // decelerationRate is the share of speed left after one second, whatever the frame rate:
      // 0.25 over half a second keeps 0.5.
      float keep = std::pow(Mathf::Clamp01(decelerationRate), dt);
      velocity_ = velocity_ * keep;
      // Below one unit a second the content is at rest.
      if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
      if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
      MoveContent(velocity_ * dt);
      // The step may have passed an edge, so the bounds are taken again; an axis that had to be
      // corrected loses its speed.
      if (GetBounds(b)) {
        Vector2 stop = ClampOffset(b);
        MoveContent(stop);
        if (stop.x != 0) velocity_.x = 0;
        if (stop.y != 0) velocity_.y = 0;
      }
    } else if (!inertia) {
      velocity_ = {};
    }
  } else if (inertia && dt > 0 && havePrevious_) {
    Vector2 measured = (c->anchoredPosition - previousPosition_) / dt;
    // Blends towards the measured speed to smooth out uneven pointer steps: at dt 0.02 a fifth of
    // the difference is taken.
    velocity_ = Vector2::Lerp(velocity_, measured, Mathf::Clamp01(dt * 10));
  }
  // Comparing with the previous tick also catches moves made between ticks, by Drag or the
  // setters, and reports them once. The first tick has nothing to compare with and just records
  // the position.
  if (havePrevious_ && c->anchoredPosition != previousPosition_) onValueChanged.Invoke();
  previousPosition_ = c->anchoredPosition;
  havePrevious_ = true;
}

void ScrollRect::OnEnable() { Engine::current().GetSystem<UISystem>().Add(this); }
void ScrollRect::OnDisable() {
  // Ends any drag and coasting, so that neither resumes when the component is enabled again.
  dragging_ = false;
  velocity_ = {};
  Engine::current().GetSystem<UISystem>().Remove(this);
}
