#pragma once
// MazeController: the laboratory's maze. A random level of PrefabsLevels is laid into the scene and
// the balloon (Ball) follows a held finger smoothly through it, while the laboratory lets the
// mini-game move (its InitMinigame). The balloon is a physics body: each physics step it is given the
// velocity that carries it to the smooth-follow target, so the level's walls really stop it; the
// smoothing state (_camVel) is kept between touches. A tutorial hand shows the drag until the first
// one, and comes back, showing the next stretch of the way out, when the child hesitates. When the balloon reaches the exit (EndMaze), MazeFinished tells the laboratory.

#include <memory>
#include <string>
#include <vector>

#include "lab/maze/MazePiece.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class HandInvoker;
class HintReturn;
class Rigidbody2D;

namespace Maze {

class MazeController : public Behaviour {
  COMPONENT(MazeController)

 public:
  static constexpr float kHandWait = 1;
  static constexpr float kHandTravelTime = 2;

  MazeController() = default;
  // A copy shares no tutorial with the original.
  MazeController(const MazeController& o);

  // The live maze, or null.
  static Ref<MazeController> ControllerGame;

  std::vector<Ref<GameObject>> PrefabsLevels;
  Ref<GameObject> NewLevelsParent;
  Ref<GameObject> StartBalloon;
  // The balloon; its body must be named "Baloon" for the exit to know it.
  Ref<GameObject> Ball;
  float Smooth = 0.2f;
  float SpeedBall = 12;
  Vector3 _camVel;
  // Follows the finger while it is held.
  Ref<GameObject> _dectectParticleCollision;
  Ref<GameObject> _handPrefab;
  Ref<GameObject> _handObject;
  std::shared_ptr<HandInvoker> _handInvoker;
  Ref<GameObject> _handStartPosition;
  Ref<GameObject> _handEndPosition;
  bool _handEnabled = true;

  // The layout grid of level building.
  Ref<GameObject> StartMaze;
  int _vertical = 0;
  int _horizontal = 0;
  float _differencialSpace = 1;
  Ref<MazePiece> Piece;
  Ref<GameObject> _mazeSave;
  int _row = 0;
  int _col = 0;
  float _gridDistanceX = 0.5f;
  float _gridDistanceY = 0;

  // Played on its own (the "Maze" scene) the maze needs no laboratory: it moves from the start and,
  // once solved, bursts, hides the balloon and leads to this scene after the laboratory's own
  // 2.35 s. Empty inside the laboratory.
  std::string _sceneAfter;
  static constexpr float kAloneEndWait = 2.35f;
  // Played on its own, the music it starts when it wakes, as the laboratory starts its own (the
  // laboratory's music in the "Maze" scene). Empty inside the laboratory.
  AudioClipPtr backgroundSound;

  // True while the laboratory lets the mini-game move (on its own: until it is solved).
  bool _canMove() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // The balloon has reached the exit.
  void MazeFinished();
  // Fills _mazeSave with a grid of _horizontal columns and _vertical rows of Piece clones from StartMaze,
  // numbered from 1 in creation order (a level-building operation; the running game does not call it).
  void LayoutGrid();

  // The level laid in, or null before the first frame.
  GameObject* Level() const { return level_.get(); }

 private:
  Routine HandTutorial();
  Routine LeaveAlone();
  // The hand's gesture, over and over: a press at `from` and a drag to `to`.
  void ShowMove(Vector2 from, Vector2 to);
  void SpawnCell();
  Rigidbody2D* BallBody() const;
  Vector3 PointerWorld() const;

  Ref<GameObject> level_;
  RoutineHandle handLoop_;
  bool finished_ = false;
  Ref<HintReturn> hint_;
};

}  // namespace Maze
