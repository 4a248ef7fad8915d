#pragma once
// One live particle, as GetParticles hands it out and SetParticles takes it back. Positions and
// velocities are in the emitter's simulation space (see ParticleSystemSimulationSpace).

#include "platform/base/Math.h"

struct Particle {
  Vector3 position;
  Vector3 velocity;        // units per second
  float startLifetime = 1; // seconds it was given at birth
  float remainingLifetime = 1; // seconds left; 0 or less and it is gone
  Color startColor = Color::white();
  float startSize = 1;     // diameter in world units
  float rotation = 0;      // degrees, counter-clockwise
  float angularVelocity = 0; // degrees per second

  // 0 at birth, 1 at the end of its life.
  float normalizedAge() const {
    return startLifetime > 0 ? Mathf::Clamp01(1 - remainingLifetime / startLifetime) : 1.0f;
  }
};
