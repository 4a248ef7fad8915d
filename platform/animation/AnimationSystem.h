#pragma once
// The engine system that plays the scene's animations: skeletal characters (SkeletonAnimation) and
// keyframed clips (LegacyAnimation). Each registers itself while active and enabled.
//
// OnFrame, after the routines: every skeleton is advanced by the game frame time (Update, Apply,
// UpdateWorldTransform), then the notices of every skeleton are delivered, so all poses are of the
// same moment when listeners run; then every clip is sampled and its events are fired. Components
// that join during the pass take part from the next frame on. As a draw source it adds one quad per
// visible slot of every registered skeleton.

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"
#include "platform/skeleton/Skeleton.h"

class SkeletonAnimation;
class LegacyAnimation;

class AnimationSystem final : public EngineSystem, public DrawSource {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  void Add(SkeletonAnimation* skeleton);
  void Remove(SkeletonAnimation* skeleton);
  void Add(LegacyAnimation* clipPlayer);
  void Remove(LegacyAnimation* clipPlayer);

  void OnFrame(float dt) override;
  // Before the audio system (100), so that sounds started by animation events play this frame.
  int Order() const override { return 0; }
  void CollectDrawItems(DrawList& out) override;

  const std::vector<SkeletonAnimation*>& skeletons() const { return skeletons_; }
  const std::vector<LegacyAnimation*>& clipPlayers() const { return clipPlayers_; }

 private:
  std::vector<SkeletonAnimation*> skeletons_;
  std::vector<LegacyAnimation*> clipPlayers_;
  // Reused between frames.
  std::vector<SkeletonAnimation*> skeletonPass_;
  std::vector<LegacyAnimation*> clipPass_;
  std::vector<SkeletonDrawItem> drawScratch_;
};
