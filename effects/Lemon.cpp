/*
 * Moves the pair with two tweens per motion, of equal length and curve, so that the shadow keeps
 * to its lemon. StartToSpecificPosition must come before IdleLemon and LeaveLemon, because it
 * records in _initPos and _view the spots they steer by. StartToEndScreen writes its own values
 * there and flips _fromRight, which Stop then reads to choose a side.
 */
#include "effects/Lemon.h"

#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Transform.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
using Curve = CodeAnimation::CurveType;
using Options = CodeAnimation::AnimateOptions;

// The world point at horizontal view fraction u on the bottom edge of the main camera's view.
Vector2 ViewportBottom(Camera* cam, float u) {
  // Without a camera the fraction itself serves as the world x, so 1.5 gives x = 1.5.
  if (!cam) return {u, 0};
  return cam->ViewportToWorldPoint({u, 0, 0}).xy();
}

void MoveToX(Transform* t, float x) {
  if (!t) return;
  Vector3 p = t->position();
  t->SetPosition({x, p.y, 0});
}
}  // namespace

void Lemon::StartToSpecificPosition() {
  _cam = Camera::main();
  // The spots are read before MoveToX shifts the pair, as the tweens below bring it back to them.
  if (_lemon) _initPos[0] = _lemon->position().xy();
  if (_shadow) _initPos[1] = _shadow->position().xy();
  // Fractions 0 to 1 span the view: 1.5 lies half a view width past the right edge, -0.3 lies 0.3
  // of one past the left.
  _view = ViewportBottom(_cam, _fromRight ? 1.5f : -0.3f);
  MoveToX(_lemon.get(), _view.x);
  MoveToX(_shadow.get(), _view.x);
  _corLemon = CodeAnimation::Animate(_lemon.get(), _time, Curve::OUT_BACK,
                                     Options{.x = _initPos[0].x, .y = _initPos[0].y, .rotation = _rot});
  _corShadow = CodeAnimation::Animate(_shadow.get(), _time, Curve::OUT_BACK,
                                      Options{.x = _initPos[1].x, .y = _initPos[1].y});
}

Routine Lemon::IdleLemon() {
  _dirRot = Random::value() <= 0.5f ? 1 : -1;
  const float duration = Random::Range(2.3f, 2.7f);
  const float sway = Random::Range(0.2f, 0.4f);
  // The roll in takes _time; swaying sooner would put two tweens on the same transforms.
  co_await Wait(_time);
  // The tilt takes the opposite sign to the sway: with _dirRot 1 and a draw of 9, the lemon drifts
  // to larger x and turns to -9 degrees.
  const float tilt = static_cast<float>(_dirRot * -Random::Range(7, 12));
  _corLemon = CodeAnimation::Animate(
      _lemon.get(), duration, Curve::SOFT_LOOP,
      Options{.x = _initPos[0].x + sway * _dirRot, .y = _initPos[0].y, .rotation = tilt, .loop = true});
  _corShadow = CodeAnimation::Animate(_shadow.get(), duration, Curve::SOFT_LOOP,
                                      Options{.x = _initPos[1].x + sway * _dirRot, .y = _initPos[1].y, .loop = true});
}

void Lemon::LeaveLemon() {
  // The sway loops, so it has to be stopped before the way out begins.
  CodeAnimation::Stop(_corLemon);
  CodeAnimation::Stop(_corShadow);
  _corLemon = CodeAnimation::Animate(_lemon.get(), _time, Curve::IN_QUINT,
                                     Options{.x = _view.x, .y = _initPos[0].y, .rotation = -_rot});
  _corShadow = CodeAnimation::Animate(_shadow.get(), _time, Curve::IN_QUINT, Options{.x = _view.x, .y = _initPos[1].y});
}

Routine Lemon::StartToEndScreen() {
  _cam = Camera::main();
  _view = ViewportBottom(_cam, _fromRight ? 1.5f : -0.3f);
  MoveToX(_lemon.get(), _view.x);
  MoveToX(_shadow.get(), _view.x);
  const Vector2 target = ViewportBottom(_cam, _fromRight ? Random::Range(-0.5f, -0.3f) : Random::Range(1.3f, 1.5f));
  _initPos = {target, target};
  _dirRot = _fromRight ? 1 : -1;
  const float delay = Random::Range(0.0f, 1.0f);
  const float lemonY = _lemon ? _lemon->position().y : 0;
  const float shadowY = _shadow ? _shadow->position().y : 0;
  _corLemon = CodeAnimation::Animate(_lemon.get(), _time, Curve::LINEAR,
                                     Options{.delay = delay, .x = target.x, .y = lemonY, .rotation = _rot * _dirRot});
  _corShadow = CodeAnimation::Animate(_shadow.get(), _time, Curve::LINEAR,
                                      Options{.delay = delay, .x = target.x, .y = shadowY});
  // The next crossing enters from the other side. The flip comes before the wait, so Stop sees the
  // new value even while the pair is still rolling.
  _fromRight = !_fromRight;
  co_await Wait(_time);
}

void Lemon::Stop() {
  CodeAnimation::Stop(_corLemon);
  CodeAnimation::Stop(_corShadow);
  const float xs = ViewportBottom(_cam ? _cam : Camera::main(), _fromRight ? -0.5f : 1.5f).x;
  if (_lemon)
    _corLemon = CodeAnimation::Animate(_lemon.get(), 1, Curve::LINEAR, Options{.x = xs, .y = _lemon->position().y});
  if (_shadow)
    _corShadow = CodeAnimation::Animate(_shadow.get(), 1, Curve::LINEAR, Options{.x = xs, .y = _shadow->position().y});
}
