#pragma once
// LittleLemon: a small lemon hanging in a tree of the lemon grove. Touched, it either falls (49 in
// 100: a physics body for 4 to 7 s, then back on its branch in 1.1 s) or bursts (51 in 100: the
// grove's burst of 150 particles, gone 3 s, regrowing in 1 s). While it is away (Fallen) touches do
// nothing; until its grove has given it the show (Init), neither do they.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

class BathSaltAnimationYellow;

class LittleLemon : public Behaviour {
  COMPONENT(LittleLemon)

 public:
  // A draw from 0 to 99 above this falls; the rest bursts.
  static constexpr int kFallAbove = 50;
  static constexpr int kBurstParticles = 150;
  static constexpr float kShrink = 0.5f;
  static constexpr float kRegrowAfterFall = 0.5f;
  static constexpr float kSettle = 0.6f;
  static constexpr float kBurstAway = 3;
  static constexpr float kBurstRegrow = 1;
  static constexpr float kTorque = 0.5f;

  LittleLemon() { receivesUpdates_ = false; }

  Ref<BoxCollider2D> _touchCollider;
  Ref<CircleCollider2D> _fallCollider;
  Running<bool> Fallen;
  Ref<Rigidbody2D> _rb;
  Running<Vector2> _startPos;
  Running<Quaternion> _startRot;
  AudioClipPtr _collision;
  float _gravity = 1;
  float _mass = 1;
  AudioClipPtr _fall;
  AudioClipPtr _explosion;
  Running<Ref<BathSaltAnimationYellow>> _control;

  void Awake() override;
  void OnDestroy() override;
  void OnPointerDown() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  void Init(BathSaltAnimationYellow* controller);
  void StartFall();
  void StartExplode();

 private:
  Routine BackToTreeRoutine();
  Routine Explosion();
  void BackOnBranch();

  Running<std::vector<Ref<AudioSource>>> _sounds;
};
