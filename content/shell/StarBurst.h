#pragma once
// A template whose emitter throws out one burst of stars that shrink and fade as they fall, played
// on demand: the win burst of the levels and the coins' sparkle. Nothing comes out on its own.

#include "platform/base/Math.h"
#include "platform/particles/ParticleModules.h"

class GameObject;

struct StarBurstLook {
  ParticleRange lifetime;
  ParticleRange speed;
  ParticleRange size;
  ParticleStartColor colours;
  float gravity = 0;
  int maxParticles = 400;
  ParticleSystemShapeType shape = ParticleSystemShapeType::Circle;
  float radius = 0.2f;
  float angle = 25;      // a cone's spread, in degrees
  float endSize = 0.2f;  // of the start size, at the end of a star's life
  int order = 0;
};

GameObject* StarBurstTemplate(const char* name, const StarBurstLook& look);
