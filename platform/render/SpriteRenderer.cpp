/*
 * Builds the sprite's quad for RenderWorld while enabled, and measures the sprite for callers that
 * need its bounds.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteGeometry.h"

// Taken from picture size and scale; the absolute value keeps a negative, mirroring scale from
// giving a negative size.
Vector2 SpriteRenderer::boundsSize() const {
  if (!sprite) return {};
  Vector2 s = sprite->worldSize();
  Vector3 ls = transform()->lossyScale();
  return {std::fabs(s.x * ls.x), std::fabs(s.y * ls.y)};
}

Vector2 SpriteRenderer::boundsCenter() const {
  if (!sprite) return transform()->position().xy();
  Vector2 s = sprite->worldSize();
  // The offset from pivot to middle: size 4 x 2 with pivot (0, 0) gives (2, 1).
  Vector3 local{(0.5f - sprite->pivot.x) * s.x, (0.5f - sprite->pivot.y) * s.y, 0};
  return transform()->TransformPoint(local).xy();
}

bool SpriteRenderer::BuildQuad(DrawQuad& q) const {
  if (!sprite || sprite->empty()) return false;
  Matrix4 toWorld = transform()->localToWorldMatrix();
  PlacePicture(*sprite, toWorld, flipX, flipY, q.corners, q.uv);
  // The quad holds a plain pointer, so the sprite must keep this picture until the frame is drawn.
  q.picture = sprite.get();
  q.tint = color;
  q.key = SortKeyFor(*this, sortingLayer, sortingOrder, toWorld.m[14]);
  q.maskInteraction = maskInteraction;
  q.blend = blend;
  q.cullingGroup = gameObject()->layer;
  return true;
}

void SpriteRenderer::OnEnable() { Engine::current().GetSystem<RenderWorld>().Add(this); }
void SpriteRenderer::OnDisable() { Engine::current().GetSystem<RenderWorld>().Remove(this); }
