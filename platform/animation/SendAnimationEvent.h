#pragma once
// Hands a named animation event to the behaviours of an object, as skeletons and clips do.

#include <string>

class GameObject;

// Calls OnAnimationEvent(name) on every enabled behaviour of `object` that is not being destroyed,
// in component order; stops once the object is being destroyed or switched off. An exception from
// a behaviour is logged and goes no further. Returns false when the object stopped listening.
bool SendAnimationEvent(GameObject* object, const std::string& name);
