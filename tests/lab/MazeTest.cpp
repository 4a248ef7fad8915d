// The maze's parts on their own: the balloon's body against a wall, the exit, the layout pieces.

#include <cmath>

#include "LabPartsFixture.h"
#include "content/scenes/CommonObjects.h"
#include "lab/Lab.h"
#include "lab/maze/EndMaze.h"
#include "lab/maze/MazeController.h"
#include "lab/maze/MazePiece.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TrailRenderer.h"

namespace {
using Maze::MazeController;

// Builds the maze in code rather than from a scene. A test calls MakeMaze once, places walls or an
// exit, then feeds the pointer or moves the balloon and lets frames run before it looks. Only the
// balloon's tests need the pointer; the exit and the layout pieces are driven directly.
class MazeTest : public LabPartsTest {
 protected:
  MazeController* controller = nullptr;
  GameObject* ball = nullptr;
  // Stays null after MakeMaze(false), so only tests that asked for a laboratory may use it.
  Laboratory::Lab* lab = nullptr;

  void SetUp() override {
    LabPartsTest::SetUp();
    // Screen() goes through Camera::main(), so a camera has to exist before the first pointer is
    // fed.
    CommonObjects::MainCamera(Color::white());
  }
  // A laboratory that lets the maze move (or not), a controller and its balloon at (-3, 0).
  void MakeMaze(bool withLab = true) {
    if (withLab) {
      GameObject* go = GameObject::Create("Laboratory");
      lab = go->AddComponent<Laboratory::Lab>();
    }
    GameObject* root = GameObject::Create("Maze");
    // Held inactive while it is put together, so the controller's fields are all set before the
    // maze is switched on.
    root->SetActive(false);
    GameObject* start = GameObject::Create("StartBalloon", root->transform());
    start->transform()->SetLocalPosition({-3, 0, 0});
    // Gets no position of its own: the controller brings it to StartBalloon, which is why the
    // tests find it at (-3, 0) after the first frame.
    ball = GameObject::Create("Baloon", root->transform());
    auto* body = ball->AddComponent<Rigidbody2D>();
    // Without gravity, only the controller and contacts move the balloon, so a balloon left alone
    // keeps its place.
    body->gravityScale = 0;
    auto* round = ball->AddComponent<CircleCollider2D>();
    round->SetRadius(0.4f);
    // Smooth, as the maze's balloon: it slides along a wall it is pushed against.
    round->SetSharedMaterial({0, round->sharedMaterial().bounciness});
    ball->AddComponent<TrailRenderer>();
    controller = root->AddComponent<MazeController>();
    controller->StartBalloon = start;
    controller->Ball = ball;
    controller->SpeedBall = 12;
    root->SetActive(true);
    Frames(1);
  }
  void Wall(Vector2 at, Vector2 size) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetLocalPosition(Vector3(at));
    wall->AddComponent<BoxCollider2D>()->SetSize(size);
  }
  // Pointer input is fed in screen points while the tests think in world units; every fed position
  // passes through here.
  Vector2 Screen(Vector2 world) const { return Camera::main()->WorldToScreenPoint(Vector3(world)).xy(); }
  Vector2 BallAt() const { return ball->transform()->position().xy(); }
};

TEST_F(MazeTest, AWallStopsTheBalloonThatFollowsTheFingerAndWithoutOneItArrives) {
  MakeMaze();
  lab->InitMinigame = true;
  // The wall spans x from -0.15 to 0.15 and y from -3 to 3, so the straight way to (3, 0) is
  // blocked and the one to (3, 4) leads over its top.
  Wall({0, 0}, {0.3f, 6});
  Input::FeedPointerDown(Screen({-3, 0}));
  // The press gets a frame of its own before the finger moves.
  Frames(1);
  Input::FeedPointerMove(Screen({3, 0}));
  Frames(60);
  // Pressed against the wall's left face, never through it.
  EXPECT_LT(BallAt().x, -0.15f - 0.4f + 0.02f);
  // With its radius of 0.4 the balloon touches the face when its centre is at -0.55; the two
  // bounds accept -0.65 to -0.53, so stopping far short of the wall fails too.
  EXPECT_GT(BallAt().x, -0.15f - 0.4f - 0.1f);
  EXPECT_NEAR(BallAt().y, 0, 0.05f);
  // Above the wall's end the way is free.
  Input::FeedPointerMove(Screen({3, 4}));
  Frames(60);
  EXPECT_NEAR(BallAt().x, 3, 0.05f);
  EXPECT_NEAR(BallAt().y, 4, 0.05f);
  // It faces the finger while it moves.
  Input::FeedPointerMove(Screen({3, 0}));
  Frames(2);
  // The way from (3, 4) to (3, 0) is straight down, and a turn of 270 degrees points the balloon's
  // own x axis there.
  EXPECT_NEAR(ball->transform()->eulerAngles().z, 270, 10);
  Input::FeedPointerUp(Screen({3, 0}));
  Frames(1);
  const Vector2 rest = BallAt();
  Frames(20);
  EXPECT_NEAR((BallAt() - rest).magnitude(), 0, 1e-3f);
}

TEST_F(MazeTest, WhileTheLaboratoryHoldsTheMiniGameTheBalloonStays) {
  MakeMaze();
  // MakeMaze leaves the flag as the laboratory sets it; were it already true, the test would prove
  // nothing.
  ASSERT_FALSE(lab->InitMinigame);
  Input::FeedPointerDown(Screen({-3, 0}));
  Frames(1);
  Input::FeedPointerMove(Screen({2, 2}));
  Frames(20);
  EXPECT_NEAR((BallAt() - Vector2{-3, 0}).magnitude(), 0, 1e-3f);
  // The hand is still enabled, so it is the laboratory that holds the balloon back.
  EXPECT_TRUE(controller->_handEnabled);
  // Without any laboratory it stays as well.
  Input::FeedPointerUp(Screen({2, 2}));
  Frames(1);
}

TEST_F(MazeTest, TheExitKnowsTheBalloonOnceAndWithoutALaboratoryOnlyStopsItsTrail) {
  MakeMaze(false);
  GameObject* exit = GameObject::Create("Exit");
  exit->transform()->SetLocalPosition({3, 0, 0});
  auto* area = exit->AddComponent<BoxCollider2D>();
  // As a trigger the exit reports what enters it without pushing it away.
  area->SetIsTrigger(true);
  auto* end = exit->AddComponent<Maze::EndMaze>();
  // Something else arriving is not the balloon.
  GameObject* other = GameObject::Create("Ball");
  // It has a body and a circle like the balloon's, so its arrival differs only in who arrives.
  other->AddComponent<Rigidbody2D>()->gravityScale = 0;
  other->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  other->transform()->SetPosition({3, 0, 0});
  Frames(2);
  EXPECT_FALSE(end->_checked);
  // Tilted first, so that the upright angle expected below can only come from the exit.
  ball->transform()->SetEulerAngles({0, 0, 40});
  ball->transform()->SetPosition({3, 0, 0});
  Frames(2);
  EXPECT_TRUE(end->_checked);
  EXPECT_FALSE(ball->GetComponent<TrailRenderer>()->emitting);
  EXPECT_NEAR(ball->transform()->eulerAngles().z, 0, 1e-3f);
  EXPECT_TRUE(ball->activeSelf());
  // Out and in again: nothing more happens.
  ball->GetComponent<TrailRenderer>()->emitting = true;
  // Leaving and coming back each get their own frames, so the second entry is a real one. The
  // trail was switched on by hand above, and a second handling would switch it off again.
  ball->transform()->SetPosition({-3, 0, 0});
  Frames(2);
  ball->transform()->SetPosition({3, 0, 0});
  Frames(2);
  EXPECT_TRUE(ball->GetComponent<TrailRenderer>()->emitting);
}

TEST_F(MazeTest, APieceTurnsAQuarterAtATimeAndItsFifthTurnStartsAgainAtZero) {
  GameObject* go = GameObject::Create("Cell");
  auto* piece = go->AddComponent<Maze::MazePiece>();
  // 360 is kept as a value of its own: the fourth turn ends there, and the fifth goes to 0 instead
  // of 450.
  const float expected[] = {90, 180, 270, 360, 0, 90};
  for (float angle : expected) {
    piece->RotatePiece();
    // No frame runs in this loop: the target angle changes at once, and only the visible turn
    // takes time.
    EXPECT_EQ(piece->_currRot, angle);
  }
  // The turn is eased over 0.4 s.
  piece->_currRot = 0;
  piece->RotatePiece();
  Frames(7);  // 0.35 s
  EXPECT_LT(go->transform()->eulerAngles().z, 89.99f);
  // The eighth frame of 0.05 s completes the 0.4 s.
  Frames(1);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90, 1e-3f);
}

TEST_F(MazeTest, TheLayoutGridNumbersItsCellsColumnByColumnFromOne) {
  MakeMaze(false);
  // A template serves as the pattern the grid's cells are made from.
  GameObject* cellTemplate = GameObject::CreateTemplate("Cell");
  cellTemplate->AddComponent<Maze::MazePiece>();
  GameObject* save = GameObject::Create("MazeSave");
  GameObject* origin = GameObject::Create("StartMaze");
  origin->transform()->SetLocalPosition({2, 3, 0});
  controller->Piece = cellTemplate->GetComponent<Maze::MazePiece>();
  controller->_mazeSave = save;
  controller->StartMaze = origin;
  controller->_horizontal = 3;
  controller->_vertical = 2;
  controller->_differencialSpace = 1.5f;
  // Set to something other than zero so that the reset by LayoutGrid shows.
  controller->_camVel = {4, 4, 0};
  controller->LayoutGrid();
  EXPECT_EQ(controller->_row, 2);
  EXPECT_EQ(controller->_col, 3);
  EXPECT_EQ(controller->_camVel, (Vector3{0, 0, 0}));
  // Asserted, because the loop below fetches six children by index.
  ASSERT_EQ(save->transform()->childCount(), 6);
  for (int i = 0; i < 6; ++i) {
    Transform* cell = save->transform()->GetChild(i);
    EXPECT_EQ(cell->gameObject()->name, std::to_string(i + 1));
    EXPECT_EQ(cell->GetComponent<Maze::MazePiece>()->Id, i + 1);
    // With two rows, i / 2 is the column and i % 2 the row. For i = 3, the cell named 4, that is
    // column 1 and row 1: x = 2 + 1.5 = 3.5, y = 3 - 1.5 = 1.5.
    EXPECT_EQ(cell->position(), (Vector3{2 + 1.5f * (i / 2), 3 - 1.5f * (i % 2), 0}));
  }
}
}  // namespace
