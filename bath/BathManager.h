#pragma once
// BathManager: the colour of the bath. One record per colour (BathItemColor) names the water
// pictures in front of and behind the character, whether the character's shadow shows, the emitters
// that run while the bath has that colour (bubbles, snow, glitter...), the bath-foam animations that
// bring the colour's foam in, keep it and take it away, and the prefix of the sponge-foam animations
// (prefix + "_in", "_idle", "_out"). Two foam skeletons, in front of and behind the character, play
// the same foam animations on track 0.
//
// The bath colour (water, shadow, emitters) and the foam are kept apart: _current and _emitters say
// what the bath shows and which emitters run, _previousFoam which colour's foam is up, and the sponge
// foam's own colour is _currentSpongeFoam. A foam change that finishes after a later bath change
// therefore never stops or leaves running the wrong emitters.
//
// A particle emitter's "material" is its particle picture here: the bubbles take the picture of the
// colour asked by ChangeBubbles, or _defaultParticle.

#include <string>
#include <vector>

#include "bath/BathItemColor.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

class BathManager : public Behaviour {
  COMPONENT(BathManager)

 public:
  using BathItemColor = ::BathItemColor;
  // The foam's out animation takes this long before the next foam comes in.
  static constexpr float kFoamSwap = 1.067f;

  struct BathEffect {
    std::string _name;
    std::string _inAnimFront, _idleAnimFront, _outAnimFront;
    std::string _soloFoamColor;
    PicturePtr _waterFront, _waterBack;
    bool _hasShadow = true;
    // Entry 0 of the DEFAULT record is the bubble emitter.
    std::vector<Ref<ParticleSystem>> _particles;
    // Entry 0: the bubbles' picture in this colour (null: the default one).
    std::vector<PicturePtr> _particlesMaterials;
  };

  BathManager() { receivesUpdates_ = false; }
  // A copy shares the records and runs no routine of the original.
  BathManager(const BathManager& o)
      : Behaviour(o),
        _waterFront(o._waterFront),
        _waterBack(o._waterBack),
        _shadow(o._shadow),
        _frontFoam(o._frontFoam),
        _backFoam(o._backFoam),
        _prewarm(o._prewarm),
        _bathEffect(o._bathEffect),
        _defaultParticle(o._defaultParticle) {}

  Ref<SpriteRenderer> _waterFront, _waterBack, _shadow;
  Ref<SkeletonAnimation> _frontFoam, _backFoam;
  bool _prewarm = false;
  // One record per colour, indexed by BathItemColor.
  std::vector<BathEffect> _bathEffect;
  PicturePtr _defaultParticle;
  Ref<ParticleSystem> _defaultRenderParticle;
  bool _first = true;
  BathItemColor _current = BathItemColor::DEFAULT;
  BathItemColor _previousFoam = BathItemColor::DEFAULT;
  RoutineHandle _foam;
  BathItemColor _currentBubbles = BathItemColor::DEFAULT;
  RoutineHandle _routine;
  // Whose emitters run now (none before the first change), and the colour the sponge foam asked for.
  int _emitters = -1;
  BathItemColor _currentSpongeFoam = BathItemColor::DEFAULT;

  void Start() override;

  // Water, shadow, emitters and foam of a colour.
  void ChangeEffect(BathItemColor newType);
  // The sponge foam of a colour.
  void ChangeFoam(BathItemColor typeBath);
  // The bubbles in a colour (the bath itself goes back to the default).
  void ChangeBubbles(BathItemColor type);

  // The record of a colour, or null for a colour without one.
  const BathEffect* Record(BathItemColor color) const;
  BathItemColor current() const { return _current; }

 private:
  Routine ChangeBathFoam(BathItemColor to, BathItemColor from, bool first);
  Routine SpongeFoam(BathItemColor typeBath);
  void SetFoam(const std::string& animation);
  void QueueFoam(const std::string& animation, bool loop);
  void StopEmitters(int color);
};
