#pragma once
// TouchInteraction: relays touches on its object's box to scene actions. The box is switched off on
// the first frame and back on after _timeToReactiveCollider seconds, so a touch that made the
// object appear does not also press it.

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider2D.h"

class TouchInteraction : public Behaviour {
  COMPONENT(TouchInteraction)

 public:
  Ref<BoxCollider2D> _col;
  float _timeToReactiveCollider = 1;
  EventList _eventDown, _eventUp, _eventUpdate;

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  Routine ReactivateCollider();
};
