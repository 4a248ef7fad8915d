/*
 * Lays the picture out around its pivot in local units, then moves the corners into the world.
 */
#include "platform/render/SpriteGeometry.h"

void PlacePicture(const Picture& picture, const Matrix4& toWorld, bool flipX, bool flipY, Vector2 corners[4],
                  Vector2 uv[4]) {
  Vector2 size = picture.worldSize();
  // Mirroring about the pivot: the picture's far side moves to the near side.
  float px = flipX ? 1 - picture.pivot.x : picture.pivot.x;
  float py = flipY ? 1 - picture.pivot.y : picture.pivot.y;
  // Size 2 x 1 with pivot x 0.25 spans x -0.5..1.5; flipped, px is 0.75 and the span is -1.5..0.5.
  float x0 = -px * size.x, x1 = (1 - px) * size.x;
  float y0 = -py * size.y, y1 = (1 - py) * size.y;
  const Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // A flip swaps picture coordinates, not corners, so the local corners stay counter-clockwise.
  float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
  float v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;
  const Vector2 pictureUv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    corners[i] = toWorld.MultiplyPoint(Vector3(local[i])).xy();
    uv[i] = pictureUv[i];
  }
}
