#pragma once
// DragObject: an object a child drags with a finger onto a matching target (a DropObject with the
// same Id). Pressed, it follows the pointer; released over a matching target it drops (hidden, back
// at its start while hidden, drop sound, drop actions, then the target's drop); released elsewhere it
// glides back to where it started and can be pressed again once the glide's time has passed.
//
// With a template (_differentDragObject) a press hands out a fresh copy of it that follows the finger
// instead, and the draggable stays where it is, ready to hand out another (a stack never used up).
// With AllowClickAnywhere the object can be grabbed anywhere: its box is 20 x 20 while idle and
// 1 x 1 while held. A press that is refused (blocked, gliding, dropped) leaves that whole gesture
// without effect.

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "toolkit/drag/Dragable.h"

class DropObject;

class DragObject : public Dragable {
  COMPONENT(DragObject)

 public:
  // The box while idle with AllowClickAnywhere, and while held.
  static constexpr float kAnywhereBoxSize = 20;
  static constexpr float kHeldBoxSize = 1;
  // Depth of a held object with AllowClickAnywhere.
  static constexpr float kAnywhereDepth = -0.1f;

  DragObject() { receivesUpdates_ = false; }

  bool _hasDrop = true;
  bool _returnToStartAfterMove = true;
  bool _returnToStartAfterDrop = true;
  // Seconds of the glide back (absolute value used).
  float _returnToStartTime = 1;
  Ref<GameObject> _differentDragObject;
  AudioClipPtr _soundPick;
  AudioClipPtr _soundDrop;
  Ref<Rigidbody2D> _rb;
  // World position it returns to.
  Vector3 _startPosition;
  // The copy handed out now, and for a copy, the draggable that handed it out.
  Ref<DragObject> _dragableChild;
  Ref<DragObject> _dragableParent;
  bool _canStartDrag = true;
  bool _isWellPlaced = false;
  bool _blockDrag = false;
  bool AllowClickAnywhere = false;

  void Awake() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

  // Hides the object (unless a copy is out) and puts it back at its start, plays the drop sound and
  // fires the drop actions.
  void Drop() override;
  // Turns this object into a copy handed out by parentDragObject.
  void ChangeDragObjectData(DragObject* parentDragObject);
  void ChangeStartPosition(Vector3 newPos) { _startPosition = newPos; }
  void Block(bool state) { _blockDrag = state; }
  // The gesture now under way began with a press this object took.
  bool held() const { return held_; }

 private:
  void SetBoxSize(float size);
  DropObject* MatchingTarget(Collider2D* other) const;
  Routine Glide(float time);
  Routine AllowPressAfter(float time);

  // The current gesture began with an accepted press.
  bool held_ = false;
};
