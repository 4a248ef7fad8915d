#pragma once
// Critically damped smoothing towards a moving target: the classic game-engine SmoothDamp.
//
// Each call advances `current` by one step of deltaTime towards `target`, as a spring with
// critical damping that would arrive in about `smoothTime` seconds, and updates `velocity` (the
// caller keeps it between calls, starting from zero). The change per call is limited to
// maxSpeed * smoothTime, and the result never overshoots the target. A zero deltaTime moves nothing.

#include <limits>

#include "platform/base/Math.h"

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
