/*
 * Guards a target's drop with _canInteract, which Awake opens and a drop may close.
 */
#include "toolkit/drag/DropObject.h"

void DropObject::Awake() {
  Dragable::Awake();
  _canInteract = true;
}

void DropObject::Drop() {
  if (!_canInteract) return;
  if (_objectToAppear) _objectToAppear->SetActive(true);
  if (_disableAfterDrop) _canInteract = false;
  if (OnDrop) OnDrop->Invoke();
}
