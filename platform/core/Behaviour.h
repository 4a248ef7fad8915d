#pragma once
// Behaviours are the components with game logic. The engine calls their hooks:
//
//   Awake      once, when the object is first active (after its scene data is filled in)
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first FixedUpdate or Update
//   FixedUpdate, Update, LateUpdate   per physics step / per frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when it is destroyed (only if Awake ran)
//
// plus the pointer, physics contact and animation event hooks below.

#include <string>

#include "platform/core/Component.h"
// The component lookups a behaviour calls are defined with GameObject.
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

class Collider2D;
struct Collision2D;

class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }
  Behaviour(const Behaviour& o) : Component(o), receivesUpdates_(o.receivesUpdates_), enabled_(o.enabled_) {}
  // The component as a Behaviour, or null: the engine's loops over every component ask this often.
  static Behaviour* Of(Component* c) { return c && c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }
  Behaviour& operator=(const Behaviour&) { return *this; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer on this object's collider (the one nearest the camera under the pointer).
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  // Pressed and released on the same collider.
  virtual void OnPointerClick() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}

  // Physics contacts with another collider.
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnParticleCollision(GameObject* /*other*/) {}

  // A named event of a skeletal animation or an animation clip on this object.
  virtual void OnAnimationEvent(const std::string& /*name*/) {}

  // Starts a routine owned by this behaviour: it runs at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();

 protected:
  // Engine components that need no per-frame call clear this to stay off the update lists.
  bool receivesUpdates_ = true;

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool hasRoutines_ = false;    // started a routine at least once
  bool forgotten_ = false;      // destroyed; dropped from the engine's lists at frame end
};
