#pragma once
// What the bath-salt shows share besides the sponge shows' helpers: the tub they lift, their props'
// skeletons, and picks from their clip and emitter lists (an empty list gives nothing).

#include <string>
#include <vector>

#include "effects/sponge/SpongeShowParts.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace BathSaltShowParts {
using namespace SpongeShowParts;

// The bath's tub ("BathTub") and the object that carries it ("BathTubAnchor"), or null.
inline Transform* Tub() {
  GameObject* go = GameObject::Find("BathTub");
  return go ? go->transform() : nullptr;
}
inline Transform* TubAnchor() {
  GameObject* go = GameObject::Find("BathTubAnchor");
  return go ? go->transform() : nullptr;
}
// The vehicle's parts go under `parent` (the tub while the show runs, the show at its end), each
// keeping where it stands in the world.
inline void Attach(const std::vector<Ref<Transform>>& parts, Transform* parent) {
  if (!parent) return;
  for (const Ref<Transform>& part : parts)
    if (part) part->SetParent(parent, true);
}
// Sets (replacing what plays) or queues an animation on track 0 of a prop's skeleton.
inline void Set(const Ref<SkeletonAnimation>& skeleton, const std::string& name, bool loop) {
  if (skeleton) skeleton->AnimationState().SetAnimation(0, name, loop);
}
inline void Queue(const Ref<SkeletonAnimation>& skeleton, const std::string& name, bool loop, float delay = 0) {
  if (skeleton) skeleton->AnimationState().AddAnimation(0, name, loop, delay);
}
// A clip of the list at random; null when the list is empty.
inline AudioClipPtr AnyOf(const std::vector<AudioClipPtr>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}
inline void StopAndDestroy(Ref<AudioSource>& source) {
  if (source) {
    source->Stop();
    Destroy(source->gameObject());
  }
  source = nullptr;
}
}  // namespace BathSaltShowParts
