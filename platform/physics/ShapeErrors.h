#pragma once
// The checks and messages shared by the colliders for their own size values.

#include <string>

#include "platform/base/Math.h"

namespace ShapeErrors {
// False with a message when the value is not a positive finite number.
bool PositiveValue(float value, const std::string& who, const char* what, std::string& error);
bool PositiveSize(Vector2 size, const std::string& who, const char* what, std::string& error);
}  // namespace ShapeErrors
