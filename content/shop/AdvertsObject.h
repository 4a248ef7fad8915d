#pragma once
// The advertising manager and the cross-promotion component as every scene reaches them: one
// object under the application root (so it lives as long as the root), holding a screen canvas with
// the more-apps button (hidden in this free build), the apps panel and the full-screen banner.

class GameObject;
class Transform;

namespace AdvertsObject {
// Builds the manager under `root` and returns its object.
GameObject* Create(Transform* root);
}  // namespace AdvertsObject
