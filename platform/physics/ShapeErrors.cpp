/*
 * Checks a collider's size values: a good one returns true and leaves the error string as it was,
 * a bad one replaces it with a message that starts with who.
 */
#include "platform/physics/ShapeErrors.h"

#include <cmath>
#include <sstream>

namespace ShapeErrors {

bool PositiveValue(float value, const std::string& who, const char* what, std::string& error) {
  // Infinity would pass the > 0 test, so isfinite has to turn it away.
  if (std::isfinite(value) && value > 0) return true;
  std::ostringstream s;
  s << who << ": " << what << " " << value << " must be greater than 0; the collider has no shape";
  error = s.str();
  return false;
}

bool PositiveSize(Vector2 size, const std::string& who, const char* what, std::string& error) {
  if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0) return true;
  std::ostringstream s;
  s << who << ": " << what << " (" << size.x << ", " << size.y
    << ") must be greater than 0 in both directions; the collider has no shape";
  error = s.str();
  return false;
}

}  // namespace ShapeErrors
