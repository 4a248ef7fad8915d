/*
 * Hands a behaviour's enabled changes and routine calls to the current engine, which runs the
 * hooks and keeps the routines.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"

void Behaviour::SetEnabled(bool enabled) {
  // Setting the same value again notifies nobody.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::current().OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !IsBeingDestroyed();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return RoutineHandle(Engine::current().StartRoutine(this, std::move(routine)));
}

void Behaviour::StopAllRoutines() { Engine::current().StopRoutinesOf(this); }
