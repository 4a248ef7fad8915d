#pragma once
// A particle emitter on an object. Its settings are the modules below; what it does over time is
// run by the engine's ParticleSystems once per frame with the game frame time (times
// main.simulationSpeed), and drawn as one tinted quad per live particle.
//
// States: stopped, playing, paused. Play starts a cycle of main.duration seconds during which the
// emission module emits (rate over time, spread evenly within each frame, and bursts); a looping
// emitter starts the next cycle at once, a non-looping one stops emitting and becomes stopped when
// its last particle dies. Play on an emitter that is no longer emitting starts a new cycle, also
// while the last cycle's particles are still alive. Stop ends emission and either lets the live
// particles finish or clears them. Emit(n) adds particles at once in any state. Stopped emitters
// still move and age the particles they have; paused ones hold them.
//
// The particles live in a pool of main.maxParticles that is allocated once; an emitter never holds
// more. A copy of an emitter takes its settings, not its particles or state.

#include <vector>

#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleModules.h"
#include "platform/render/DrawList.h"

class ParticleSystems;

class ParticleSystem : public Behaviour {
  COMPONENT(ParticleSystem)

 public:
  ParticleSystem() { receivesUpdates_ = false; }
  ParticleSystem(const ParticleSystem& o);
  ~ParticleSystem() override;

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetimeModule colorOverLifetime;
  ParticleSizeOverLifetimeModule sizeOverLifetime;
  ParticleCollisionModule collision;

  // The picture of every particle; null draws a soft round dot.
  PicturePtr texture;
  // Drawing group (sorting layer) and order within it; the emitter sorts as one item at its own depth,
  // its particles in the order they live in the pool.
  int sortingLayer = 0;
  int sortingOrder = 0;
  BlendMode blend = BlendMode::Normal;
  MaskInteraction maskInteraction = MaskInteraction::None;

  // With children, the same call goes to every emitter on the objects below this one.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes every live particle (the state stays as it is).
  void Clear(bool withChildren = true);
  // Emits `count` particles now from the shape, in any state (up to the pool's capacity).
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  // Playing and still inside an emission cycle.
  bool isEmitting() const;
  // Has live particles or will make more.
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }

  // Copies the live particles into `out` (resized to their number) and returns that number.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles with the first `size` of `particles` (all when size < 0), up to the
  // pool's capacity. A particle never has more life left than its whole lifetime: a shorter
  // startLifetime shortens what remains. Particles with no life left are dropped.
  void SetParticles(const std::vector<Particle>& particles, int size = -1);

  // Advances the emitter by one frame of `dt` game seconds (ParticleSystems calls this).
  void Simulate(float dt);
  // Adds one quad per live particle.
  void CollectDrawItems(DrawList& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleSystems;
  enum class State { Stopped, Playing, Paused };

  // The simulation space's frame: from particle coordinates to world coordinates.
  Matrix4 SimulationToWorld() const;
  ParticleSystemSimulationSpace EffectiveSpace() const;
  void EnsurePool();
  // What every birth of one frame shares.
  struct Birth {
    Matrix4 emitterToWorld;
    Matrix4 worldToSimulation;
    Vector3 gravity;       // in simulation space
    Vector3 moved;         // how far the emitter moved over the frame, in world space
    double frameLength = 0;
  };
  // A particle born `age` seconds before the end of the frame, from where the emitter was then.
  void EmitOne(const Birth& birth, float age);
  // Emits for `span` seconds of the cycle starting `frameStart` seconds into the frame.
  void RunEmission(const Birth& birth, double frameStart, double span);
  Birth BirthNow() const;
  void MoveParticles(float dt, Vector3 gravity);
  void Prewarm();
  // Tests the particles that moved this frame against the frame's solid colliders.
  void Collide(float dt);
  template <class F> void ForSelfAndChildren(bool withChildren, F&& f);

  State state_ = State::Stopped;
  std::vector<Particle> particles_;  // the pool: capacity main.maxParticles
  double time_ = 0;                  // seconds into the cycle
  double emissionDebt_ = 0;          // fraction of a particle owed by the rate
  Vector3 lastEmitterPosition_;      // world position at the end of the last frame
  bool haveLastPosition_ = false;
  bool warnedMissingSpace_ = false;
  ParticleSystems* system_ = nullptr;  // set while registered
};
