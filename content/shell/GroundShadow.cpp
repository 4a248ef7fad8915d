/*
 * Moves the shadow to the ground under the target's feet, reading the ground height from the
 * target's scale and the fading from the feet's height above it.
 */
#include "content/shell/GroundShadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void GroundShadow::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  const float scale = t->localScale.x;
  const float span = nearScale - farScale;
  // With the default fields a scale of 0.86 gives depth 0.5 and groundY -2.5; equal scales would
  // divide by zero, so they count as the front.
  const float depth = span != 0 ? std::clamp((scale - farScale) / span, 0.0f, 1.0f) : 1.0f;
  const float groundY = farGroundY + (nearGroundY - farGroundY) * depth;
  const Vector3 feet = t->position();
  const float height = std::max(0.0f, feet.y - groundY);
  const float lift = fadeHeight > 0 ? std::clamp(height / fadeHeight, 0.0f, 1.0f) : 0.0f;
  transform()->SetPosition({feet.x, groundY, 0});
  const float s = baseScale * scale * (1 - 0.4f * lift);
  transform()->SetLocalScale({s, s, 1});
  if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->color.a = 1 - 0.8f * lift;
}
