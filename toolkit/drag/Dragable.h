#pragma once
// Dragable: the base of draggable objects (DragObject) and their targets (DropObject). It gives them
// a pairing key, a drop event list and a trigger box (found on the object or added) through which
// draggables notice the targets they overlap.

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/physics/BoxCollider2D.h"

class Dragable : public Behaviour {
 public:
  Dragable() = default;
  // A copy gets its own copy of the drop actions (so a clone's actions aim at the clone's objects).
  Dragable(const Dragable& o);

  // A draggable only drops onto a target with the same Id.
  int Id = 0;
  // Actions fired on a drop. Shared between a draggable and the copies it hands out.
  std::shared_ptr<EventList> OnDrop = std::make_shared<EventList>();
  // The touch and overlap area, a trigger.
  Ref<BoxCollider2D> Col;
  // For a draggable: the last matching target it entered.
  Ref<Dragable> CurrentDragable;

  void Awake() override;
  virtual void Drop() = 0;
};
