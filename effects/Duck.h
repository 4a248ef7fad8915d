#pragma once
// Duck: a rubber duck of the yellow shampoo's show with a body of its own. On its first frame it
// faces a random way and is launched up from below the tub (ForceDuck, also the show's relaunch); a
// finger sliding over it squeaks it and flicks it up; at the show's end ExitDuck pushes it off.
//
// Positions are world positions: its containers stand at the world origin.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

class Duck : public Behaviour {
  COMPONENT(Duck)

 public:
  Duck() { receivesUpdates_ = false; }

  // Smallest (x) and largest (y) upward launch impulse, and the launch's leftmost and rightmost x.
  Vector2 _minmaxYforce{0.55f, 0.75f};
  Vector2 _minmaxXpos{-3, 4};
  // Strength of a flick.
  float _generalForce = 0.6f;
  // Depth it is launched at.
  float _depth = -1;
  Running<Ref<SpriteRenderer>> _sp;
  Running<Ref<Rigidbody2D>> _rb;
  // The last launch impulse.
  Running<float> _initForceY = 0;

  static constexpr float kLaunchY = -2;
  static constexpr float kExitPush = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void OnPointerEnter() override;

  void ForceDuck();
  void ExitDuck();

  // The squeaks now sounding (stopped with the duck).
  Running<std::vector<Ref<AudioSource>>> _sounds;
};
