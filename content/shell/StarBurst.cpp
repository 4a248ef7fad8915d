/*
 * Turns a StarBurstLook into a template object with one configured emitter. Looping, play on awake
 * and the emission rate are all off, so whoever plays the burst also decides how many stars come
 * out.
 */
#include "content/shell/StarBurst.h"

#include "content/kit/picture/Palette.h"
#include "content/shell/ShellArt.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"

GameObject* StarBurstTemplate(const char* name, const StarBurstLook& look) {
  GameObject* root = GameObject::CreateTemplate(name);
  // Set up before it is added: an active emitter decides when it is added whether to play.
  ParticleSystem ps;
  ps.main.duration = 1;
  ps.main.loop = false;
  ps.main.playOnAwake = false;
  ps.main.startLifetime = look.lifetime;
  ps.main.startSpeed = look.speed;
  ps.main.startSize = look.size;
  ps.main.startRotation = {0, 360};
  ps.main.startColor = look.colours;
  ps.main.gravityModifier = look.gravity;
  // Stars already thrown stay where they are in the world when the emitter moves.
  ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps.main.maxParticles = look.maxParticles;
  ps.emission.rateOverTime = 0;
  ps.shape.shapeType = look.shape;
  ps.shape.angle = look.angle;
  ps.shape.radius = look.radius;
  // A factor on the star's start size: with an endSize of 0.2, a star of 0.4 ends at 0.08.
  ps.sizeOverLifetime = {.enabled = true, .start = 1, .end = look.endSize};
  // White at both ends, so the fade changes the alpha and leaves the star's own tint alone.
  ps.colorOverLifetime = {.enabled = true, .start = Color::white(), .end = Palette::WithAlpha(Palette::White, 0)};
  ps.texture = ShellArt::ParticleStar();
  ps.sortingOrder = look.order;
  root->AddComponent<ParticleSystem>(ps);
  return root;
}
