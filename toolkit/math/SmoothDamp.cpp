/*
 * Advances a value by one time step of a critically damped spring, in a scalar version and a
 * template shared by both vector types. MakeSpring turns the smoothing time into the spring's
 * constants, the distance is limited, and position and velocity are then updated together. A
 * result past the real target is replaced by it and the velocity cleared.
 */
#include "toolkit/math/SmoothDamp.h"

#include <cmath>

namespace {
struct Spring {
  float omega;  // natural frequency of a spring that settles in smoothTime
  float decay;  // exp(-omega * dt), by its cheap Taylor approximation
};

Spring MakeSpring(float& smoothTime, float deltaTime) {
  // The floor keeps the division below finite; through the reference it also reaches the caller's
  // speed limit.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // With smoothTime 0.2 and deltaTime 0.02, omega is 10, x is 0.2 and decay about 0.819.
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0) return current;
  Spring s = MakeSpring(smoothTime, deltaTime);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  float change = Mathf::Clamp(current - target, -maxChange, maxChange);
  // From 0 towards 10 with maxChange 1, change is -1 and the spring aims at 1 in this call.
  target = current - change;
  float temp = (velocity + s.omega * change) * deltaTime;
  velocity = (velocity - s.omega * temp) * s.decay;
  float output = target + (change + temp) * s.decay;
  // Never pass the target.
  if ((originalTarget - current > 0) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0;
  }
  return output;
}

namespace {
template <class V>
V StepVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (deltaTime <= 0) return current;
  Spring s = MakeSpring(smoothTime, deltaTime);
  const V originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  V change = current - target;
  float sqr = change.sqrMagnitude();
  // Shortens the whole vector, so its direction stays: (3, 4) limited to 2.5 becomes (1.5, 2).
  if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
  target = current - change;
  V temp = (velocity + change * s.omega) * deltaTime;
  velocity = (velocity - temp * s.omega) * s.decay;
  V output = target + (change + temp) * s.decay;
  // Never pass the target.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}
}  // namespace

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return StepVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  return StepVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}
