#pragma once
// The rose bath salt's show: a garden. The grove behind fades in, two trees come in from the sides,
// bushes pop up one by one and the bath turns rose; in the bushes the worm game (Guacamole) runs by
// itself until the show goes.

#include <vector>

#include "bath/BathManager.h"
#include "effects/BathSaltAnimation.h"
#include "effects/Guacamole.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class BathSaltAnimationRose : public BathSaltAnimation {
  COMPONENT(BathSaltAnimationRose)

 public:
  static constexpr float kBackgroundIn = 0.5f;
  static constexpr float kTreesMove = 0.7f;
  static constexpr float kBushGrow = 1;
  static constexpr float kBushShrink = 0.5f;
  static constexpr float kParticlesDown = 0.7f;
  static constexpr float kExit = 0.75f;

  BathManager::BathItemColor _bathType = BathManager::BathItemColor::ROSE;
  std::vector<Ref<Transform>> _bushes;
  std::vector<Ref<ParticleSystem>> _particles;
  Ref<SpriteRenderer> _background;
  Ref<Transform> _leftTree, _rightTree;
  float _treeMovement = 7;
  Ref<Guacamole> _guacamole;

  void Awake() override;

 protected:
  Routine AnimationIn() override;
  Routine AnimationOut() override;
};
