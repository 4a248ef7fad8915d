// Calling the behaviours' contact and trigger hooks after a step, with everything they are told
// taken before the first call (a hook may change either object, or step the world again).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/EventHooks.h"
#include "platform/physics/PhysicsWorldImpl.h"

// Resolves the pair's ids to references while the entries can still be found. An id without an
// entry leaves its reference null, and DeliverTrigger then drops the event.
TriggerDelivery PhysicsWorldImpl::MakeDelivery(const TriggerTracker::Event& ev) {
  TriggerDelivery d{ev.pair, ev.phase, {}, {}, {}, {}};
  if (ColliderEntry* a = ColliderById(ev.pair.first)) {
    d.a = a->collider;
    d.bodyA = BodyOf(*a);
  }
  if (ColliderEntry* b = ColliderById(ev.pair.second)) {
    d.b = b->collider;
    d.bodyB = BodyOf(*b);
  }
  return d;
}

// Appends to the shared receivers list without clearing it, so the caller marks the ranges by the
// list's size before and after.
void PhysicsWorldImpl::AddReceivers(const Collider2D* c, const Rigidbody2D* body) {
  auto add = [&](const GameObject* go) {
    const Component* transform = go->transform();
    for (auto& component : go->components()) {
      Component* x = component.get();
      if (x == c || x == body || x == transform) continue;
      if (Behaviour* b = Behaviour::Of(x)) receivers.push_back(b);
    }
  };
  add(c->gameObject());
  // A body on the collider's own object adds nothing here, or its behaviours would hear the event
  // twice.
  if (body && body->gameObject() != c->gameObject()) add(body->gameObject());
}

// Goes by index, not iterator: a hook may start another delivery that appends to receivers and
// moves its storage.
template <class F> void PhysicsWorldImpl::CallReceivers(size_t from, size_t to, const char* hook, F&& f) {
  for (size_t i = from; i < to; ++i) EventHooks::Call(receivers[i], hook, f);
}

void PhysicsWorldImpl::DeliverTrigger(const TriggerDelivery& d) {
  Collider2D* a = d.a.get();
  Collider2D* b = d.b.get();
  if (!a || !b) return;
  if (d.phase != TriggerTracker::Phase::Exit) {
    // A collider of the pair left the world during an earlier callback of this step.
    if (!triggers.Contains(d.pair)) return;
    // Marked before the hooks run, so anything they set off already finds this enter delivered.
    if (d.phase == TriggerTracker::Phase::Enter) triggers.MarkDelivered(d.pair);
  }
  // Both lists are taken before the first call, which may change either object.
  const size_t base = receivers.size();
  AddReceivers(a, d.bodyA.get());
  const size_t split = receivers.size();
  AddReceivers(b, d.bodyB.get());
  const size_t end = receivers.size();
  switch (d.phase) {
    case TriggerTracker::Phase::Enter:
      // Each side is told of the other's collider. With base 0, split 2 and end 3, receivers 0 and
      // 1 belong to a and hear b, while receiver 2 hears a.
      CallReceivers(base, split, "OnTriggerEnter2D", [b](Behaviour* x) { x->OnTriggerEnter2D(b); });
      CallReceivers(split, end, "OnTriggerEnter2D", [a](Behaviour* x) { x->OnTriggerEnter2D(a); });
      break;
    case TriggerTracker::Phase::Stay:
      CallReceivers(base, split, "OnTriggerStay2D", [b](Behaviour* x) { x->OnTriggerStay2D(b); });
      CallReceivers(split, end, "OnTriggerStay2D", [a](Behaviour* x) { x->OnTriggerStay2D(a); });
      break;
    case TriggerTracker::Phase::Exit:
      CallReceivers(base, split, "OnTriggerExit2D", [b](Behaviour* x) { x->OnTriggerExit2D(b); });
      CallReceivers(split, end, "OnTriggerExit2D", [a](Behaviour* x) { x->OnTriggerExit2D(a); });
      break;
  }
  // Cuts off only this call's entries; those below base belong to a delivery still running further
  // up the stack.
  receivers.resize(base);
}

// Tells both sides of a new solid contact, each with its own Collision2D. The contact is dropped
// when Current no longer gives an entry for either collider.
void PhysicsWorldImpl::DeliverCollision(const CollisionEvent& ev) {
  ColliderEntry* ea = Current(ev.a);
  ColliderEntry* eb = Current(ev.b);
  if (!ea || !eb) return;
  Collider2D* a = ea->collider;
  Collider2D* b = eb->collider;
  Rigidbody2D* bodyA = BodyOf(*ea);
  Rigidbody2D* bodyB = BodyOf(*eb);
  // Both lists are taken before the first call, which may change either object.
  const size_t base = receivers.size();
  AddReceivers(a, bodyA);
  const size_t split = receivers.size();
  AddReceivers(b, bodyB);
  const size_t end = receivers.size();
  if (split > base) {
    Spares<ContactPoint2D>::Lease contacts(spareContacts);
    Collision2D forA = Describe(ev, b, a, bodyB, bodyA, -1, contacts.list);
    CallReceivers(base, split, "OnCollisionEnter2D", [&forA](Behaviour* x) { x->OnCollisionEnter2D(forA); });
    // Describe moved the leased list into forA; moving it back lets the lease end with the storage
    // it lent.
    contacts.list = std::move(forA.contacts);
  }
  if (end > split) {
    Spares<ContactPoint2D>::Lease contacts(spareContacts);
    Collision2D forB = Describe(ev, a, b, bodyA, bodyB, 1, contacts.list);
    CallReceivers(split, end, "OnCollisionEnter2D", [&forB](Behaviour* x) { x->OnCollisionEnter2D(forB); });
    contacts.list = std::move(forB.contacts);
  }
  receivers.resize(base);
}

// The event is stored as seen from a towards b, and side turns it for the receiver: -1 for a, 1
// for b. If a moves at (3, 0) into a resting b with normal (1, 0), a gets velocity (-3, 0) and
// normal (-1, 0); b gets (3, 0) and (1, 0).
Collision2D PhysicsWorldImpl::Describe(const CollisionEvent& ev, Collider2D* other, Collider2D* own, Rigidbody2D* otherBody,
                            Rigidbody2D* ownBody, float side, std::vector<ContactPoint2D>& room) {
  Collision2D c;
  c.contacts = std::move(room);
  c.collider = other;
  c.otherCollider = own;
  c.rigidbody = otherBody;
  c.otherRigidbody = ownBody;
  c.relativeVelocity = side < 0 ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
  c.contacts.reserve(ev.pointCount);
  for (int i = 0; i < ev.pointCount; ++i) c.contacts.push_back({ev.points[i], ev.normal * side, ev.separations[i]});
  return c;
}

// A call made from inside a hook returns at once; exits queued meanwhile are picked up by the
// outer loop, in order.
void PhysicsWorldImpl::FlushExits() {
  if (delivering) return;
  delivering = true;
  while (!exitQueue.empty()) {
    // Taken out of the queue before delivery, because the hooks may add to it.
    TriggerDelivery d = std::move(exitQueue.front());
    exitQueue.pop_front();
    DeliverTrigger(d);
  }
  delivering = false;
}
