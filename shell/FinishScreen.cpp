/*
 * Plays the closing celebration of a level as one timed routine. Start puts the stars and the
 * close button at scale 0 and disables the button, then Entrance grows them in turn. The button
 * accepts a press once its own pop has ended.
 */
#include "shell/FinishScreen.h"

#include "platform/core/GameObject.h"
#include "toolkit/AppServices.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Curve = CodeAnimation::CurveType;
}

void FinishScreen::Start() {
  for (const Ref<Transform>& star : _smallStars)
    if (star) star->SetLocalScale(Vector3::zero());
  if (_bigStar) _bigStar->SetLocalScale(Vector3::zero());
  if (AppDefaultButton* button = _closeButton.get()) {
    button->Enable(false);
    button->transform()->SetLocalScale(Vector3::zero());
    button->OnClick.Add(this, &FinishScreen::Close);
  }
  StartRoutine(Entrance());
}

Routine FinishScreen::Entrance() {
  AppServices::PlaySound(_cheer, false);
  if (_bigStar) CodeAnimation::Animate(_bigStar.get(), kStarPop, Curve::OUT_BACK, {.xScale = 1, .yScale = 1, .zScale = 1});
  for (const Ref<Transform>& piece : _confetti) {
    Transform* t = piece.get();
    if (!t) continue;
    // The authored place has to be read before the piece is moved to the middle, or the flight
    // would have no target.
    const Vector3 to = t->localPosition;
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalScale(Vector3::one());
    CodeAnimation::Animate(t, kConfettiFlight, Curve::OUT_CUBIC, {.x = to.x, .y = to.y, .rotation = 360});
    // Shrinking starts at 1.1 * 0.6 = 0.66 s and ends at 1.16 s, just after the flight.
    CodeAnimation::Animate(t, 0.5f, Curve::IN_QUAD, {.delay = kConfettiFlight * 0.6f, .xScale = 0, .yScale = 0});
  }
  co_await Wait(kStarPop * 0.6f);
  for (const Ref<Transform>& star : _smallStars) {
    if (star) CodeAnimation::Animate(star.get(), 0.45f, Curve::OUT_ELASTIC, {.xScale = 1, .yScale = 1, .zScale = 1});
    AppServices::PlaySound(_starSound, true);
    co_await Wait(kSmallStarGap);
  }
  // The gaps already waited are taken off: with three stars 1.2 - 0.75 = 0.45 s remain.
  co_await Wait(kButtonDelay - kSmallStarGap * static_cast<float>(_smallStars.size()));
  if (AppDefaultButton* button = _closeButton.get()) {
    CodeAnimation::Animate(button->transform(), 0.7f, Curve::OUT_ELASTIC, {.xScale = 1, .yScale = 1, .zScale = 1});
    co_await Wait(0.7f);
    if (_closeButton) {
      _closeButton->StartIdleAnimation(AppDefaultButton::kIdlePeriod);
      _closeButton->Enable(true);
    }
  }
}

void FinishScreen::Close() { Destroy(gameObject()); }
