#pragma once
// Bouncing: a ball that pops up and bounces around inside its walls. On its first frame it plays its
// creation sound, stands at depth zPos and is pushed up and to one side; for 0.7 s it cannot be
// touched or hit and stays masked (it rises out of the water), then it shows everywhere and its
// collider is on. A hard bounce (relative speed squared above 5) plays the bounce clip, at most one
// every 0.5 s; a touch plays it too and kicks the ball up.
//
// The toolkit cannot reach the bath, so the bounce clip is a field the ball's template fills. Its
// sounds play on a channel of its own when it has one (they stop with the ball: nothing of it sounds
// on after its show or its scene has gone), else through the sound manager.

#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

class Bouncing : public Behaviour {
  COMPONENT(Bouncing)

 public:
  Bouncing() { receivesUpdates_ = false; }

  Ref<Rigidbody2D> _rb2D;
  Ref<SpriteRenderer> _sr;
  Ref<CircleCollider2D> _collider;
  // Strength of a touch's kick.
  float _generalForce = 2;
  // Depth the ball is put at.
  float zPos = -1;
  AudioClipPtr _creationSFX;
  AudioClipPtr _bounceSFX;
  Ref<AudioSource> _audio;
  // A bounce sound is playing: no other for a while.
  Running<bool> _sound = false;

  static constexpr float kPopTime = 0.7f;
  static constexpr float kSettleTime = 2;
  static constexpr float kBounceSpeedSquared = 5;
  static constexpr float kBounceQuiet = 0.5f;
  static constexpr float kMinPush = 1.5f, kMaxPush = 3;

  // The launch push for sizes a, b and a draw n of 0..99: to the right below 51, else to the left.
  static Vector2 LaunchImpulse(float a, float b, int n) { return {n < 51 ? a : -a, b}; }

  void Start() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnPointerDown() override;

 private:
  void Play(const AudioClipPtr& clip);
  Routine Launch();
  Routine QuietBounces();
};
