/*
 * Times the gap between presses and hides or shows the first child through SetShown.
 */
#include "toolkit/hand/HintReturn.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// Frame times add up a hair short of their decimal sum.
constexpr float kDue = 1e-5f;
}  // namespace

void HintReturn::Update() {
  if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0)) {
    idle_ = 0;
    SetShown(false);
    return;
  }
  idle_ += Time::deltaTime();
  // Due from 5.99999 seconds, which absorbs the shortfall.
  if (idle_ >= kReturnAfter - kDue) SetShown(true);
}

void HintReturn::ShowNow() {
  idle_ = 0;
  SetShown(true);
}

void HintReturn::SetShown(bool shown) {
  shown_ = shown;
  // Switching only the child leaves this object active, so Update can still bring the picture
  // back.
  if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(shown);
}
