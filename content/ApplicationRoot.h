#pragma once
// The application root object every first scene holds: the sound manager (woken first), the tween
// runner, the root itself and the wallet beside it, which survive every scene change.

class GameObject;

namespace ApplicationRoot {
GameObject* Create();
}  // namespace ApplicationRoot
