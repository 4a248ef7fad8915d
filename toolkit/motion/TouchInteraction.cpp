/*
 * Forwards pointer and frame callbacks to event lists, and delays the box with a routine started
 * in Start.
 */
#include "toolkit/motion/TouchInteraction.h"

void TouchInteraction::Start() {
  if (!_col) _col = GetComponent<BoxCollider2D>();
  if (!_col) return;
  _col->SetEnabled(false);
  StartRoutine(ReactivateCollider());
}

Routine TouchInteraction::ReactivateCollider() {
  co_await Wait(_timeToReactiveCollider);
  // The box may have been destroyed during the wait.
  if (_col) _col->SetEnabled(true);
}

void TouchInteraction::Update() { _eventUpdate.Invoke(); }
void TouchInteraction::OnPointerDown() { _eventDown.Invoke(); }
void TouchInteraction::OnPointerUp() { _eventUp.Invoke(); }
