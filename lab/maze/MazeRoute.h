#pragma once
// MazeRoute: the way through a maze level, for the tutorial hand to show the next move from
// wherever the balloon is. The level is a grid written as text ('#' a wall, 'E' the exit, anything
// else open): cells sit at odd rows and columns, walls along the even ones; grid point (row, col)
// lies at _origin + (col, -row) x _halfCell in the world.

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"

namespace Maze {

class MazeRoute : public Behaviour {
  COMPONENT(MazeRoute)

 public:
  MazeRoute() { receivesUpdates_ = false; }

  std::vector<std::string> _grid;
  Vector2 _origin;
  float _halfCell = 1;

  // The centres of the cells from the one holding `from` (excluded) to the exit, in order; empty
  // when `from` is outside the grid or no way leads out.
  std::vector<Vector2> WayOut(Vector2 from) const;
  // The end of the next straight stretch of the way out (at most `cells` cells), or `from` itself.
  Vector2 NextMove(Vector2 from, int cells = 3) const;
};

}  // namespace Maze
