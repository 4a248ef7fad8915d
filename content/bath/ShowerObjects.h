#pragma once
// The bath's three shower heads, hanging on the right of the bathroom: a sky-blue, a mint and a pink
// one, each with bubbles on its head, a spray of drops (snow in the ice look), its spray area and its
// sound. The pink one (shower 2) lifts its head ("up") when it sprays the character and lowers it
// ("down") when it leaves. Built into the scene being made; returns the manager.

class ShowerManager;
class Transform;

namespace ShowerObjects {
ShowerManager* Create(Transform* parent = nullptr);
}  // namespace ShowerObjects
