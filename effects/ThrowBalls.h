#pragma once
// ThrowBalls: the player's side of the snow and slime games. A touch on it, with no ball in the air,
// throws a ball from the bottom left at the character: 29 in 100 land on _destination (a hit), the
// others beside and above it (a miss). Halfway through the flight the character answers (Hit); at
// the landing a burst of particles (150 on a hit, 25 on a miss). Until the first touch a hand taps.
//
// The balls, the answer and the sounds belong to the thrower: its show taking it away ends a ball in
// flight and its pending answer at once. The thrower stands at the world origin (the tweens write
// local positions, the ball's spots are world ones).

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SortingGroup.h"

class ThrowBalls : public Behaviour {
  COMPONENT(ThrowBalls)

 public:
  // Where a ball starts and how big.
  static constexpr Vector3 kStart{-3, -4, 0};
  static constexpr float kStartScale = 7;
  // A ball hits when a draw from 0 to 99 is above this.
  static constexpr int kHitAbove = 70;
  static constexpr int kHitParticles = 150;
  static constexpr int kMissParticles = 25;
  static constexpr int kHitOrder = 60;
  static constexpr int kMissOrder = 33;
  static constexpr float kMissScale = 0.4f;
  static constexpr float kLandingSlack = 1e-3f;
  static constexpr Vector3 kHandPosition{0, -0.5f, 0};
  static constexpr float kHandFirstWait = 1;
  static constexpr float kHandTap = 0.2f;

  ThrowBalls() { receivesUpdates_ = false; }

  Ref<ParticleSystem> _collisionParticles;
  Ref<SortingGroup> _sortingGroupParticles;
  Ref<GameObject> _ballPrefab;
  Ref<Transform> _destination;
  // Shortest (x) and longest (y) flight, in seconds.
  Vector2 _thorwTime{0.6f, 0.8f};
  float _minScale = 1.5f;
  Ref<Transform> _parent;
  bool _isSlime = false;
  Running<float> _xEnd, _yEnd;
  Running<int> _totalBalls;
  Running<bool> _coolDown;
  AudioClipPtr _throwing, _hit;
  Running<Ref<GameObject>> _handObject;
  Running<bool> _handEnabled;

  void Start() override;
  void OnPointerDown() override;
  void OnDestroy() override;

  // The ball in the air, if any.
  GameObject* ballInFlight() const { return _ball.get(); }

 private:
  Routine HandTutorial();
  Routine Throw(Ref<GameObject> ball);

  Running<Ref<GameObject>> _ball;
  Running<std::vector<Ref<AudioSource>>> _sounds;
};
