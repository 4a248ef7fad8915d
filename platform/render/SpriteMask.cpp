/*
 * Builds the mask quad for RenderWorld, which knows the mask only between OnEnable and OnDisable.
 */
#include "platform/render/SpriteMask.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteGeometry.h"

bool SpriteMask::BuildQuad(DrawQuad& q) const {
  if (!sprite || sprite->empty()) return false;
  Matrix4 toWorld = transform()->localToWorldMatrix();
  PlacePicture(*sprite, toWorld, false, false, q.corners, q.uv);
  q.picture = sprite.get();
  q.isMask = true;
  q.maskAlphaCutoff = alphaCutoff;
  // Layer and order stay 0: masks sort ahead of all world items anyway, so the key only ranks them
  // among themselves, by enclosing groups and depth.
  q.key = SortKeyFor(*this, 0, 0, toWorld.m[14]);
  q.cullingGroup = gameObject()->layer;
  return true;
}

void SpriteMask::OnEnable() { Engine::current().GetSystem<RenderWorld>().Add(this); }
void SpriteMask::OnDisable() { Engine::current().GetSystem<RenderWorld>().Remove(this); }
