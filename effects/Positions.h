#pragma once
// Positions: one hole of the worm garden: its spot (which carries the drawing group whose order a
// worm in it takes) and whether a worm is in it.

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

struct Positions {
  Ref<Transform> _pos;
  bool _used = false;

  void SetUse(bool v) { _used = v; }
  bool CheckUse() const { return _used; }
};
