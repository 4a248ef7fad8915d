#pragma once
// Lemon: a lemon and its shadow, moved as a pair by the yellow shows. The sponge show rolls the pair
// in from beside the screen to its spot (StartToSpecificPosition), sways it (IdleLemon) and rolls it
// back out (LeaveLemon); the bath-salt show sends pairs across the whole screen (StartToEndScreen)
// and away (Stop). A plain record held by its show; its routines run on the show that starts them.
//
// Positions are world positions, and the tweens write local ones: the pair's parents stand at the
// world origin.

#include <array>

#include "platform/base/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Running.h"

class Camera;
class Transform;

struct Lemon {
  Ref<Transform> _lemon;
  Ref<Transform> _shadow;
  // The slide's seconds, also the pause before swaying.
  float _time = 1;
  bool _fromRight = true;
  // The lemon's spin while it rolls, in degrees.
  float _rot = 360;
  // [0] the lemon's spot, [1] the shadow's.
  std::array<Vector2, 2> _initPos{};
  int _dirRot = 1;
  Vector2 _view;
  // Running: a copied lemon starts with no roll of its own.
  Running<RoutineHandle> _corLemon, _corShadow;
  Camera* _cam = nullptr;

  void StartToSpecificPosition();
  Routine IdleLemon();
  void LeaveLemon();
  Routine StartToEndScreen();
  void Stop();
};
