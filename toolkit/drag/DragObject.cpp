/*
 * Carries out a drag gesture as a small state machine over a few flags. A press that is accepted
 * sets held_, without which drag and release do nothing; trigger contacts keep _isWellPlaced up to
 * date meanwhile, and the release reads it to choose between dropping and going back. When a
 * template is set, this object still receives the gesture, but the copy is what moves and touches
 * targets.
 */
#include "toolkit/drag/DragObject.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "toolkit/AppServices.h"
#include "toolkit/drag/DropObject.h"
#include "toolkit/math/SmoothDamp.h"

void DragObject::Awake() {
  Dragable::Awake();
  Rigidbody2D* body = GetComponent<Rigidbody2D>();
  if (!body) body = gameObject()->AddComponent<Rigidbody2D>();
  // Kinematic keeps gravity and forces from moving the object, whose position is set directly by
  // the drag and the glide.
  body->bodyType = RigidbodyType2D::Kinematic;
  _rb = body;
  _startPosition = transform()->position();
  _canStartDrag = true;
  if (AllowClickAnywhere) SetBoxSize(kAnywhereBoxSize);
}

void DragObject::SetBoxSize(float size) {
  if (Col) Col->SetSize({size, size});
}

void DragObject::OnPointerDown() {
  held_ = false;
  if (!_canStartDrag || _blockDrag) return;
  held_ = true;
  if (AllowClickAnywhere) SetBoxSize(kHeldBoxSize);
  if (_soundPick) AppServices::PlaySound(_soundPick, false);
  // Without a template, further presses are refused until the release path allows them again; with
  // one, the flag stays true so that the next press can hand out another copy.
  if (!_differentDragObject) {
    _canStartDrag = false;
    return;
  }
  GameObject* clone = Instantiate(_differentDragObject.get(), transform()->position(), Quaternion::identity());
  if (!clone) return;
  DragObject* copy = clone->GetComponent<DragObject>();
  if (!copy) copy = clone->AddComponent<DragObject>();
  copy->ChangeDragObjectData(this);
  // Awake sets this flag to true, so it is cleared once the component exists; the copy then
  // refuses presses of its own.
  copy->_canStartDrag = false;
  _dragableChild = copy;
}

void DragObject::OnPointerDrag() {
  if (!held_ || _blockDrag) return;
  Camera* cam = Camera::main();
  if (!cam) return;
  // With a template, or as a copy, what moves is the copy handed out (if any).
  Transform* moving = transform();
  if (_differentDragObject || _dragableParent) moving = _dragableChild ? _dragableChild->transform() : nullptr;
  if (!moving) return;
  Vector3 point = cam->ScreenToWorldPoint(Input::mousePosition());
  // The converted point's depth is replaced; a copy gets the depth of the object that handed it
  // out.
  point.z = AllowClickAnywhere ? kAnywhereDepth : transform()->position().z;
  moving->SetPosition(point);
}

void DragObject::OnPointerUp() {
  // _blockDrag is not checked here: a block set in mid-gesture stops the movement, but the release
  // still ends the gesture.
  if (!held_) return;
  held_ = false;
  if (AllowClickAnywhere) SetBoxSize(kAnywhereBoxSize);
  DragObject* copy = _dragableChild.get();
  if (_isWellPlaced || (copy && copy->_isWellPlaced)) {
    // Drop must run while _dragableChild is still set, because that is what keeps the handing-out
    // object visible. Without a copy, _canStartDrag stays false afterwards.
    Drop();
    Dragable* target = copy ? copy->CurrentDragable.get() : CurrentDragable.get();
    if (target) target->Drop();
    if (copy) {
      Destroy(copy->gameObject());
      _dragableChild = nullptr;
    }
  } else if (copy) {
    Destroy(copy->gameObject());
    _dragableChild = nullptr;
  } else if (_returnToStartAfterMove) {
    const float time = std::fabs(_returnToStartTime);
    StartRoutine(Glide(time));
    StartRoutine(AllowPressAfter(time));
  } else {
    _canStartDrag = true;
  }
}

DropObject* DragObject::MatchingTarget(Collider2D* other) const {
  if (!other) return nullptr;
  auto* target = other->GetComponent<DropObject>();
  return target && target->Id == Id ? target : nullptr;
}

void DragObject::OnTriggerEnter2D(Collider2D* other) {
  if (DropObject* target = MatchingTarget(other)) {
    CurrentDragable = target;
    _isWellPlaced = true;
  }
}

void DragObject::OnTriggerExit2D(Collider2D* other) {
  // CurrentDragable keeps the last target; the release tests the flag before using it.
  if (MatchingTarget(other)) _isWellPlaced = false;
}

void DragObject::Drop() {
  if (!_dragableChild) {
    // Hidden before it is moved, so the jump back is not seen.
    gameObject()->SetActive(false);
    if (_returnToStartAfterDrop) transform()->SetPosition(_startPosition);
  }
  if (_soundDrop) AppServices::PlaySound(_soundDrop, false);
  if (OnDrop) OnDrop->Invoke();
}

void DragObject::ChangeDragObjectData(DragObject* parentDragObject) {
  if (!parentDragObject) return;
  Id = parentDragObject->Id;
  _hasDrop = parentDragObject->_hasDrop;
  _returnToStartAfterMove = parentDragObject->_returnToStartAfterMove;
  _returnToStartAfterDrop = parentDragObject->_returnToStartAfterDrop;
  _soundDrop = parentDragObject->_soundDrop;
  OnDrop = parentDragObject->OnDrop;
  _dragableParent = parentDragObject;
  // A copy holds no template, so it cannot hand out copies itself.
  _differentDragObject = nullptr;
}

Routine DragObject::Glide(float time) {
  Vector3 velocity;
  float timer = 0;
  while (timer < time) {
    const float dt = Time::deltaTime();
    transform()->SetPosition(
        SmoothDamp(transform()->position(), _startPosition, velocity, time - timer, kNoSpeedLimit, dt));
    timer += dt;
    co_await NextFrame();
  }
}

Routine DragObject::AllowPressAfter(float time) {
  co_await Wait(time);
  _canStartDrag = true;
}
