/*
 * Moves a hand-held product by tweens on its x and y: in from its arrival point, then back to its
 * resting place after a release. Awake starts the arrival, and Start brings back the default foam
 * and showers before it begins the show. Taken and LetGo share the handle in _return, so a new
 * press or release ends the glide before it.
 */
#include "bath/HandProduct.h"

#include "bath/BathManager.h"
#include "bath/Controller.h"
#include "bath/ShowerManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/tween/CodeAnimation.h"

void HandProduct::Awake() {
  transform()->SetLocalPosition(kArrival);
  CodeAnimation::Animate(transform(), kArrivalTime, CodeAnimation::CurveType::LINEAR,
                         CodeAnimation::AnimateOptions{.x = _desiredPos.x, .y = _desiredPos.y});
}

void HandProduct::Start() {
  // A new product brings the plain foam and showers back.
  if (Washing::Controller* c = Washing::Controller::controller.get())
    if (c->BathManager) c->BathManager->ChangeFoam(BathItemColor::DEFAULT);
  ShowerManager::ChangeEffectIfAny(BathItemColor::DEFAULT);
  // Comes after the resets, so a look set by an override of ApplyEffects isn't overwritten by the
  // defaults.
  ApplyEffects();
}

Vector3 HandProduct::RestingPlace() const {
  const Vector3 local{_desiredPos.x, _desiredPos.y, kArrival.z};
  const Transform* parent = transform()->parent();
  return parent ? parent->TransformPoint(local) : local;
}

bool HandProduct::PressTaken() const {
  const DragObject* drag = GetComponent<DragObject>();
  return !drag || drag->held();
}

void HandProduct::Taken() { CodeAnimation::Stop(_return); }

void HandProduct::LetGo() {
  Vector3 p = transform()->position();
  // The glide moves only x and y, so the depth has to be set here.
  p.z = RestingPlace().z;
  transform()->SetPosition(p);
  CodeAnimation::Stop(_return);
  _return = CodeAnimation::Animate(transform(), kReturnTime, CodeAnimation::CurveType::OUT_QUAD,
                                   CodeAnimation::AnimateOptions{.x = _desiredPos.x, .y = _desiredPos.y});
}

bool HandProduct::IsPlayer(const Collider2D* other) { return other && other->gameObject()->tag == "Player"; }
