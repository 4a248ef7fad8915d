#pragma once
// A looping emitter of soft particles that fade out as they age: the bubbles, sparkles, steam, hearts
// and drops of the bath, its products and its shows. It simulates in world space, so what it let go
// stays where it was let go while the emitter moves.

#include "platform/base/Math.h"
#include "platform/base/Picture.h"
#include "platform/particles/ParticleModules.h"

class GameObject;
class ParticleSystem;

struct FadingEmitterLook {
  PicturePtr picture;
  ParticleStartColor colours;
  float rate = 10;  // particles a second
  ParticleRange lifetime{1, 1.5f};
  ParticleRange speed{0.5f, 1};
  ParticleRange size{0.2f, 0.35f};
  ParticleRange rotation = 0;  // degrees
  float gravity = 0;
  ParticleSystemShapeType shape = ParticleSystemShapeType::Cone;
  Vector3 box{1, 0.2f, 0};  // a box shape's size
  float angle = 25;         // a cone's spread, in degrees
  int maxParticles = 150;
  bool playOnAwake = false;
};

// Adds the emitter to `host`, drawn at `order`. It is set up before it is added, since an active
// emitter decides when it is added whether to play.
ParticleSystem* AddFadingEmitter(GameObject* host, const FadingEmitterLook& look, int order);
