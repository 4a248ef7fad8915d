#pragma once
// AppDefaultButton: the game's standard touch button. Its picture squashes while pressed and springs
// back when let go; a click (press and release on the button) plays the touch particles and the click
// sound and runs OnClick. Three action lists are bound in scene data: OnHoldDown on a press, OnHoldUp
// on every release (also one away from the button, and also while disabled), OnClick on a click. A
// button hidden while pressed ends its press at once: its picture is back to its size and OnHoldUp runs.
//
// The button's object needs a collider to receive the pointer. What is scaled is the first sprite
// among the button's object and its children; a button without a sprite (an interface element)
// scales its own object instead.

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class AppDefaultButton : public Behaviour {
  COMPONENT(AppDefaultButton)

 public:
  AppDefaultButton() = default;
  // A copy finds its own sprite and particles on its first frame and runs no tween of the original.
  AppDefaultButton(const AppDefaultButton& o)
      : Behaviour(o),
        _soundFX(o._soundFX),
        _showParticles(o._showParticles),
        _isEnabled(o._isEnabled),
        _mustPlayIdleAnimation(o._mustPlayIdleAnimation),
        OnClick(o.OnClick),
        OnHoldDown(o.OnHoldDown),
        OnHoldUp(o.OnHoldUp),
        _incrementX(o._incrementX),
        incrementY(o.incrementY),
        _idleIncrement(o._idleIncrement) {}

  // Played on a click (pitch not randomised); may be empty.
  AudioClipPtr _soundFX;
  bool _showParticles = true;
  // A disabled button ignores presses and clicks; releases still run OnHoldUp.
  bool _isEnabled = true;
  // Breathe while idle (from the first frame).
  bool _mustPlayIdleAnimation = false;

  EventList OnClick;
  EventList OnHoldDown;
  EventList OnHoldUp;

  // Found on the first frame.
  Ref<ParticleSystem> _touchParticles;
  Ref<SpriteRenderer> _spriteRenderer;
  Vector3 _initialScale{1, 1, 1};

  RoutineHandle _mouseUpAnimation;
  RoutineHandle _idleAnimation;
  bool _isPressed = false;

  // Squash factors while pressed, and the breathing's scale factor.
  float _incrementX = 0.6f;
  float incrementY = 0.5f;
  float _idleIncrement = 1.1f;

  static constexpr float kSpringBackTime = 0.7f;
  static constexpr float kIdlePeriod = 1.2f;

  void Start() override;

  // Breathing: the picture's scale to _initialScale x _idleIncrement and back, over and over.
  void StartIdleAnimation(float duration);
  void Enable(bool _enabled) { _isEnabled = _enabled; }
  bool isEnabled() const { return _isEnabled; }

  void OnPointerDown() override;
  void OnPointerClick() override;
  void OnPointerUp() override;
  // Hidden while pressed (often by its own click, which comes before the release), the button gets
  // no release: the press ends here.
  void OnDisable() override;

  // The transform that is squashed and breathes.
  Transform* ScaledTransform() const;

 private:
  void FindParts();
  void StopTweens();
  Routine SpringBack();

  bool found_ = false;
  // The press ended when the button was hidden; a release of that press that still comes is no second end.
  bool pressEnded_ = false;
};
