#pragma once
// A ribbon left behind a moving object: the object's world positions are recorded as it moves
// (after the frame's LateUpdate) and each point lives for `time` seconds of game time. The ribbon
// narrows from startWidth at the object to endWidth at its oldest point and fades from startColor
// to endColor the same way.
//
// `emitting` off stops recording while the points already laid down age away; disabling the
// component hides the trail and forgets its points, so switching it on again starts afresh.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/DrawList.h"

class TrailRenderer : public Behaviour {
  COMPONENT(TrailRenderer)

 public:
  TrailRenderer() { receivesUpdates_ = false; }

  float time = 0.5f;              // seconds a point lives
  float startWidth = 0.2f;        // at the object
  float endWidth = 0;             // at the oldest point
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;  // the object must move this far before a new point is laid
  bool emitting = true;
  int sortingLayer = 0;
  int sortingOrder = 0;

  struct Point {
    Vector2 position;
    double born;  // game time
  };
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }

  // Removes every point.
  void Clear() { points_.clear(); }

  // Called once per frame by the render system: drops points older than `time` and lays a new one
  // where the object is now (when emitting and it has moved far enough).
  void Record(double now);
  // Adds the ribbon's quads (one per segment, the newest ending at the object) to `out`.
  void Emit(double now, DrawList& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Point> points_;
};
