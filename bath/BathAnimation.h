#pragma once
// BathAnimation: a scripted washing scene played from data. The sequence is a list of step groups;
// each group plays its parts one after the other with a fixed pause before each, and a part starts
// an emitter, sets an animation on a skeleton and fades a background in. When the whole sequence has
// played and _waitToDestroy seconds more have passed, the product in the bath and its show are removed.
//
// FoamCameraScript: the camera that draws the foam takes the main camera's view size.

#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Camera.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

struct WashingAnimationParts {
  static constexpr float kDefaultFadeTime = 2;
  Ref<ParticleSystem> _bathParticles;
  Ref<SkeletonAnimation> _skeleton;
  std::string _skeletonAnimationName;
  Ref<SpriteRenderer> _backgroundRenderer;
  float _backgroundFadeTime = kDefaultFadeTime;

  Routine Play() const;
};

struct AnimationStructure {
  float _delay = 0;
  std::vector<WashingAnimationParts> _animationParts;

  Routine Play() const;
};

class BathAnimation : public Behaviour {
  COMPONENT(BathAnimation)

 public:
  BathAnimation() { receivesUpdates_ = false; }

  float _waitToDestroy = 5;
  std::vector<AnimationStructure> _structure;

  Routine PlayAnimation();
};

class FoamCameraScript : public Behaviour {
  COMPONENT(FoamCameraScript)

 public:
  FoamCameraScript() { receivesUpdates_ = false; }
  void Start() override { Reset(); }
  // Copies the main camera's orthographic size onto this object's camera.
  void Reset();
};
