#pragma once
// How toolkit behaviours reach skeletal animations in the scene.
//
// The engine's scene component that wraps a skeleton and its animation state is bound here by the
// code that owns that component:
//   Find    the animation state of the skeletal animation carried by an object, or null;
//   Create  a new object under `parent` carrying a skeletal animation of that asset, or null.
// With nothing installed, no object has a skeletal animation and none can be created.

#include <functional>
#include <memory>

class AnimationState;
class AnimationStateData;
class GameObject;
class Transform;

namespace SkeletalAnimationLookup {
struct Hooks {
  std::function<AnimationState*(const GameObject* object)> Find{};
  std::function<GameObject*(const std::shared_ptr<AnimationStateData>& asset, Transform* parent)> Create{};
};
void Install(Hooks hooks);
void Uninstall();
// The animation state of the skeletal animation on that object, or null.
AnimationState* Find(const GameObject* object);
// A new object carrying a skeletal animation of that asset, under parent; null when it cannot be made.
GameObject* Create(const std::shared_ptr<AnimationStateData>& asset, Transform* parent);
}  // namespace SkeletalAnimationLookup
