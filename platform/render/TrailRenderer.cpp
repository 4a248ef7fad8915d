/*
 * Records an object's path as timed points and draws it as one quad per segment. Record ages and
 * appends to points_, which stays ordered from oldest to newest; Emit only reads it and adds a
 * last segment to the object's current position. Both need the same game clock, since ages are
 * differences between `now` and `born`.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingGroup.h"

void TrailRenderer::Record(double now) {
  // Age first: a point older than the trail's time is gone even when nothing new comes.
  auto firstAlive = std::find_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now - p.born <= time; });
  // Points are appended in time order, so the expired ones sit at the front; if none is alive, the
  // whole list goes.
  points_.erase(points_.begin(), firstAlive);
  if (!emitting) return;
  Vector2 here = transform()->position().xy();
  if (points_.empty() || Vector2::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::Emit(double now, DrawList& out) const {
  // The fraction below divides by time, and n - 1 needs at least one point.
  if (time <= 0 || points_.empty()) return;
  Vector3 head = transform()->position();
  const DrawSortKey key = SortKeyFor(*this, sortingLayer, sortingOrder, head.z);
  const int layer = gameObject()->layer;
  auto fraction = [&](double born) { return Mathf::Clamp01(static_cast<float>((now - born) / time)); };

  // Oldest to newest, then on to the object itself while it still lays points.
  const size_t n = points_.size();
  const bool toHead = emitting && Vector2::Distance(points_.back().position, head.xy()) > 1e-5f;
  // Three points make two segments, or three with the one to the head.
  const size_t segments = n - 1 + (toHead ? 1 : 0);
  for (size_t i = 0; i < segments; ++i) {
    Vector2 a = points_[i].position;
    Vector2 b = i + 1 < n ? points_[i + 1].position : head.xy();
    float ta = fraction(points_[i].born);
    float tb = i + 1 < n ? fraction(points_[i + 1].born) : 0.0f;
    Vector2 dir = (b - a).normalized();
    // Coinciding points give no direction to build a normal from.
    if (dir == Vector2{}) continue;
    Vector2 normal{-dir.y, dir.x};
    // Half the width goes to each side. With time 0.5, a point 0.25 s old has ta 0.5; widths 0.2
    // to 0 then give 0.1, so wa is 0.05.
    float wa = Mathf::LerpUnclamped(startWidth, endWidth, ta) * 0.5f;
    float wb = Mathf::LerpUnclamped(startWidth, endWidth, tb) * 0.5f;
    DrawQuad& q = out.NewQuad();
    q.corners[0] = a - normal * wa;
    q.corners[1] = b - normal * wb;
    q.corners[2] = b + normal * wb;
    q.corners[3] = a + normal * wa;
    q.tint = Color::Lerp(startColor, endColor, (ta + tb) * 0.5f);
    q.key = key;
    q.cullingGroup = layer;
  }
}

void TrailRenderer::OnEnable() {
  points_.clear();
  Engine::current().GetSystem<RenderWorld>().Add(this);
}

void TrailRenderer::OnDisable() {
  points_.clear();
  Engine::current().GetSystem<RenderWorld>().Remove(this);
}
