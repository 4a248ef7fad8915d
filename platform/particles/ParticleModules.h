#pragma once
// The settings of a particle emitter, grouped as its modules: main, emission, shape, colour and size
// over lifetime, collision. All are plain values so that an emitter copies with its template.

#include <initializer_list>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

enum class ParticleSystemSimulationSpace {
  Local = 0,  // particles move with the emitter's transform
  World = 1,  // particles stay where they were born in the world
  Custom = 2, // particles move with customSimulationSpace (e.g. a camera)
};

enum class ParticleSystemStopBehavior {
  StopEmittingAndClear = 0,  // the live particles vanish at once
  StopEmitting = 1,          // the live particles finish their lives
};

enum class ParticleSystemShapeType { Point = 0, Circle = 1, Cone = 2, Box = 3 };

// A value drawn anew for every particle between min and max (both included); one number when equal.
struct ParticleRange {
  float min = 0, max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float v) : min(v), max(v) {}
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  // Draws from the shared random generator only when the range is not a single value.
  float Pick() const;
  bool operator==(const ParticleRange&) const = default;
};

// The colour a particle is born with: one colour, or one picked at random from a list.
struct ParticleStartColor {
  std::vector<Color> colors;
  ParticleStartColor() : colors(1, Color::white()) {}
  ParticleStartColor(Color c) : colors{c} {}
  ParticleStartColor(std::vector<Color> list) : colors(std::move(list)) {}
  ParticleStartColor(std::initializer_list<Color> list) : colors(list) {}
  // White for an empty list.
  Color Pick() const;
  bool operator==(const ParticleStartColor&) const = default;
};

struct ParticleMainModule {
  // Seconds of one emission cycle.
  float duration = 5;
  bool loop = true;
  ParticleRange startLifetime = 5;
  ParticleRange startSpeed = 5;
  ParticleRange startSize = 1;
  ParticleRange startRotation = 0;  // degrees
  ParticleStartColor startColor;
  // Multiplies the physics world's gravity ((0, -9.81) unless changed).
  float gravityModifier = 0;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  // The frame of Custom space; null falls back to World (with a warning).
  Ref<Transform> customSimulationSpace;
  // Multiplies the frame time the particles live by.
  float simulationSpeed = 1;
  // Capacity of the particle pool: never more live particles than this.
  int maxParticles = 1000;
  // On Play, start as if a whole cycle had already run (looping emitters only).
  bool prewarm = false;
  // Play each time the emitter becomes active and enabled.
  bool playOnAwake = true;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 30;
};

struct ParticleEmissionModule {
  bool enabled = true;
  // Particles per second of simulated time.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
};

// Where particles are born (in the emitter's local space) and which way they start.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
  // Circle and cone: the radius of the disc or the half width of the cone's base.
  float radius = 1;
  // Circle: 1 fills the disc, 0 uses its edge only.
  float radiusThickness = 1;
  // Circle: the part of the full turn used, in degrees from the local x axis.
  float arc = 360;
  // Cone: how far from straight up (local y) directions may lean, in degrees.
  float angle = 25;
  // Box: its size; particles start towards local y.
  Vector3 scale{1, 1, 0};
  // Offset of the shape from the emitter's origin.
  Vector3 position;

  // A birth point and a unit start direction, both local to the emitter.
  void Sample(Vector3& point, Vector3& direction) const;
};

// The colour and size of a particle over its life are its start values times these, blended by age.
struct ParticleColorOverLifetimeModule {
  bool enabled = false;
  Color start = Color::white();
  Color end = Color::white();
};
struct ParticleSizeOverLifetimeModule {
  bool enabled = false;
  float start = 1;
  float end = 1;
};

// Particles against the world's solid 2D colliders (triggers are not hit). A hit is reported to the
// behaviours of the collider's object (OnParticleCollision with the emitter's object) and of the
// emitter's object (with the collider's object), at most once per pair and frame.
struct ParticleCollisionModule {
  bool enabled = false;
  // Layers of the objects hit, one bit per GameObject::layer.
  int collidesWith = ~0;
  // Share of speed kept along the surface normal when bouncing off (0: no bounce).
  float bounce = 1;
  // Share of speed lost at every hit.
  float dampen = 0;
  // Share of its start lifetime a particle loses at every hit (1: it dies).
  float lifetimeLoss = 0;
  bool sendCollisionMessages = true;
};
