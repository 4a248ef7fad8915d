#pragma once
// DropObject: a target that draggables with the same Id drop onto. A drop shows _objectToAppear
// and fires the drop actions; with _disableAfterDrop it accepts one drop only.

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "toolkit/drag/Dragable.h"

class DropObject : public Dragable {
  COMPONENT(DropObject)

 public:
  DropObject() { receivesUpdates_ = false; }

  Ref<GameObject> _objectToAppear;
  bool _disableAfterDrop = true;
  bool _canInteract = true;

  void Awake() override;
  void Drop() override;
};
