/*
 * Plays the maze: the balloon is pulled towards the held pointer while a hand shows the way, and
 * reaching the exit ends the game. Start places the balloon and clones a random level, FixedUpdate
 * does the steering, and HandTutorial runs beside them. They meet in two flags: the first real
 * drag clears _handEnabled, which lets the tutorial go on to its hints, and MazeFinished raises
 * finished_, which ends it. The maze works inside the laboratory, reporting to Lab, or alone,
 * loading _sceneAfter. LayoutGrid and SpawnCell are a separate tool that fills a parent with a
 * grid of pieces.
 */
#include "lab/maze/MazeController.h"

#include <cmath>
#include <string>

#include "app/ManagerSound.h"
#include "app/Transition.h"
#include "lab/Lab.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TrailRenderer.h"
#include "toolkit/fades/ProgressEffects.h"
#include "toolkit/hand/Command.h"
#include "toolkit/hand/HandInvoker.h"
#include "toolkit/hand/HintReturn.h"
#include "lab/maze/MazeRoute.h"
#include "toolkit/math/SmoothDamp.h"

namespace Maze {

Ref<MazeController> MazeController::ControllerGame;

// Copies the settings and layout values but leaves out what belongs to a running game: finished_,
// level_, _handObject, _handInvoker, hint_ and handLoop_ start fresh, so a clone does not share
// the original's hand or end state. A new member that clones should carry has to be added to this
// list.
MazeController::MazeController(const MazeController& o)
    : Behaviour(o),
      PrefabsLevels(o.PrefabsLevels),
      NewLevelsParent(o.NewLevelsParent),
      StartBalloon(o.StartBalloon),
      Ball(o.Ball),
      Smooth(o.Smooth),
      SpeedBall(o.SpeedBall),
      _camVel(o._camVel),
      _dectectParticleCollision(o._dectectParticleCollision),
      _handPrefab(o._handPrefab),
      _handStartPosition(o._handStartPosition),
      _handEndPosition(o._handEndPosition),
      _handEnabled(o._handEnabled),
      StartMaze(o.StartMaze),
      _vertical(o._vertical),
      _horizontal(o._horizontal),
      _differencialSpace(o._differencialSpace),
      Piece(o.Piece),
      _mazeSave(o._mazeSave),
      _row(o._row),
      _col(o._col),
      _gridDistanceX(o._gridDistanceX),
      _gridDistanceY(o._gridDistanceY),
      _sceneAfter(o._sceneAfter),
      backgroundSound(o.backgroundSound) {}

// A non-empty _sceneAfter marks a maze that stands alone, free to move until it is finished.
// Otherwise the laboratory decides through InitMinigame, and with no laboratory nothing moves.
bool MazeController::_canMove() const {
  if (!_sceneAfter.empty()) return !finished_;
  Laboratory::Lab* lab = Laboratory::Lab::Laboratory.get();
  return lab && lab->InitMinigame;
}

void MazeController::Awake() {
  ControllerGame = this;
  _handEnabled = true;
  if (backgroundSound) ManagerSound::PlayMusic(backgroundSound, true);
}

void MazeController::OnDestroy() {
  // Clears the registration only while it is still this controller's, so a later one that took
  // over in its Awake stays reachable for EndMaze.
  if (ControllerGame.get() == this) ControllerGame = nullptr;
}

Rigidbody2D* MazeController::BallBody() const { return Ball ? Ball->GetComponent<Rigidbody2D>() : nullptr; }

// Depth is flattened to 0, the plane the balloon is steered in. Without a main camera the raw
// screen position is used.
Vector3 MazeController::PointerWorld() const {
  Camera* camera = Camera::main();
  Vector3 p = camera ? camera->ScreenToWorldPoint(Input::mousePosition()) : Input::mousePosition();
  return {p.x, p.y, 0};
}

void MazeController::Start() {
  if (NewLevelsParent) NewLevelsParent->SetActive(false);
  _handEnabled = true;
  if (Ball && StartBalloon) Ball->transform()->SetPosition(StartBalloon->transform()->position());
  // Empty slots are dropped before the draw, so a gap in PrefabsLevels cannot be picked. The upper
  // bound is exclusive: three usable levels give index 0, 1 or 2.
  std::vector<GameObject*> levels;
  for (const Ref<GameObject>& level : PrefabsLevels)
    if (level) levels.push_back(level.get());
  if (!levels.empty()) {
    GameObject* chosen = levels[static_cast<size_t>(Random::Range(0, static_cast<int>(levels.size())))];
    GameObject* level = Instantiate(chosen, Vector3{}, Quaternion::identity());
    // The level is cloned at the world origin and keeps that place when parented, so the
    // controller's own position does not shift it.
    if (level) level->transform()->SetParent(transform(), true);
    level_ = level;
  }
  StartRoutine(HandTutorial());
}

// The particle detector follows a held pointer even while the balloon is not allowed to move.
void MazeController::Update() {
  if (Input::GetMouseButton(0) && _dectectParticleCollision)
    _dectectParticleCollision->transform()->SetPosition(PointerWorld());
}

// Steers by velocity instead of setting the position, so walls can stop the balloon. SmoothDamp
// says where it should be after this step, and _camVel carries the smoothing's speed from one step
// to the next.
void MazeController::FixedUpdate() {
  Rigidbody2D* body = BallBody();
  if (!Ball || !Input::GetMouseButton(0) || !_canMove()) {
    // Without a finger the balloon rests where it is.
    if (body) body->SetVelocity({0, 0});
    return;
  }
  const float dt = Time::fixedDeltaTime();
  const Vector3 target = PointerWorld();
  const Vector3 current = body ? Vector3(body->position().x, body->position().y, 0) : Ball->transform()->position();
  const Vector3 next = SmoothDamp(current, target, _camVel, Smooth, SpeedBall, dt);
  // The speed that covers the distance in exactly one step: 0.1 units with a step of 0.02 s gives
  // 5 units per second. Without a body the balloon is placed directly and keeps its depth.
  if (body && dt > 0)
    // The physics step carries it there, unless a wall is in the way.
    body->SetVelocity({(next.x - current.x) / dt, (next.y - current.y) / dt});
  else
    Ball->transform()->SetPosition({next.x, next.y, Ball->transform()->position().z});
  // Turns the balloon to face the pointer from its next position: a pointer straight to the right
  // gives 0 degrees, one straight above gives 90.
  const float angle = std::atan2(target.y - next.y, target.x - next.x) * kRad2Deg;
  if (body)
    body->MoveRotation(angle);
  else
    Ball->transform()->SetEulerAngles({0, 0, angle});
  // Reached only when the balloon is really being dragged, so a press before play is allowed does
  // not dismiss the tutorial.
  _handEnabled = false;
}

// Shows the first move until a drag happens, then serves hints until the maze is solved. If the
// child drags during the opening wait, the hand is still created and the routine goes straight on
// to the hints.
Routine MazeController::HandTutorial() {
  co_await Wait(kHandWait);
  if (_handPrefab && _handStartPosition && _handEndPosition) {
    const Vector3 from = _handStartPosition->transform()->position();
    const Vector3 to = _handEndPosition->transform()->position();
    GameObject* hand = Instantiate(_handPrefab.get(), from, Quaternion::identity());
    _handObject = hand;
    _handInvoker = std::make_shared<HandInvoker>(hand ? hand->GetComponent<Hand>() : nullptr);
    ShowMove(Vector2{from.x, from.y}, Vector2{to.x, to.y});
  }
  co_await WaitWhile([this] { return _handEnabled; });
  // After the first drag the hand steps aside; while the balloon is still on its way it comes back
  // when the child hesitates, showing the next stretch from where the balloon is.
  while (!finished_ && _handObject) {
    hint_ = _handObject->GetComponent<HintReturn>();
    if (!hint_) break;
    // The two waits catch the moment the hand comes back: first it must be hidden, then shown.
    // With the second alone, a hand still on screen would count as a new hint at once. Both also
    // end on finished_, so the routine cannot hang after the win.
    co_await WaitUntil([this] { return finished_ || !hint_ || !hint_->Shown(); });
    co_await WaitUntil([this] { return finished_ || !hint_ || hint_->Shown(); });
    if (finished_ || !hint_ || !_handObject) break;
    const Vector3 at = Ball ? Ball->transform()->position() : transform()->position();
    const MazeRoute* route = level_ ? level_->GetComponent<MazeRoute>() : nullptr;
    // Without a route the move ends where it begins, so the hand presses on the balloon itself.
    const Vector2 next = route ? route->NextMove({at.x, at.y}) : Vector2{at.x, at.y};
    ShowMove({at.x, at.y}, next);
  }
  // The loop is stopped and its queue emptied before the hand is destroyed, so no command is left
  // to drive it.
  handLoop_.Stop();
  if (_handInvoker) _handInvoker->ClearQueue();
  if (_handObject) Destroy(_handObject.get());
  _handObject = nullptr;
}

// Replaces the gesture being shown. The queue is emptied first, or the previous stretch would be
// replayed in the same loop as the new one.
void MazeController::ShowMove(Vector2 from, Vector2 to) {
  if (!_handInvoker) return;
  handLoop_.Stop();
  _handInvoker->ClearQueue();
  _handInvoker->AddCommand(std::make_shared<CommandTeleport>(from, Hand::HandAnimation::Click));
  _handInvoker->AddCommand(std::make_shared<CommandTravel>(to, kHandTravelTime, Hand::HandAnimation::HoldAndRelease));
  handLoop_ = StartRoutine(_handInvoker->ExecuteLoop());
}

// Freezes the balloon, upright and without a trail, then leaves through the laboratory if there is
// one, even when _sceneAfter is set. With neither, it returns early and the balloon stays visible.
void MazeController::MazeFinished() {
  finished_ = true;
  if (Ball) {
    if (auto* trail = Ball->GetComponentInChildren<TrailRenderer>(true)) trail->emitting = false;
    Ball->transform()->SetRotation(Quaternion::identity());
    if (Rigidbody2D* body = BallBody()) {
      body->SetVelocity({0, 0});
      // The body keeps a rotation of its own, so it is straightened along with the transform.
      body->MoveRotation(0);
    }
  }
  Laboratory::Lab* lab = Laboratory::Lab::Laboratory.get();
  if (!lab && _sceneAfter.empty()) return;
  if (ProgressEffects* effects = ProgressEffects::Instance.get())
    effects->WinParticlesBurst(Ball ? Ball->transform()->position() : transform()->position(), true);
  if (lab)
    lab->EndMiniGame();
  else
    StartRoutine(LeaveAlone());
  if (Ball) Ball->SetActive(false);
}

// Holds the scene for a moment so that the particle burst can be seen before the change.
Routine MazeController::LeaveAlone() {
  co_await Wait(kAloneEndWait);
  Transition::Load(_sceneAfter);
}

// Fills the grid column by column, each from the top down, with _gridDistanceX and _gridDistanceY
// as the cursor that SpawnCell reads. From origin (0, 0) with 2 rows, 2 columns and spacing 1, the
// cells land at (0, 0), (0, -1), (1, 0) and (1, -1). A count of 0 creates nothing.
void MazeController::LayoutGrid() {
  const Vector3 origin = StartMaze ? StartMaze->transform()->position() : transform()->position();
  _gridDistanceX = origin.x;
  _gridDistanceY = origin.y;
  // The camera does not move by itself: the smoothing starts at rest.
  _camVel = {};
  _row = _vertical;
  _col = _horizontal;
  for (int c = 0; c < _col; ++c) {
    for (int r = 0; r < _row; ++r) {
      SpawnCell();
      _gridDistanceY -= _differencialSpace;
    }
    // Back to the top row; otherwise the next column would begin below the end of this one.
    _gridDistanceY = origin.y;
    _gridDistanceX += _differencialSpace;
  }
}

void MazeController::SpawnCell() {
  if (!Piece || !_mazeSave) return;
  MazePiece* cell = Instantiate(Piece.get(), Vector3{_gridDistanceX, _gridDistanceY, 0}, Quaternion::identity());
  if (!cell) return;
  cell->transform()->SetParent(_mazeSave->transform(), true);
  // Counted after parenting, so the cell includes itself: the first one under an empty parent gets
  // 1, and under a parent with four children the next gets 5.
  cell->Id = _mazeSave->transform()->childCount();
  cell->gameObject()->name = std::to_string(cell->Id);
}

}  // namespace Maze
