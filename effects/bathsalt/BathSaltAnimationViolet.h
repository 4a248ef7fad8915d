#pragma once
// The violet bath salt's show: a disco. The backgrounds fade in (1 s), the speakers slide in from off
// stage (1 s), the microphone rises from below the screen (0.75 s), lights flash, the mirror ball
// spins, the floor blinks and the character dances. A touch on the character: a "yeah" and one of
// four dances (the third only queued behind what plays); the next touch is taken 2 s later. At the
// exit the speakers slide off, the balls fly up one after another and the microphone sinks.

#include <vector>

#include "bath/BathItemColor.h"
#include "effects/BathSaltAnimation.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltAnimationViolet : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationViolet)

 public:
  static constexpr float kFadeTime = 1;
  static constexpr float kSpeakersIn = 1;
  static constexpr float kMicroIn = 0.75f;
  static constexpr float kLocked = 2;
  // Viewport heights: the microphone waits below the screen, the balls and lights leave above it.
  static constexpr float kBelowScreen = -0.3f;
  static constexpr float kAboveScreen = 1.3f;
  static constexpr float kSpeakersOut = 1.5f;
  static constexpr float kBallsOut = 1;
  static constexpr Vector2 kBallsApart{0.05f, 0.1f};
  static constexpr float kLightsOut = 1;
  static constexpr float kMicroOut = 0.7f;
  static constexpr float kExitWait = 1.5f;

  BathSaltAnimationViolet() {
    _handEnabled = true;
    _idleAnim = "dance2";
  }

  BathItemColor _bathType = BathItemColor::VIOLET;
  Ref<SkeletonAnimation> _backLights, _equalizer, _colorball, _floor;
  Ref<Transform> _micro;
  Ref<Transform> _lights;
  std::vector<Ref<SkeletonAnimation>> _speakers;
  // Per speaker, where it stands off stage: a world x as the show enters, a viewport x as it leaves.
  std::vector<Vector2> _viewSpeakersPosition;
  std::vector<Ref<SpriteRenderer>> _background;
  std::vector<Ref<Transform>> _balls;
  std::vector<Ref<ParticleSystem>> _particles;
  Color _noneAlpha{1, 1, 1, 0};
  Running<std::vector<Vector2>> _initPosSpeakers;
  Running<Vector2> _initPosMicro;
  Running<Ref<Camera>> _cam;
  Running<bool> _isCharacterTouchable = true;

  void OnTouchCharacter();

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
  Routine HandTutorial() override;

 private:
  // The world point of a viewport point through the show's camera (the point itself without one).
  Vector3 ViewportToWorld(Vector2 viewport) const;
};
