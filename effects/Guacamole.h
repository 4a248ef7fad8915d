#pragma once
// Guacamole: the whack-a-worm game of the rose show's garden. Four worms are cloned at the start and
// at most two are out at once; the first comes 1.5 s after the game starts, and after each pause of
// _timeBetweenInstance the game tries to bring another into a free hole. A hand points at the worms
// from 1 s after the first until the first hit. The game has no end: its show takes it away.
//
// A try brings nothing when every hole is taken or the worm whose turn it is is still out.

#include <vector>

#include "effects/Positions.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"
#include "platform/particles/ParticleSystem.h"

class Worm;

class Guacamole : public Behaviour {
  COMPONENT(Guacamole)

 public:
  static constexpr float kFirstWorm = 1.5f;
  static constexpr float kHandAfter = 1;
  static constexpr Vector3 kHandStart{0, -0.5f, 0};
  static constexpr Vector2 kHandOffset{0, 1};
  static constexpr float kHandTap = 0.2f;

  Guacamole() { receivesUpdates_ = false; }

  Ref<Transform> _parent;
  Ref<Worm> _prefab;
  int _maxSimultaneousInstances = 2;
  Vector2 _timeBetweenInstance{1, 2};
  std::vector<Positions> _allPositions;
  int _poolQuantity = 4;
  Ref<ParticleSystem> _hit;
  Running<std::vector<Ref<Worm>>> _guacamole;
  Running<std::vector<Ref<Worm>>> _pool;
  Running<bool> _started;
  Running<int> _indexPool;
  Running<Ref<GameObject>> _handObject;
  Running<bool> _handEnabled;

  void Start() override;

  void NextWorm(Worm* worm);
  void CharacterReaction();
  void HandDestroy() { _handEnabled = false; }

 private:
  Routine SpawnLoop();
  Routine HandTutorial();
  // Brings the next worm into a free hole; false when none is free or that worm is still out.
  bool Spawn();
  Worm* RandomShown() const;
};
