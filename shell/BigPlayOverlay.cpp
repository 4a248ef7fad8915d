/*
 * Brings in a play button on a layer that starts hidden: Awake records the button's scale,
 * OnEnable shrinks and disables it, and Show starts the routine that grows it back.
 */
#include "shell/BigPlayOverlay.h"

#include "platform/core/GameObject.h"
#include "toolkit/tween/CodeAnimation.h"

void BigPlayOverlay::Awake() {
  if (AppDefaultButton* button = _playButton.get()) _playButtonInitialScale = button->transform()->localScale.x;
  awoken_ = true;
  gameObject()->SetActive(false);
}

void BigPlayOverlay::OnEnable() {
  // Before Awake has recorded the scale, zeroing it here would make Awake store 0 as the size to
  // pop in to.
  if (!awoken_) return;
  if (AppDefaultButton* button = _playButton.get()) {
    button->Enable(false);
    button->transform()->SetLocalScale(Vector3::zero());
  }
}

void BigPlayOverlay::Show() {
  gameObject()->SetActive(true);
  if (isActiveAndEnabled()) StartRoutine(Entrance());
}

Routine BigPlayOverlay::Entrance() {
  co_await Wait(kEntranceDelay);
  // The button is looked up again after each wait, because it may be gone by then.
  if (!_playButton) co_return;
  const float s = _playButtonInitialScale;
  CodeAnimation::Animate(_playButton->transform(), kPopTime, CodeAnimation::CurveType::OUT_ELASTIC,
                         {.xScale = s, .yScale = s, .zScale = s});
  co_await Wait(kPopTime);
  if (!_playButton) co_return;
  _playButton->StartIdleAnimation(AppDefaultButton::kIdlePeriod);
  _playButton->Enable(true);
  co_await NextFrame();
}

void BigPlayOverlay::Hide() {
  if (AppDefaultButton* button = _playButton.get()) button->Enable(false);
  gameObject()->SetActive(false);
}
