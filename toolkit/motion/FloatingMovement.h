#pragma once
// FloatingMovement: a gentle random floating about the object's position, with an optional sway.
//
// Each axis swings as amplitude * sin(angle); the amplitudes are drawn from their ranges and the
// phases at random when the floating starts, and the angles advance by a fixed step per frame
// (not per second). With _canRotate the object also sways about the view axis by
// _maxRotation * sin(time since start * _rotationSpeed) degrees. Enabled false freezes it.

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"

class FloatingMovement : public Behaviour {
  COMPONENT(FloatingMovement)

 public:
  float _xMinAmplitude = 0.01f;
  float _xMaxAmplitude = 0.05f;
  float _yMinAmplitude = 0.01f;
  float _yMaxAmplitude = 0.05f;
  // Radians per frame.
  float _xSpeed = 0.01f;
  float _ySpeed = 0.01f;
  bool _canRotate = false;
  // Degrees.
  float _maxRotation = 15;
  float _rotationSpeed = 0.5f;
  // Phases in radians and the drawn amplitudes.
  float _xAngle = 0, _yAngle = 0;
  float _xAmplitude = 0, _yAmplitude = 0;
  // Local position the floating is about.
  Vector3 _originalPosition;
  bool Enabled = true;

  void Awake() override;
  void Update() override;

  // Switches the floating on and starts it afresh from the current position.
  void Enable(bool rotate = false);

 private:
  void Begin();
  void Place();
};
