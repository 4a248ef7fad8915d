/*
 * Converts points between screen pixels, viewport fractions and world units for a view centred on
 * the camera's position. Screen and world conversions go through the viewport, and pixel sizes
 * come from the target picture when set, else from the screen.
 */
#include "platform/core/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

Camera* Camera::main() { return Engine::current().MainCamera(); }

int Camera::pixelWidth() const { return targetPicture ? targetPicture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetPicture ? targetPicture->height() : Screen::height(); }

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / h : 1.0f;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  Vector3 c = transform()->position();
  Vector2 half = halfExtents();
  // Viewport 0 to 1 spans minus to plus half: with c.x 0 and half.x 8, v.x 0.75 gives 4. Rotation
  // plays no part.
  return {c.x + (v.x * 2 - 1) * half.x, c.y + (v.y * 2 - 1) * half.y, c.z + v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
  Vector3 c = transform()->position();
  Vector2 half = halfExtents();
  // A view of zero width puts every x at the centre, 0.5, instead of dividing by zero.
  float vx = half.x != 0 ? ((w.x - c.x) / half.x + 1) * 0.5f : 0.5f;
  float vy = half.y != 0 ? ((w.y - c.y) / half.y + 1) * 0.5f : 0.5f;
  return {vx, vy, w.z - c.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  return {w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
