#pragma once
// The application root object every first scene holds: the sound manager (woken first), the tween
// runner and the root itself, which survive every scene change.

class GameObject;

namespace ApplicationRoot {
GameObject* Create();
}  // namespace ApplicationRoot
