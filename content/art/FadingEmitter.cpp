/*
 * Copies a look into a ParticleSystem built on the stack, then gives it to the host's AddComponent
 * and returns the component that comes back. The local one ends with the call, so later changes
 * must go through the returned pointer.
 */
#include "content/art/FadingEmitter.h"

#include "content/kit/picture/Palette.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

ParticleSystem* AddFadingEmitter(GameObject* host, const FadingEmitterLook& look, int order) {
  ParticleSystem ps;
  ps.texture = look.picture;
  ps.main.playOnAwake = look.playOnAwake;
  ps.main.loop = true;
  ps.main.startColor = look.colours;
  ps.main.startLifetime = look.lifetime;
  ps.main.startSpeed = look.speed;
  ps.main.startSize = look.size;
  ps.main.startRotation = look.rotation;
  ps.main.gravityModifier = look.gravity;
  ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps.main.maxParticles = look.maxParticles;
  ps.emission.rateOverTime = look.rate;
  ps.shape.shapeType = look.shape;
  ps.shape.scale = look.box;
  ps.shape.angle = look.angle;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.start = Color::white();
  // White at both ends means just the alpha changes with age.
  ps.colorOverLifetime.end = Palette::WithAlpha(Palette::White, 0);
  ps.sortingOrder = order;
  return host->AddComponent<ParticleSystem>(ps);
}
