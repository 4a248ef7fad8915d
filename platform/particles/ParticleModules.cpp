/*
 * Draws the random start values of new particles: numbers from a range, colours from a list, and a
 * birth point with a direction from the emitter's shape. Sample works in the emitter's local space
 * and leaves the conversion to its caller.
 */
#include "platform/particles/ParticleModules.h"

#include <cmath>

#include "platform/base/Random.h"

float ParticleRange::Pick() const { return min == max ? min : Random::Range(min, max); }

Color ParticleStartColor::Pick() const {
  if (colors.empty()) return Color::white();
  if (colors.size() == 1) return colors[0];
  return colors[Random::Range(0, static_cast<int>(colors.size()))];
}

namespace {
Vector3 Direction(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad), 0}; }
}  // namespace

void ParticleShapeModule::Sample(Vector3& point, Vector3& direction) const {
  point = position;
  direction = {0, 1, 0};
  // A disabled shape still gives usable output: its offset as the point and local y as the
  // direction.
  if (!enabled) return;
  switch (shapeType) {
    case ParticleSystemShapeType::Point:
      direction = Direction(Random::Range(0.0f, 360.0f));
      break;
    case ParticleSystemShapeType::Circle: {
      float a = Random::Range(0.0f, Mathf::Clamp(arc, 0, 360));
      // Uniform over the ring between the inner radius and the edge.
      float inner = 1 - Mathf::Clamp01(radiusThickness);
      // The square root offsets the larger area of outer rings. With radius 2, thickness 0.5 and a
      // draw of 0.5, r is 2 * sqrt(0.25 + 0.375), about 1.58.
      float r = radius * std::sqrt(inner * inner + (1 - inner * inner) * Random::value());
      direction = Direction(a);
      point += direction * r;
      break;
    }
    case ParticleSystemShapeType::Cone: {
      point.x += radius * Random::Range(-1.0f, 1.0f);
      float lean = Mathf::Clamp(angle, 0, 90);
      // 90 degrees is local y, so an angle of 25 gives directions from 65 to 115 degrees.
      direction = Direction(90 + Random::Range(-lean, lean));
      break;
    }
    case ParticleSystemShapeType::Box:
      point += Vector3{scale.x * Random::Range(-0.5f, 0.5f), scale.y * Random::Range(-0.5f, 0.5f),
                       scale.z * Random::Range(-0.5f, 0.5f)};
      break;
  }
}
