/*
 * Takes the cell's own sprite on the first frame and turns the cell by easing to the angle kept in
 * _currRot.
 */
#include "lab/maze/MazePiece.h"

#include "platform/core/GameObject.h"
#include "toolkit/tween/CodeAnimation.h"

namespace Maze {

void MazePiece::Start() { Render = GetComponent<SpriteRenderer>(); }

void MazePiece::RotatePiece() {
  const float next = _currRot + 90;
  _currRot = next > 360 ? 0 : next;
  CodeAnimation::Animate(transform(), kTurnTime, CodeAnimation::CurveType::OUT_QUART, {.rotation = _currRot});
}

}  // namespace Maze
