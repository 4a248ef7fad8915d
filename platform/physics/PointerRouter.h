#pragma once
// Routes the pointer to world colliders, once per frame after input (and after the user interface,
// whose system runs earlier and sets input.pointerOverUI when it took the pointer).
//
// The pointer goes through the main camera to a world point; the collider there nearest the camera
// (PhysicsWorld::OverlapPoint; triggers count) is the one under the pointer. On its object's behaviours:
//   OnPointerDown   the press, unless the user interface took it
//   OnPointerDrag   every later frame while held, wherever the pointer is
//   OnPointerClick  the release, when it is over the collider that was pressed, or when it ends a
//                   tap (TouchPointer: within the slop and soon); never a release that TouchPointer
//                   cancelled (the pointer went to a newer finger)
//   OnPointerUp     the release, anywhere, on the collider that was pressed (after the click)
//   OnPointerEnter / OnPointerExit   the pointer (held or not) comes over or leaves a collider
// A press and a release in the same frame are both delivered (press first).

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

class Collider2D;

class PointerRouter final : public EngineSystem {
 public:
  void OnInput() override;
  int Order() const override { return 10; }

  // The collider pressed and not yet released, and the one under the pointer (null when none).
  Collider2D* pressed() const { return pressed_.get(); }
  Collider2D* hovered() const { return hovered_.get(); }

 private:
  void Press(Collider2D* hit);
  void Release(Collider2D* hit);

  Ref<Collider2D> pressed_;
  Ref<Collider2D> hovered_;
};
