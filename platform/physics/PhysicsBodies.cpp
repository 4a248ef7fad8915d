// Bodies joining and leaving the world, and the settings and mass given to their Box2D bodies.
#include <cmath>

#include "platform/core/Hierarchy.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorldImpl.h"

using namespace PhysicsMath;

namespace {
constexpr float kMinMass = 1e-4f;
}  // namespace

// Builds the Box2D body from the component's settings and pose and remembers both, so that later
// changes can be told. The mass comes last, as it is worked out from the shapes on the body.
void PhysicsWorldImpl::AddBody(Rigidbody2D* rb) {
  auto b = std::make_unique<BodyEntry>();
  b->id = nextId++;
  b->rb = rb;
  b->transform = rb->transform();
  b->constraints = rb->constraints;
  b->type = rb->bodyType;
  b->mass = rb->mass;
  b->drag = rb->drag;
  b->angularDrag = rb->angularDrag;
  b->gravityScale = rb->gravityScale;
  b->fixedRotation = HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
  b->simulated = rb->simulated;

  Frame2D f = Frame2D::World(*rb->transform());
  b2BodyDef def;
  def.type = ToB2(b->type);
  // A pose that is not finite is left out, so the body starts at the definition's default origin
  // with no turn.
  if (Finite(f.position) && std::isfinite(f.angle)) {
    def.position = ToB2(f.position);
    def.angle = f.angle;
  }
  def.linearVelocity = ToB2(rb->velocity_);
  def.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
  def.linearDamping = NonNegative(b->drag);
  def.angularDamping = NonNegative(b->angularDrag);
  def.gravityScale = std::isfinite(b->gravityScale) ? b->gravityScale : 0.0f;
  def.fixedRotation = b->fixedRotation;
  def.enabled = b->simulated;
  b->body = world.CreateBody(&def);
  b->syncedPosition = f.position;
  b->syncedAngle = f.angle;
  b->syncedScale = f.scale;
  b->seen.Keep(rb->transform()->chainChangeCount(), Hierarchy::parentChanges());
  rb->link_.world = self;
  rb->link_.id = b->id;
  // The unique_ptr is moved into the map below, so the entry is reached through this reference
  // from then on.
  BodyEntry& added = *b;
  bodyList.push_back(b.get());
  // Raised before the colliders are synced below, because an owner found up the parent chain holds
  // only while this count stays.
  ++bodyChanges;
  bodies.emplace(b->id, std::move(b));
  // Colliders on this object and below move onto the new body.
  const Transform* t = rb->transform();
  for (ColliderEntry* c : colliderList) {
    const Transform* ct = c->collider->transform();
    if (ct == t || ct->IsChildOf(t)) SyncCollider(*c);
  }
  ApplyMass(added);
}

// Writes the velocities back to the component, where AddBody picks them up if the body joins
// again, and detaches the colliders before the Box2D body goes.
void PhysicsWorldImpl::RemoveBody(Rigidbody2D* rb, bool notify) {
  auto it = bodies.find(rb->link_.id);
  if (it == bodies.end() || rb->link_.world != self) {
    rb->link_.Clear();
    return;
  }
  BodyEntry& b = *it->second;
  rb->velocity_ = FromB2(b.body->GetLinearVelocity());
  rb->angularVelocity_ = b.body->GetAngularVelocity() * kRad2Deg;
  std::vector<ColliderEntry*> released;
  for (ColliderEntry* c : colliderList)
    if (c->ownerBody == &b) {
      // The shapes go before DestroyBody, which would free them itself and leave the entry's
      // fixture pointers dangling.
      DestroyFixtures(*c);
      c->ownerBody = nullptr;
      c->ownerHere = nullptr;
      c->body = nullptr;
      SetMoving(*c, false);
      c->built = false;
      released.push_back(c);
    }
  world.DestroyBody(b.body);
  std::erase(bodyList, &b);
  ++bodyChanges;
  // Frees the entry, so b must not be used from here on.
  bodies.erase(it);
  rb->link_.Clear();
  // The colliders become static ones (or join a body further up) at once; not while the engine is
  // torn down, when their transforms may be gone already.
  if (notify)
    for (ColliderEntry* c : released) SyncOne(*c);
}

// Compares each setting with the one last given to Box2D and passes on only the differences. Mass
// is just marked dirty here, since ApplyMass has to work it out from the shapes.
void PhysicsWorldImpl::ApplySettings(BodyEntry& b) {
  Rigidbody2D* rb = b.rb;
  b2Body* body = b.body;
  if (rb->bodyType != b.type) {
    b.type = rb->bodyType;
    body->SetType(ToB2(b.type));
    MarkMassDirty(b);
    for (ColliderEntry* c : colliderList)
      if (c->ownerBody == &b) SetMoving(*c, b.type != RigidbodyType2D::Static);
  }
  b.constraints = rb->constraints;
  bool fixedRotation = HasConstraint(b.constraints, RigidbodyConstraints2D::FreezeRotation);
  if (fixedRotation != b.fixedRotation) {
    b.fixedRotation = fixedRotation;
    body->SetFixedRotation(fixedRotation);
    MarkMassDirty(b);
  }
  if (rb->mass != b.mass) {
    b.mass = rb->mass;
    MarkMassDirty(b);
  }
  if (rb->drag != b.drag) body->SetLinearDamping(NonNegative(b.drag = rb->drag));
  if (rb->angularDrag != b.angularDrag) body->SetAngularDamping(NonNegative(b.angularDrag = rb->angularDrag));
  if (rb->gravityScale != b.gravityScale) {
    b.gravityScale = rb->gravityScale;
    body->SetGravityScale(std::isfinite(b.gravityScale) ? b.gravityScale : 0.0f);
  }
  if (rb->simulated != b.simulated) body->SetEnabled(b.simulated = rb->simulated);
  b.settingsBits = BitsOf(*rb);
  // A setting that is not a number differs from itself: it is looked at again every time.
  b.settingsKept = !std::isnan(b.mass) && !std::isnan(b.drag) && !std::isnan(b.angularDrag) && !std::isnan(b.gravityScale);
}

void PhysicsWorldImpl::MarkMassDirty(BodyEntry& b) {
  b.massDirty = true;
  massesDirty = true;
}

void PhysicsWorldImpl::ApplyMass(BodyEntry& b) {
  b.massDirty = false;
  if (b.type != RigidbodyType2D::Dynamic) return;
  b2Body* body = b.body;
  // Box2D first works out mass, centre and inertia from the shapes' densities; the code below
  // keeps that centre and rescales the rest to the wanted mass.
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  float m = b.rb->mass >= kMinMass && std::isfinite(b.rb->mass) ? b.rb->mass : kMinMass;
  if (md.mass > 0) {
    float c2 = b2Dot(md.center, md.center);
    // md.I is about the body origin, so the centre's share comes off before scaling and returns
    // with the new mass. With mass 2, centre (1, 0), inertia 5 and m = 4, this is (5 - 2) * 2 = 6,
    // and md.I becomes 6 + 4 = 10.
    float centralInertia = (md.I - md.mass * c2) * (m / md.mass);
    md.I = centralInertia + m * c2;
  } else {
    // No shape gives any mass: the centre goes to the body origin, and with zero inertia torques
    // do not turn the body.
    md.center.SetZero();
    md.I = 0;
  }
  md.mass = m;
  body->SetMassData(&md);
}
