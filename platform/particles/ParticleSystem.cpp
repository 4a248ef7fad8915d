/*
 * Runs an emitter's particles from birth to drawing. Simulate first moves and ages the live
 * particles, then collides them, and only then emits new ones, which EmitOne advances to the
 * frame's end by itself. Positions and velocities stay in the simulation space, and
 * SimulationToWorld converts them for collisions and drawing. Play, Stop and Pause mostly just
 * switch the state that Simulate and isEmitting read. The pool is unordered, since a dead particle
 * is replaced by the last one.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystems.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/DrawList.h"
#include "platform/render/SortingGroup.h"

namespace {
constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
// The longest step a prewarm takes, so that it plays out like a run of ordinary frames.
constexpr double kPrewarmStep = 1.0 / 30;
// Sums of float frame times and lifetimes meet their targets within this much.
constexpr double kTimeTolerance = 1e-6;
constexpr float kLifeTolerance = 1e-5f;

std::string Describe(const ParticleSystem& p) {
  return p.gameObject() ? "\"" + p.gameObject()->name + "\"" : std::string("an unattached emitter");
}

// The physics world's pull when the engine has one, so particles fall like bodies do.
Vector3 WorldGravity() {
  Engine* engine = Engine::currentOrNull();
  PhysicsWorld* physics = engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
  return physics ? Vector3(physics->gravity()) : kDefaultGravity;
}
}  // namespace

// Settings are listed by hand, so a new one must be added here or copies will get its default. The
// state, particles and system_ keep their initial values, which leaves the copy stopped and
// unregistered.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour(o), main(o.main), emission(o.emission), shape(o.shape), colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime), collision(o.collision), texture(o.texture),
      sortingLayer(o.sortingLayer), sortingOrder(o.sortingOrder), blend(o.blend), maskInteraction(o.maskInteraction) {}

ParticleSystem::~ParticleSystem() {
  if (system_) system_->Unregister(this);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  // Inactive objects below are skipped; this emitter itself always gets the call.
  auto all = GetComponentsInChildren<ParticleSystem>();
  // The search can leave this emitter out, so it is added only when missing; that way f runs on it
  // exactly once.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (!p.isActiveAndEnabled()) {
      Log::Warning("ParticleSystem.Play: " + Describe(p) + " is not active and enabled");
      return;
    }
    if (!p.system_) Engine::current().GetSystem<ParticleSystems>().Register(&p);
    // Playing and still emitting: nothing to do. A one-shot whose cycle is over but whose last
    // particles still fly starts a new cycle; those particles fly on.
    if (p.state_ == State::Playing && p.isEmitting()) return;
    // Resuming keeps the cycle time and the owed emission, so the cycle goes on where it was held.
    if (p.state_ == State::Paused) {
      p.state_ = State::Playing;
      return;
    }
    p.state_ = State::Playing;
    p.time_ = 0;
    // The first particle comes at once; then one every 1 / rate seconds.
    p.emissionDebt_ = 1;
    // Forgets the old position, so that a jump made since the last simulated frame is not taken
    // for motion and spread over the first births.
    p.haveLastPosition_ = false;
    // Must come last: Prewarm runs Simulate, which emits only in the Playing state and counts from
    // the time and debt reset above.
    if (p.main.prewarm && p.main.loop) p.Prewarm();
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  ForSelfAndChildren(withChildren, [stopBehavior](ParticleSystem& p) {
    // The cycle time and emission debt are left as they are, because Play resets both when it
    // starts from Stopped.
    p.state_ = State::Stopped;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.isActiveAndEnabled()) p.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && (main.loop || time_ < main.duration);
}

// Every conversion goes through this choice, so Custom space without a transform behaves as World
// throughout and customSimulationSpace is not dereferenced when null.
ParticleSystemSimulationSpace ParticleSystem::EffectiveSpace() const {
  if (main.simulationSpace == ParticleSystemSimulationSpace::Custom && !main.customSimulationSpace)
    return ParticleSystemSimulationSpace::World;
  return main.simulationSpace;
}

Matrix4 ParticleSystem::SimulationToWorld() const {
  switch (EffectiveSpace()) {
    case ParticleSystemSimulationSpace::Local: return transform()->localToWorldMatrix();
    case ParticleSystemSimulationSpace::Custom: return main.customSimulationSpace->localToWorldMatrix();
    case ParticleSystemSimulationSpace::World: break;
  }
  return Matrix4{};
}

// Applies a changed main.maxParticles. A lower limit cuts particles off the end of the pool, a
// negative one counts as 0, and reserving up front keeps later births from reallocating.
void ParticleSystem::EnsurePool() {
  const size_t capacity = static_cast<size_t>(std::max(main.maxParticles, 0));
  if (particles_.size() > capacity) particles_.resize(capacity);
  if (particles_.capacity() < capacity) particles_.reserve(capacity);
}

// Leaves frameLength at 0, which suits Emit, whose births all happen now; Simulate fills in the
// frame's length and movement itself. Gravity is converted as a vector, so only the frame's axes
// affect it, not its origin.
ParticleSystem::Birth ParticleSystem::BirthNow() const {
  Birth b;
  b.emitterToWorld = transform()->localToWorldMatrix();
  b.worldToSimulation = SimulationToWorld().InverseAffine();
  b.gravity = b.worldToSimulation.MultiplyVector(WorldGravity() * main.gravityModifier);
  return b;
}

// Picks the start values, then moves the particle forward by its age so that it fits the end of
// the frame. A full pool refuses the birth before any random number is drawn.
void ParticleSystem::EmitOne(const Birth& birth, float age) {
  if (particles_.size() >= static_cast<size_t>(std::max(main.maxParticles, 0))) return;
  Vector3 point, direction;
  shape.Sample(point, direction);
  Particle p;
  const float speed = main.startSpeed.Pick();
  // Local coordinates travel with the emitter, so its movement during the frame needs no
  // correction here.
  if (EffectiveSpace() == ParticleSystemSimulationSpace::Local) {
    p.position = point;
    p.velocity = direction * speed;
  } else {
    // Born `age` before the frame's end, when the emitter was `moved * age / frameLength` back.
    const float back = birth.frameLength > 0 ? static_cast<float>(age / birth.frameLength) : 0.0f;
    // If the emitter moved 3 units in a 0.03 s frame, a particle of age 0.01 is born 1 unit behind
    // its present place. This spreads births along the path instead of bunching them at its end.
    Vector3 world = birth.emitterToWorld.MultiplyPoint(point) - birth.moved * back;
    // Uses the rotation alone, so the emitter's scale does not change the start speed in world
    // units.
    Vector3 worldVelocity = transform()->rotation() * direction * speed;
    p.position = birth.worldToSimulation.MultiplyPoint(world);
    p.velocity = birth.worldToSimulation.MultiplyVector(worldVelocity);
  }
  p.startLifetime = std::max(main.startLifetime.Pick(), 0.0f);
  p.remainingLifetime = p.startLifetime - age;
  p.startSize = std::max(main.startSize.Pick(), 0.0f);
  p.rotation = main.startRotation.Pick();
  p.startColor = main.startColor.Pick();
  // A particle whose whole life fits between its birth and the frame's end never enters the pool.
  if (p.remainingLifetime <= kLifeTolerance) return;
  // It has moved since its birth.
  p.position += p.velocity * age + birth.gravity * (0.5f * age * age);
  // Comes after the position step, which needs the velocity at birth.
  p.velocity += birth.gravity * age;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("ParticleSystem.Emit: " + Describe(*this) + " is not active and enabled");
    return;
  }
  // Registers on demand, since an emitter that is not registered gets no frames from
  // ParticleSystems. The state is not touched, so a stopped emitter stays stopped.
  if (!system_) Engine::current().GetSystem<ParticleSystems>().Register(this);
  EnsurePool();
  const Birth birth = BirthNow();
  for (int i = 0; i < count; ++i) EmitOne(birth, 0);
}

void ParticleSystem::MoveParticles(float dt, Vector3 gravity) {
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= kLifeTolerance) {
      // Order does not matter: swap the last one in.
      p = particles_.back();
      particles_.pop_back();
      // The index stays put so that the particle swapped into this slot gets its own step. When
      // the dead one was already last, the pop alone removes it.
      continue;
    }
    // Exact for a constant pull, whatever the frame time.
    p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
    // Follows the position step, which uses the old velocity. From rest with gravity -10 and dt
    // 0.1, the particle moves -0.05 and ends at speed -1.
    p.velocity += gravity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }
}

// Turns a stretch of the cycle into births at exact moments within the frame; emitAt converts each
// moment into an age at the frame's end. The stretch must not run past the end of the cycle, which
// Simulate ensures by splitting the frame.
void ParticleSystem::RunEmission(const Birth& birth, double frameStart, double span) {
  auto emitAt = [&](double frameTime) { EmitOne(birth, static_cast<float>(birth.frameLength - frameTime)); };
  if (emission.enabled) {
    const double rate = std::max(emission.rateOverTime, 0.0f);
    if (rate > 0) {
      // One particle each time the owed amount passes a whole number, at the moment it does.
      const double before = emissionDebt_;
      // Right after Play the debt is 1, so at rate 10 a span of 0.25 brings it to 3.5. Three
      // particles are due, at 0, 0.1 and 0.2 seconds, and 0.5 is carried over.
      emissionDebt_ += rate * span;
      const double due = std::floor(emissionDebt_);
      // Nothing dies while a frame emits: once the pool is full the rest of what is due is dropped.
      const size_t capacity = static_cast<size_t>(std::max(main.maxParticles, 0));
      for (double j = 1; j <= due && particles_.size() < capacity; ++j) emitAt(frameStart + (j - before) / rate);
      // Subtracts all that was due, even what a full pool dropped; otherwise the backlog would
      // burst out once room appeared.
      emissionDebt_ -= due;
    }
    // The window includes its start but not its end, so a burst on the border of two spans fires
    // in the later one only. Bursts at or after the cycle's duration do not fire.
    for (const ParticleBurst& b : emission.bursts)
      if (b.time >= time_ && b.time < time_ + span && b.time < main.duration)
        for (int k = 0; k < b.count; ++k) emitAt(frameStart + (b.time - time_));
  }
  // Advanced last, because the burst tests above need the time at which the span began.
  time_ += span;
}

void ParticleSystem::Simulate(float dt) {
  if (state_ == State::Paused || !gameObject()) return;
  // Negative frame times or speeds count as 0, so time never runs backwards.
  const double frameLength = std::max(dt, 0.0f) * std::max(main.simulationSpeed, 0.0f);
  EnsurePool();
  if (main.simulationSpace == ParticleSystemSimulationSpace::Custom && !main.customSimulationSpace) {
    if (!warnedMissingSpace_)
      Log::Warning("ParticleSystem " + Describe(*this) + ": the custom simulation space is missing; using world space");
    // Remembers the warning so it is logged once per loss, not every frame; it is armed again when
    // the space is back or no longer needed.
    warnedMissingSpace_ = true;
  } else {
    warnedMissingSpace_ = false;
  }
  Birth birth = BirthNow();
  birth.frameLength = frameLength;
  // Must run before emission: newborn particles already carry their share of this frame and would
  // otherwise be moved twice. It also means they meet colliders from the next frame on.
  MoveParticles(static_cast<float>(frameLength), birth.gravity);

  if (collision.enabled && system_ && system_->physics()) Collide(static_cast<float>(frameLength));

  const Vector3 here = transform()->position();
  // The first frame after Play counts as no movement, since there is no earlier position to
  // compare with.
  birth.moved = haveLastPosition_ ? here - lastEmitterPosition_ : Vector3{};
  lastEmitterPosition_ = here;
  haveLastPosition_ = true;
  if (isEmitting() && frameLength > 0) {
    // Seconds of the frame already emitted. With duration 1, time 0.9 and a frame of 0.25, a
    // looping emitter runs a span of 0.1, wraps to 0 and runs the remaining 0.15.
    double done = 0;
    // A frame may cross the end of a cycle: the next one starts at once (its bursts included).
    for (int guard = 0; done < frameLength && isEmitting() && guard < 1000; ++guard) {
      double cycleLeft = std::max(main.duration - time_, 0.0);
      double span = std::min(frameLength - done, cycleLeft);
      RunEmission(birth, done, span);
      done += span;
      // Frame times summed in float land a hair short of the cycle's end.
      if (main.duration - time_ < kTimeTolerance) time_ = main.duration;
      if (main.loop && time_ >= main.duration) time_ = 0;
      // A cycle without length gives spans of 0, so the loop would make no progress; one pass is
      // enough to fire bursts at time 0 if the window allowed any.
      if (main.duration <= 0) break;
    }
  }
  // A one-shot stays Playing after its emission ends until the pool is empty, so isPlaying covers
  // the last particles' flight.
  if (state_ == State::Playing && !main.loop && time_ >= main.duration && particles_.empty())
    state_ = State::Stopped;
}

// Tests each particle as a point against the colliders, then applies the message, lifetime loss,
// dampening and bounce in that order. The work is done in world space and the results are
// converted back to simulation space.
void ParticleSystem::Collide(float dt) {
  const auto& colliders = system_->colliders();
  if (colliders.empty() || particles_.empty() || dt <= 0) return;
  PhysicsWorld& physics = *system_->physics();
  const Matrix4 toWorld = SimulationToWorld();
  const Matrix4 toSimulation = toWorld.InverseAffine();
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    const Vector3 world = toWorld.MultiplyPoint(p.position);
    const Vector2 at = world.xy();
    const ParticleCollider* hit = nullptr;
    for (const ParticleCollider& c : colliders) {
      // The mask keeps the shift within the 32 bits of the layer set. The cheap layer and bounds
      // tests come first to spare the exact overlap test.
      if (!(collision.collidesWith & (1 << (c.layer & 31))) || !c.bounds.Contains(at)) continue;
      if (c.collider->OverlapPoint(at)) {
        // The first match in list order wins, so a particle inside several overlapping colliders
        // hits just one per frame.
        hit = &c;
        break;
      }
    }
    if (!hit) {
      ++i;
      continue;
    }
    // Reported before the lifetime loss, so a particle killed by the hit still sends its message.
    if (collision.sendCollisionMessages) system_->ReportCollision(gameObject(), hit->collider->gameObject());
    // The loss is a share of the whole life, not of what remains: 0.25 of a 4 second lifetime
    // takes 1 second per hit.
    p.remainingLifetime -= Mathf::Clamp01(collision.lifetimeLoss) * p.startLifetime;
    if (p.remainingLifetime <= kLifeTolerance) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    Vector3 velocity = toWorld.MultiplyVector(p.velocity) * (1 - Mathf::Clamp01(collision.dampen));
    // Bounce off the surface the particle crossed this frame, when the way back finds it.
    const Vector2 from = at - velocity.xy() * dt;
    const Vector2 way = at - from;
    if (collision.bounce > 0 && way.sqrMagnitude() > 0) {
      // The ray may find no surface or another collider's. The particle then keeps its position
      // and direction, and only the dampening and lifetime loss apply.
      RaycastHit2D surface = physics.Raycast(from, way, way.magnitude());
      if (surface.collider == hit->collider) {
        const Vector3 n{surface.normal.x, surface.normal.y, 0};
        // With velocity (3, -4), normal (0, 1) and bounce 0.5, the dot product is -4, so -6 is
        // subtracted along y and the result is (3, 2).
        velocity -= n * ((1 + collision.bounce) * Vector3::Dot(velocity, n));
        // Placed slightly off the surface so that the particle does not start the next frame still
        // inside the collider. The depth comes from world.z, as the physics is 2D.
        const Vector2 outside = surface.point + surface.normal * 1e-3f;
        p.position = toSimulation.MultiplyPoint({outside.x, outside.y, world.z});
      }
    }
    p.velocity = toSimulation.MultiplyVector(velocity);
    ++i;
  }
}

void ParticleSystem::Prewarm() {
  // One whole cycle run as frames, ending where the first real frame begins.
  const double duration = std::max(main.duration, 0.0f);
  // Rounding up keeps steps within kPrewarmStep: a duration of 1.01 gives 31 steps of about 0.0326
  // seconds. At least one step runs even for a zero duration.
  const int steps = std::max(1, static_cast<int>(std::ceil(duration / kPrewarmStep)));
  const float step = static_cast<float>(duration / steps);
  const float speed = main.simulationSpeed;
  // Simulate multiplies by this setting, so it is set to 1 for the run to cover exactly one cycle
  // of simulated time, then restored.
  main.simulationSpeed = 1;
  for (int i = 0; i < steps; ++i) Simulate(step);
  main.simulationSpeed = speed;
  // Rounding in the summed steps can leave the time slightly off the wrap point, so the visible
  // cycle is set to begin at 0.
  time_ = 0;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out.assign(particles_.begin(), particles_.end());
  return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int size) {
  EnsurePool();
  size_t n = size < 0 ? particles.size() : std::min(particles.size(), static_cast<size_t>(size));
  n = std::min(n, static_cast<size_t>(std::max(main.maxParticles, 0)));
  particles_.clear();
  for (size_t i = 0; i < n; ++i) {
    Particle p = particles[i];
    p.startLifetime = std::max(p.startLifetime, 0.0f);
    // A particle given 5 seconds left but a lifetime of 2 is stored with 2, which keeps
    // normalizedAge from starting below its true range.
    p.remainingLifetime = std::min(p.remainingLifetime, p.startLifetime);
    if (p.remainingLifetime > 0) particles_.push_back(p);
  }
}

void ParticleSystem::CollectDrawItems(DrawList& out) const {
  if (particles_.empty() || !gameObject()) return;
  const Matrix4 toWorld = SimulationToWorld();
  const Vector3 scale = transform()->lossyScale();
  // Quads stay square, so the x and y scales are averaged: (2, 4) gives 3. Absolute values keep a
  // mirrored emitter from producing negative sizes.
  const float emitterScale = 0.5f * (std::fabs(scale.x) + std::fabs(scale.y));
  const Picture* picture = texture ? texture.get() : ParticleSystems::DefaultPicture().get();
  // One key, taken from the emitter's own depth, is shared by all its quads, so they sort together
  // and no particle's z matters.
  const DrawSortKey key = SortKeyFor(*this, sortingLayer, sortingOrder, transform()->position().z);
  for (const Particle& p : particles_) {
    const float age = p.normalizedAge();
    float size = p.startSize * emitterScale;
    if (sizeOverLifetime.enabled) size *= Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, age);
    Color tint = p.startColor;
    if (colorOverLifetime.enabled)
      tint = tint * Color::LerpUnclamped(colorOverLifetime.start, colorOverLifetime.end, age);
    const Vector2 centre = toWorld.MultiplyPoint(p.position).xy();
    const float half = 0.5f * size;
    // Half the quad's bottom edge, turned (most particles are not).
    Vector2 ux{half, 0};
    if (p.rotation != 0) {
      const float a = p.rotation * kDeg2Rad;
      ux = {std::cos(a) * half, std::sin(a) * half};
    }
    // A quarter turn of ux, giving half of the quad's side edge. Unrotated, ux is (half, 0) and uy
    // is (0, half), and the corners run counter-clockwise from the bottom left.
    const Vector2 uy{-ux.y, ux.x};
    DrawQuad& q = out.NewQuad();
    q.picture = picture;
    q.corners[0] = centre - ux - uy;
    q.corners[1] = centre + ux - uy;
    q.corners[2] = centre + ux + uy;
    q.corners[3] = centre - ux + uy;
    q.tint = tint;
    q.key = key;
    q.blend = blend;
    q.maskInteraction = maskInteraction;
    q.cullingGroup = gameObject()->layer;
  }
}

void ParticleSystem::OnEnable() {
  Engine::current().GetSystem<ParticleSystems>().Register(this);
  // Starts only this emitter; the others below it decide by their own playOnAwake when they are
  // enabled.
  if (main.playOnAwake) Play(false);
}

// Particles do not survive a disable, and enabling again starts from Stopped, so Play begins a
// fresh cycle instead of resuming.
void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  particles_.clear();
  if (system_) system_->Unregister(this);
}
