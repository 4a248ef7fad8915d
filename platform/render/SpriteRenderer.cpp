#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Transform.h"

Vector2 SpriteRenderer::boundsSize() const {
  if (!sprite) return {};
  Vector2 s = sprite->worldSize();
  Vector3 ls = transform()->lossyScale();
  return {std::fabs(s.x * ls.x), std::fabs(s.y * ls.y)};
}

Vector2 SpriteRenderer::boundsCenter() const {
  if (!sprite) return transform()->position().xy();
  Vector2 s = sprite->worldSize();
  Vector3 local{(0.5f - sprite->pivot.x) * s.x, (0.5f - sprite->pivot.y) * s.y, 0};
  return transform()->TransformPoint(local).xy();
}
