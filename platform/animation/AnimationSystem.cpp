#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/LegacyAnimation.h"
#include "platform/animation/SkeletonAnimation.h"

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

AnimationSystem::AnimationSystem() { DrawSources::Register(this); }

AnimationSystem::~AnimationSystem() {
  DrawSources::Unregister(this);
  // The engine drops its objects before its systems; any component still listed lets go of us here.
  for (SkeletonAnimation* s : skeletons_) s->system_ = nullptr;
  for (LegacyAnimation* a : clipPlayers_) a->system_ = nullptr;
}

void AnimationSystem::Add(SkeletonAnimation* skeleton) {
  if (!skeleton) return;
  AddOnce(skeletons_, skeleton);
  skeleton->system_ = this;
}

void AnimationSystem::Remove(SkeletonAnimation* skeleton) {
  std::erase(skeletons_, skeleton);
  if (skeleton && skeleton->system_ == this) skeleton->system_ = nullptr;
}

void AnimationSystem::Add(LegacyAnimation* clipPlayer) {
  if (!clipPlayer) return;
  AddOnce(clipPlayers_, clipPlayer);
  clipPlayer->system_ = this;
}

void AnimationSystem::Remove(LegacyAnimation* clipPlayer) {
  std::erase(clipPlayers_, clipPlayer);
  if (clipPlayer && clipPlayer->system_ == this) clipPlayer->system_ = nullptr;
}

void AnimationSystem::OnFrame(float dt) {
  // Passes run over copies: callbacks may add or remove components. Nothing is freed before the
  // end of the frame, so a component switched off meanwhile is only skipped (system_ reads null).
  skeletonPass_.assign(skeletons_.begin(), skeletons_.end());
  for (SkeletonAnimation* s : skeletonPass_)
    if (s->system_ == this && !s->IsBeingDestroyed()) s->Advance(dt);
  for (SkeletonAnimation* s : skeletonPass_)
    if (s->system_ == this) s->DeliverNotices();

  clipPass_.assign(clipPlayers_.begin(), clipPlayers_.end());
  for (LegacyAnimation* a : clipPass_)
    if (a->system_ == this && !a->IsBeingDestroyed()) a->Advance(dt);
}

void AnimationSystem::CollectDrawItems(DrawList& out) {
  for (SkeletonAnimation* s : skeletons_)
    if (s->isActiveAndEnabled()) s->EmitDrawItems(out, drawScratch_);
}
