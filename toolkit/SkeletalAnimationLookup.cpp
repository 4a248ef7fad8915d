#include "toolkit/SkeletalAnimationLookup.h"

namespace {
SkeletalAnimationLookup::Finder& Installed() {
  static SkeletalAnimationLookup::Finder finder;
  return finder;
}
}  // namespace

void SkeletalAnimationLookup::Install(Finder finder) { Installed() = std::move(finder); }
void SkeletalAnimationLookup::Uninstall() { Installed() = nullptr; }

AnimationState* SkeletalAnimationLookup::Find(const GameObject* object) {
  const Finder& f = Installed();
  return object && f ? f(object) : nullptr;
}
