#pragma once
// EndMaze: the maze's exit. The first time the balloon's body ("Baloon") enters its trigger area it
// tells the maze controller that the maze is solved; later arrivals are ignored.

#include "platform/core/Behaviour.h"

namespace Maze {

class EndMaze : public Behaviour {
  COMPONENT(EndMaze)

 public:
  static constexpr const char* kBalloonName = "Baloon";

  EndMaze() { receivesUpdates_ = false; }

  bool _checked = false;

  void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace Maze
