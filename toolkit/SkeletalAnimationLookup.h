#pragma once
// How toolkit behaviours reach the skeletal animation carried by a scene object.
//
// The engine's scene component that wraps a skeleton and its animation state is installed here by
// the code that owns that component: Find returns the animation state of the skeletal animation
// on an object, or null when the object carries none. With nothing installed, no object has one.

#include <functional>

class AnimationState;
class GameObject;

namespace SkeletalAnimationLookup {
using Finder = std::function<AnimationState*(const GameObject* object)>;
void Install(Finder finder);
void Uninstall();
// The animation state of the skeletal animation on that object, or null.
AnimationState* Find(const GameObject* object);
}  // namespace SkeletalAnimationLookup
