/*
 * Offsets the object from a stored centre by two sine waves. Begin stores the centre and draws the
 * random values, Update advances the angles, and Place writes the result.
 */
#include "toolkit/motion/FloatingMovement.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kTurn = 6.2831855f;
}  // namespace

void FloatingMovement::Awake() { Begin(); }

void FloatingMovement::Enable(bool rotate) {
  _canRotate = rotate;
  Enabled = true;
  Begin();
}

void FloatingMovement::Begin() {
  if (!Enabled) return;
  _originalPosition = transform()->localPosition;
  _xAngle = Random::Range(0.0f, kTurn);
  _yAngle = Random::Range(0.0f, kTurn);
  _xAmplitude = Random::Range(_xMinAmplitude, _xMaxAmplitude);
  _yAmplitude = Random::Range(_yMinAmplitude, _yMaxAmplitude);
  Place();
}

void FloatingMovement::Update() {
  if (!Enabled) return;
  _xAngle += _xSpeed;
  _yAngle += _ySpeed;
  // Sine repeats every turn, so the wrap causes no jump; one subtraction is enough for positive
  // steps under a turn.
  if (_xAngle > kTurn) _xAngle -= kTurn;
  if (_yAngle > kTurn) _yAngle -= kTurn;
  Place();
}

void FloatingMovement::Place() {
  transform()->SetLocalPosition(_originalPosition + Vector3(_xAmplitude * std::sin(_xAngle), _yAmplitude * std::sin(_yAngle), 0));
  // The sway follows the clock, not the frame count: at speed 0.5 a full cycle takes about 12.6
  // seconds.
  if (_canRotate)
    transform()->SetRotation(Quaternion::Euler(0, 0, _maxRotation * std::sin(Time::time() * _rotationSpeed)));
}
