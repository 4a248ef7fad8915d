#pragma once
// ParallaxDeep: every sprite of the object's subtree (its own included) flies into a vanishing
// point, shrinking to nothing and fading to half alpha, over and over, each at its own period
// (drawn between the two bounds of _timeRanges). Each pass restarts from the sprite's initial state.

#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

class ParallaxDeep : public Behaviour {
  COMPONENT(ParallaxDeep)

 public:
  ParallaxDeep() { receivesUpdates_ = false; }

  // Seconds per pass, lower and upper bound.
  Vector2 _timeRanges{2, 5};
  Ref<Transform> _commonPoint;
  std::vector<Ref<SpriteRenderer>> _childrenObject;
  Ref<Camera> _cam;
  std::vector<float> _time;

  void Start() override;
};
