/*
 * Moves the objects below this one and wraps them around the camera's view. Awake gathers the
 * layers once and draws a speed for each, so _speed and _childrenObject share their indexes and
 * objects added later are not picked up. Update shifts each layer in world space, then tests its
 * view position against the edges it can leave by.
 */
#include "toolkit/motion/Parallax.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/tween/CodeAnimation.h"

namespace {
void CollectSubtree(Transform* t, std::vector<Ref<Transform>>& out) {
  for (Transform* c : t->children()) {
    out.push_back(c);
    CollectSubtree(c, out);
  }
}
}  // namespace

void Parallax::Awake() {
  // Testing just the edges ahead matters: a layer put on the opposite wrap line would otherwise be
  // sent straight back.
  _left = _direction.x < 0;
  _right = _direction.x >= 0;
  _top = _direction.y > 0;
  _bottom = _direction.y <= 0;
  _cam = Camera::main();
  _childrenObject.clear();
  CollectSubtree(transform(), _childrenObject);
  const float low = std::fabs(_speedRanges.x), high = std::fabs(_speedRanges.y);
  _speed.clear();
  for (size_t i = 0; i < _childrenObject.size(); ++i) _speed.push_back(Random::Range(low, high));
  if (_startWithFade)
    for (auto& layer : _childrenObject)
      if (auto* sprite = layer->GetComponent<SpriteRenderer>()) {
        sprite->color = Color(1, 1, 1, 0);
        CodeAnimation::BlendColor(sprite, _timeFade, CodeAnimation::CurveType::LINEAR, {.a = 1});
      }
}

void Parallax::Update() {
  const float dt = Time::deltaTime();
  for (size_t i = 0; i < _childrenObject.size(); ++i) {
    Transform* layer = _childrenObject[i].get();
    // A destroyed layer keeps its slot, so the indexes still match.
    if (!layer) continue;
    // _direction is not normalised here, so its length scales the speed.
    layer->SetPosition(layer->position() + _direction * (_speed[i] * dt));
    if (!_cam) continue;
    // Wrap in view fractions; the other coordinate and the depth stay.
    const Vector3 view = _cam->WorldToViewportPoint(layer->position());
    Vector3 wrapped = view;
    // A layer at -0.31 reappears at 1.3.
    if (_left && view.x <= -kWrapMargin) wrapped.x = 1 + kWrapMargin;
    if (_right && view.x >= 1 + kWrapMargin) wrapped.x = -kWrapMargin;
    if (_top && view.y >= 1 + kWrapMargin) wrapped.y = -kWrapMargin;
    if (_bottom && view.y <= -kWrapMargin) wrapped.y = 1 + kWrapMargin;
    if (!(wrapped == view)) layer->SetPosition(_cam->ViewportToWorldPoint(wrapped));
  }
}

void Parallax::FadeOut() {
  for (auto& layer : _childrenObject)
    if (layer)
      if (auto* sprite = layer->GetComponent<SpriteRenderer>())
        CodeAnimation::BlendColor(sprite, _timeFade, CodeAnimation::CurveType::LINEAR, {.a = 0});
}
