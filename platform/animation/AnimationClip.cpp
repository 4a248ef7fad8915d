/*
 * Keeps a clip's curves and events and poses objects from the curves. SetCurve holds at most one
 * curve per path and property, and AddEvent keeps events sorted, which length() relies on.
 * SampleAnimation resolves each path from the root, evaluates the curve and hands the value to
 * Write; it fires no events.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Changes one component and carries the others over from the current transform, so separate curves
// for x, y and z add up to one pose.
void Write(GameObject& target, ClipProperty property, float value) {
  Transform& t = *target.transform();
  switch (property) {
    case ClipProperty::LocalPositionX: t.SetLocalPosition({value, t.localPosition.y, t.localPosition.z}); break;
    case ClipProperty::LocalPositionY: t.SetLocalPosition({t.localPosition.x, value, t.localPosition.z}); break;
    case ClipProperty::LocalPositionZ: t.SetLocalPosition({t.localPosition.x, t.localPosition.y, value}); break;
    case ClipProperty::LocalScaleX: t.SetLocalScale({value, t.localScale.y, t.localScale.z}); break;
    case ClipProperty::LocalScaleY: t.SetLocalScale({t.localScale.x, value, t.localScale.z}); break;
    case ClipProperty::LocalScaleZ: t.SetLocalScale({t.localScale.x, t.localScale.y, value}); break;
    case ClipProperty::LocalRotationZ: {
      Vector3 euler = t.localEulerAngles();
      euler.z = value;
      t.SetLocalEulerAngles(euler);
      break;
    }
    case ClipProperty::SpriteAlpha:
      if (auto* sprite = target.GetComponent<SpriteRenderer>()) sprite->color.a = value;
      break;
  }
}
}  // namespace

AnimationClip::AnimationClip(std::string name) : name(std::move(name)) {}

void AnimationClip::SetCurve(std::string relativePath, ClipProperty property, AnimationCurve curve) {
  auto same = [&](const Binding& b) { return b.property == property && b.path == relativePath; };
  auto existing = std::find_if(bindings_.begin(), bindings_.end(), same);
  // Handled before the push below, so a stored curve always has a key, and removing an absent one
  // does nothing.
  if (curve.length() == 0) {
    if (existing != bindings_.end()) bindings_.erase(existing);
    return;
  }
  if (existing != bindings_.end()) existing->curve = std::move(curve);
  else bindings_.push_back({std::move(relativePath), property, std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string functionName) {
  // A NaN compares false with everything and would break the sorted order that the search below
  // needs.
  if (!std::isfinite(time)) {
    Log::Warning("AnimationClip \"" + name + "\": event \"" + functionName + "\" needs a finite time");
    return;
  }
  time = std::max(time, 0.0f);
  // upper_bound lands behind equal times: adding b at 1 to a at 1 and c at 2 gives a, b, c.
  auto after = std::upper_bound(events_.begin(), events_.end(), time,
                                [](float t, const ClipEvent& e) { return t < e.time; });
  events_.insert(after, {time, std::move(functionName)});
}

float AnimationClip::length() const {
  float end = events_.empty() ? 0 : events_.back().time;
  for (const Binding& b : bindings_) end = std::max(end, b.curve.endTime());
  return end;
}

// The pointer leads into bindings_, so a later SetCurve or ClearCurves can leave it dangling.
const AnimationCurve* AnimationClip::FindCurve(std::string_view relativePath, ClipProperty property) const {
  for (const Binding& b : bindings_)
    if (b.property == property && b.path == relativePath) return &b.curve;
  return nullptr;
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
  if (!root) return;
  for (const Binding& b : bindings_) {
    GameObject* target = root;
    if (!b.path.empty()) {
      // Looked up on every sample, so children added, renamed or removed between samples are taken
      // into account.
      Transform* found = root->transform()->Find(b.path);
      if (!found) continue;
      target = found->gameObject();
    }
    Write(*target, b.property, b.curve.Evaluate(time));
  }
}
