#pragma once
// The layout pieces of maze levels: a level is laid out on a grid of cells (MazeController's layout
// grid), each cell a MazePiece of one kind (corner, T, line, crossing, closed) that can be turned a
// quarter at a time while the level is built.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Maze {

enum class PieceType : int32_t { CORNER = 0, T = 1, LINE = 2, X = 3, CLOSED = 4 };

// One look of a cell: its name, its walls' shape and its two pictures.
struct Piece {
  std::string NameType;
  Ref<PolygonCollider2D> Collider;
  Ref<SpriteRenderer> SpriteTiled;
  Ref<SpriteRenderer> WhiteTiled;
};

class MazePiece : public Behaviour {
  COMPONENT(MazePiece)

 public:
  static constexpr float kTurnTime = 0.4f;

  MazePiece() { receivesUpdates_ = false; }

  PieceType CurrType = PieceType::CORNER;
  std::vector<Piece> pieces;
  int Id = 0;
  // Its own sprite, taken on its first frame.
  Ref<SpriteRenderer> Render;
  Ref<SpriteRenderer> UpRender;
  // Degrees; runs 0, 90, 180, 270, 360, 0 ... one step per turn.
  float _currRot = 0;

  void Start() override;
  // A quarter turn more (after 360 the angle starts again at 0), eased to over 0.4 s.
  void RotatePiece();
};

}  // namespace Maze
