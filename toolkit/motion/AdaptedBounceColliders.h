#pragma once
// AdaptedBounceColliders: four walls put at the edges of the main camera's view on the first frame
// (positions given as fractions of the view), which keep a bouncing ball on screen. Walls can be
// removed and brought back one by one.

#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class AdaptedBounceColliders : public Behaviour {
  COMPONENT(AdaptedBounceColliders)

 public:
  AdaptedBounceColliders() { receivesUpdates_ = false; }

  Ref<GameObject> _bouncingUp, _bouncingDown, _bouncingLeft, _bouncingRight;
  // Wall positions as fractions of the view.
  float _left = 0, _right = 1, _up = 1, _down = 0;
  Ref<Camera> _cam;

  void Start() override;

  // Hides each wall whose flag is true and shows each whose flag is false.
  void UnlockWalls(bool up, bool down, bool left, bool right);
};
