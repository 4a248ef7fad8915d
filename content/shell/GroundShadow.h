#pragma once
// GroundShadow: keeps a soft shadow on the ground under a character that jumps and comes forward.
// The ground's height follows the character's scale (small at the back of the meadow, full size at
// the front), and the shadow shrinks and fades as the character rises above the ground.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

class GroundShadow : public Behaviour {
  COMPONENT(GroundShadow)

 public:
  Ref<Transform> target;
  // The ground's world height where the target has each scale.
  float farScale = 0.72f, farGroundY = -1.6f;
  float nearScale = 1, nearGroundY = -3.4f;
  // The shadow's own scale for a target of scale 1, and the height at which it has faded away.
  float baseScale = 0.8f;
  float fadeHeight = 3;

  void LateUpdate() override;
};
