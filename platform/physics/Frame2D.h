#pragma once
// The 2D placement of a transform as the physics world sees it: a position, a turn about the view
// axis (radians) and a scale per axis. A mirrored transform has a negative y scale.

#include "platform/base/Math.h"

class Transform;

struct Frame2D {
  Vector2 position;
  float angle = 0;  // radians
  Vector2 scale{1, 1};

  // A local point (before scale) in the frame's parent space.
  Vector2 Apply(Vector2 local) const;
  // A point already scaled, turned and moved into the parent space.
  Vector2 ApplyUnscaled(Vector2 scaled) const;

  // The frame of an affine map given by its images of the x and y axes and its translation.
  static Frame2D FromAxes(Vector2 xAxis, Vector2 yAxis, Vector2 translation);
  // The world frame of a transform.
  static Frame2D World(const Transform& t);
  // The frame of `t` in the space of its ancestor `body` (the ancestor's world scale `bodyScale`
  // included, its position and turn not), computed from local values only so it stays exactly the
  // same while the whole tree moves.
  static Frame2D Relative(const Transform& t, const Transform& body, Vector2 bodyScale);
};
