#pragma once
// An orthographic 2D camera. The main camera is the first active camera tagged "MainCamera"
// (else the first active camera). A camera with a target picture renders into it instead of the screen.

#include "platform/base/Math.h"
#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"

class Camera : public Behaviour {
  COMPONENT(Camera)

 public:
  Camera() { receivesUpdates_ = false; }

  // Half the height of the view in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor{0.2f, 0.3f, 0.45f, 1};
  // Cameras draw in increasing depth; the main camera's picture is the screen.
  float depth = 0;
  // When set, the camera renders into this picture (its size gives the aspect).
  PicturePtr targetPicture;
  // Layers this camera draws: bit n stands for GameObject::layer n; -1 (every bit) draws all.
  int cullingMask = -1;

  static Camera* main();

  float aspect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Half extents of the view in world units.
  Vector2 halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
};
