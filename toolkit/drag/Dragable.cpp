/*
 * Gives copies independent drop lists and readies the trigger box.
 */
#include "toolkit/drag/Dragable.h"

#include "platform/core/GameObject.h"

Dragable::Dragable(const Dragable& o)
    : Behaviour(o),
      Id(o.Id),
      OnDrop(o.OnDrop ? std::make_shared<EventList>(*o.OnDrop) : nullptr),
      Col(o.Col),
      CurrentDragable(o.CurrentDragable) {}

void Dragable::Awake() {
  BoxCollider2D* box = GetComponent<BoxCollider2D>();
  if (!box) box = gameObject()->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(true);
  // Replaces whatever reference the copy constructor carried over with this object's own box.
  Col = box;
}
