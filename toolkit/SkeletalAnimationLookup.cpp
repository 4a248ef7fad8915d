/*
 * Passes skeleton lookups and creation to a pair of installed functions, kept in a function-local
 * static that starts empty and is replaced whole by Install.
 */
#include "toolkit/SkeletalAnimationLookup.h"

#include "platform/base/Log.h"

namespace {
SkeletalAnimationLookup::Hooks& Installed() {
  static SkeletalAnimationLookup::Hooks hooks;
  return hooks;
}
}  // namespace

void SkeletalAnimationLookup::Install(Hooks hooks) { Installed() = std::move(hooks); }
void SkeletalAnimationLookup::Uninstall() { Installed() = Hooks{}; }

AnimationState* SkeletalAnimationLookup::Find(const GameObject* object) {
  const auto& find = Installed().Find;
  return object && find ? find(object) : nullptr;
}

GameObject* SkeletalAnimationLookup::Create(const std::shared_ptr<AnimationStateData>& asset, Transform* parent) {
  const auto& create = Installed().Create;
  if (!create) {
    Log::Error("No skeletal animation component is installed: a skeleton object cannot be created");
    return nullptr;
  }
  // A null asset gives null without a log entry, unlike a missing hook; parent is passed on
  // unchecked.
  return asset ? create(asset, parent) : nullptr;
}
