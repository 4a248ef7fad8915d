#pragma once
// Parallax: every object below this one drifts along _direction at its own speed (drawn between the
// two bounds of _speedRanges, world units per second) and wraps around the main camera's view:
// a layer that has gone 30 per cent of the view beyond one edge comes back 30 per cent beyond the
// opposite one. Layers can fade in at the start and fade out on demand.

#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Parallax : public Behaviour {
  COMPONENT(Parallax)

 public:
  // The wrap line, in view fractions outside the view.
  static constexpr float kWrapMargin = 0.3f;

  Vector2 _speedRanges{0.2f, 0.9f};
  Vector3 _direction{-1, 0, 0};
  bool _startWithFade = false;
  float _timeFade = 1;
  // The moving layers and their speeds.
  std::vector<Ref<Transform>> _childrenObject;
  Ref<Camera> _cam;
  std::vector<float> _speed;
  // The sides layers leave by.
  bool _left = false, _right = false, _top = false, _bottom = false;

  void Awake() override;
  void Update() override;

  // Fades every layer's sprite out over _timeFade.
  void FadeOut();
};
