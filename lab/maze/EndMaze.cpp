#include "lab/maze/EndMaze.h"

#include "lab/maze/MazeController.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Maze {

void EndMaze::OnTriggerEnter2D(Collider2D* other) {
  // Only the balloon's solid body counts, not an area of it that takes touches.
  if (_checked || !other || other->isTrigger()) return;
  // The name is the body's: a collider on a child of the balloon counts as the balloon.
  Rigidbody2D* body = other->attachedRigidbody();
  const std::string& name = body ? body->gameObject()->name : other->gameObject()->name;
  if (name != kBalloonName) return;
  _checked = true;
  if (MazeController* controller = MazeController::ControllerGame.get()) controller->MazeFinished();
}

}  // namespace Maze
