/*
 * Turns the text grids into level templates and assembles the maze template around them.
 * MazeTemplate() asks LevelTemplate() for each level, and that has MakeLevel() draw the board, lay
 * boxes along the walls and place the exit and the start pad. GridPoint() positions the walls,
 * exit, balloon and hand alike, so they all line up. Levels and maze are cached in function-local
 * Refs and built again when those are empty.
 */
#include "content/lab/MazeContent.h"

#include <cmath>

#include "content/kit/picture/Palette.h"
#include "content/lab/LabArt.h"
#include "content/lab/LabSounds.h"
#include "content/shell/LevelPieces.h"
#include "content/shell/LobbySounds.h"
#include "toolkit/motion/TouchAnswer.h"
#include "lab/DetectParticleCollision.h"
#include "lab/maze/EndMaze.h"
#include "lab/maze/MazeController.h"
#include "lab/maze/MazePiece.h"
#include "lab/maze/MazeRoute.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace MazeContent {
namespace {
// Higher orders are drawn in front: the exit star and start pad share one layer above the board,
// then come the trail, the balloon and the finger's glow.
constexpr int kBoardOrder = 20;
constexpr int kExitOrder = 22;
constexpr int kTrailOrder = 24;
constexpr int kBalloonOrder = 26;
constexpr int kFingerOrder = 30;

struct LevelLook {
  Color wall, floor;
};
// Read by level index in step with LevelGrids(), without a range check, so another grid needs
// another entry here.
const LevelLook kLooks[] = {{Palette::Pink, Palette::Mint}, {Palette::Blue, Palette::Lighter(Palette::Yellow, 0.4f)},
                            {Palette::Green, Palette::Lighter(Palette::Orange, 0.55f)}};

SpriteRenderer* Sprite(GameObject* go, PicturePtr picture, int order) {
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = std::move(picture);
  sprite->sortingOrder = order;
  return sprite;
}

void Wall(Transform* parent, Vector2 from, Vector2 to) {
  GameObject* wall = GameObject::Create("Wall", parent);
  wall->transform()->SetLocalPosition({(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f, 0});
  auto* box = wall->AddComponent<BoxCollider2D>();
  // The thickness is added on both axes, so a box reaches half a thickness past its end points and
  // overlaps the walls it meets at corners. A run over columns 0 to 4 is 4 x 0.95 + 0.3 = 4.1 long
  // and 0.3 thick.
  box->SetSize({std::abs(to.x - from.x) + kWallThickness, std::abs(to.y - from.y) + kWallThickness});
  // Friction goes to zero while the box keeps its bounciness; with the balloon's own zero
  // friction, it slides along a wall it is pressed against instead of catching on it.
  box->SetSharedMaterial({0, box->sharedMaterial().bounciness});
}

GameObject* MakeLevel(int index) {
  const std::vector<std::string>& grid = LevelGrids()[static_cast<size_t>(index)];
  // The first row sets the column count for all, so every row of a grid must have the same length.
  const int rows = static_cast<int>(grid.size()), cols = static_cast<int>(grid[0].size());
  GameObject* root = GameObject::CreateTemplate("MazeLevel" + std::to_string(index + 1));
  GameObject* board = GameObject::Create("Board", root->transform());
  // The root stays at the origin because GridPoint() already includes kMazeY; the board's picture
  // is centred on its object, so it needs the height itself.
  board->transform()->SetLocalPosition({0, kMazeY, 0});
  Sprite(board, LabArt::MazeBoard(grid, kCell, kLooks[index].wall, kLooks[index].floor), kBoardOrder);

  // One solid box per run of wall along a grid line.
  for (int r = 0; r < rows; r += 2)
    for (int c = 0; c < cols;) {
      if (grid[r][c] != '#') { ++c; continue; }
      int end = c;
      while (end + 1 < cols && grid[r][end + 1] == '#') ++end;
      // A single '#' is left to the other pass. In the first level's row 2, "##### # ##### #",
      // columns 0-4 and 8-12 become boxes, while columns 6 and 14 belong to vertical walls. A '#'
      // with no neighbour along either line gets no box at all.
      if (end > c) Wall(root->transform(), GridPoint(r, c), GridPoint(r, end));
      c = end + 1;
    }
  // The same scan down the even columns. In the first level, column 6 gives one box for rows 0-2;
  // its single '#' at rows 4, 6 and 8 lie in horizontal runs that already have theirs.
  for (int c = 0; c < cols; c += 2)
    for (int r = 0; r < rows;) {
      if (grid[r][c] != '#') { ++r; continue; }
      int end = r;
      while (end + 1 < rows && grid[end + 1][c] == '#') ++end;
      if (end > r) Wall(root->transform(), GridPoint(r, c), GridPoint(end, c));
      r = end + 1;
    }

  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      if (grid[r][c] == 'E') {
        GameObject* exit = GameObject::Create("Exit", root->transform());
        Vector2 at = GridPoint(r, c);
        exit->transform()->SetLocalPosition({at.x, at.y, 0});
        auto* area = exit->AddComponent<BoxCollider2D>();
        // At 1.14 units square the area ends 0.23 short of the inner faces of the walls, so a
        // balloon in the next cell, even with its wider touch circle, can't reach it through a
        // wall.
        area->SetSize({kCell * 0.6f, kCell * 0.6f});
        area->SetIsTrigger(true);
        exit->AddComponent<Maze::EndMaze>();
        Sprite(exit, LabArt::ExitStar(), kExitOrder);
      } else if (grid[r][c] == 'S') {
        GameObject* pad = GameObject::Create("StartPad", root->transform());
        Vector2 at = GridPoint(r, c);
        pad->transform()->SetLocalPosition({at.x, at.y, 0});
        pad->transform()->SetLocalScale({0.55f, 0.55f, 1});
        Sprite(pad, LabArt::Glow(Palette::Pink), kExitOrder);
      }
    }
  // The way out, for the tutorial hand.
  Maze::MazeRoute route;
  // The route gets the same grid as the walls. Its origin is the outer corner, character (0, 0),
  // not the first cell, and its step is half a cell because neighbouring characters lie 0.95
  // apart.
  route._grid = grid;
  route._origin = GridPoint(0, 0);
  route._halfCell = kCell * 0.5f;
  root->AddComponent<Maze::MazeRoute>(route);
  return root;
}

// A cell of the layout grid (level building only).
GameObject* MakeCell() {
  GameObject* cell = GameObject::CreateTemplate("MazeCell");
  Sprite(cell, LabArt::Glow(Palette::Sky), kBoardOrder);
  cell->AddComponent<Maze::MazePiece>();
  return cell;
}

ParticleSystem* FingerSparkles(GameObject* go) {
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.duration = 1;
  ps->main.loop = true;
  ps->main.startLifetime = {0.5f, 0.9f};
  ps->main.startSpeed = {0.6f, 1.6f};
  ps->main.startSize = {0.12f, 0.26f};
  ps->main.startRotation = {0, 90};
  ps->main.startColor = ParticleStartColor{Palette::White, Palette::Lighter(Palette::Yellow, 0.4f), Palette::Pink};
  // Simulated in world space, sparkles stay where they were emitted while the finger moves on.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  // Only a ceiling: at 8 a second and at most 0.9 seconds of life, about 7 are alive at once.
  ps->main.maxParticles = 40;
  ps->emission.rateOverTime = 8;
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.25f;
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.end = Palette::WithAlpha(Palette::White, 0);
  ps->collision.enabled = true;
  // Losing the whole lifetime on a hit ends a sparkle at the first wall it touches.
  ps->collision.lifetimeLoss = 1;
  ps->texture = LabArt::Twinkle();
  ps->sortingOrder = kFingerOrder;
  return ps;
}
}  // namespace

const std::vector<std::vector<std::string>>& LevelGrids() {
  static const std::vector<std::vector<std::string>> grids = {
      {"###############",
       "#S    #       #",
       "##### # ##### #",
       "#         #   #",
       "# ####### # ###",
       "#       # #   #",
       "####### # ### #",
       "#       #    E#",
       "###############"},
      {"###############",
       "#S      #     #",
       "####### # ### #",
       "#     # #   # #",
       "# ### # ### # #",
       "# #   #     # #",
       "# # ####### # #",
       "#   #       #E#",
       "###############"},
      {"###############",
       "#S    #   #   #",
       "# ### # # # # #",
       "# #   # # # # #",
       "# # ### # # # #",
       "# #     #   # #",
       "# ####### ### #",
       "#         #  E#",
       "###############"},
  };
  // The grids are built on the first call and kept, so the reference stays valid for callers to
  // hold.
  return grids;
}

Vector2 GridPoint(int row, int col) {
  // 4 rows by 7 columns of cells, centred on (0, kMazeY).
  const float half = kCell * 0.5f;
  // Works in half cells, one per character. (0, 0) gives (-6.65, -8.2) and (8, 14) gives (6.65,
  // -15.8), the outer corners; the first cell, (1, 1), gives (-5.7, -9.15). The 3.5 and 2.0 are
  // half of 7 columns and 4 rows, so a different grid size must change them too.
  return {-3.5f * kCell + col * half, kMazeY + 2.0f * kCell - row * half};
}

GameObject* LevelTemplate(int index) {
  static std::vector<Ref<GameObject>> made;
  // True on the first call and when the first Ref has become empty. Testing one is enough because
  // all levels are built together, even if only one is asked for.
  if (made.size() != LevelGrids().size() || !made[0]) {
    made.clear();
    for (int i = 0; i < static_cast<int>(LevelGrids().size()); ++i) made.emplace_back(MakeLevel(i));
  }
  return made[static_cast<size_t>(index)].get();
}

GameObject* MazeTemplate() {
  static Ref<GameObject> made;
  if (made) return made.get();
  GameObject* root = GameObject::CreateTemplate("Maze");

  GameObject* building = GameObject::Create("NewLevels", root->transform());
  GameObject* startMaze = GameObject::Create("StartMaze", building->transform());
  Vector2 corner = GridPoint(1, 1);
  startMaze->transform()->SetLocalPosition({corner.x, corner.y, 0});
  GameObject* save = GameObject::Create("MazeSave", building->transform());

  Vector2 start = GridPoint(1, 1);
  GameObject* startBalloon = GameObject::Create("StartBalloon", root->transform());
  startBalloon->transform()->SetLocalPosition({start.x, start.y, 0});

  GameObject* ball = GameObject::Create("Baloon", root->transform());
  ball->transform()->SetLocalPosition({start.x, start.y, 0});
  auto* body = ball->AddComponent<Rigidbody2D>();
  // Without gravity the balloon doesn't sink when nothing drives it.
  body->gravityScale = 0;
  body->angularDrag = 20;
  body->mass = 0.5f;
  auto* round = ball->AddComponent<CircleCollider2D>();
  // The balloon is 0.76 across and a passage 1.6 (a 1.9 cell less one wall thickness), which
  // leaves 0.84 of play. Changing any of the three sizes alters that room.
  round->SetRadius(kBalloonRadius);
  round->SetSharedMaterial({.friction = 0, .bounciness = 0});
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->time = 0.6f;
  trail->startWidth = 0.4f;
  trail->endWidth = 0.05f;
  trail->startColor = Palette::WithAlpha(Palette::Lighter(Palette::Pink, 0.3f), 0.8f);
  trail->endColor = Palette::WithAlpha(Palette::Yellow, 0);
  trail->sortingOrder = kTrailOrder;
  // The picture is a child of its own, so the touch answer below can work on its transform without
  // resizing the ball's colliders.
  GameObject* picture = GameObject::Create("Picture", ball->transform());
  // The picture points up; turned so that its top leads towards the finger and its string trails.
  picture->transform()->SetLocalEulerAngles({0, 0, -90});
  // The shift is in the ball's space, along +x, where the turned picture's top points, so it
  // follows the ball's rotation.
  picture->transform()->SetLocalPosition({0.12f, 0, 0});
  Sprite(picture, LabArt::Balloon(Palette::Rose, 0.9f), kBalloonOrder);
  // A finger anywhere leads the balloon; one that lands on it gets a squeeze and a bubbly touch.
  // The area is a trigger, larger than the wall-fitting circle, so it never touches the walls.
  GameObject* touch = GameObject::Create("TouchArea", ball->transform());
  auto* touchCircle = touch->AddComponent<CircleCollider2D>();
  touchCircle->SetRadius(kBalloonTouchRadius);
  touchCircle->SetIsTrigger(true);
  TouchAnswer squeeze;
  squeeze._wobble = picture->transform();
  squeeze._sounds = {LobbySounds::TouchBubble()};
  squeeze._squash = 0.12f;
  squeeze._rock = 0;
  touch->AddComponent<TouchAnswer>(squeeze);

  GameObject* finger = GameObject::Create("FingerFollower", root->transform());
  finger->transform()->SetLocalPosition({start.x, start.y, 0});
  Sprite(finger, LabArt::FingerGlow(), kFingerOrder);
  FingerSparkles(finger);
  Laboratory::DetectParticleCollision detect;
  detect._collisionSound = LabSounds::SparkleTink();
  finger->AddComponent<Laboratory::DetectParticleCollision>(detect);

  GameObject* handStart = GameObject::Create("HandStart", root->transform());
  handStart->transform()->SetLocalPosition({start.x, start.y, 0});
  // Two cells to the right of the start: columns 1 to 5 are four half cells, 3.8 units. Row 1 is
  // open that far in each grid.
  Vector2 end = GridPoint(1, 5);
  GameObject* handEnd = GameObject::Create("HandEnd", root->transform());
  handEnd->transform()->SetLocalPosition({end.x, end.y, 0});

  Maze::MazeController controller;
  // The prefabs keep the order of LevelGrids(), and this loop also builds the levels if they don't
  // exist yet.
  for (int i = 0; i < static_cast<int>(LevelGrids().size()); ++i) controller.PrefabsLevels.emplace_back(LevelTemplate(i));
  controller.NewLevelsParent = building;
  controller.StartBalloon = startBalloon;
  controller.Ball = ball;
  controller.Smooth = 0.2f;
  controller.SpeedBall = 12;
  controller._dectectParticleCollision = finger;
  controller._handPrefab = LevelPieces::HandTemplate();
  controller._handStartPosition = handStart;
  controller._handEndPosition = handEnd;
  controller.StartMaze = startMaze;
  // Cells, not characters: (9 - 1) / 2 = 4 rows and (15 - 1) / 2 = 7 columns. These must agree
  // with the grids and with GridPoint().
  controller._vertical = 4;
  controller._horizontal = 7;
  controller._differencialSpace = kCell;
  controller.Piece = MakeCell()->GetComponent<Maze::MazePiece>();
  controller._mazeSave = save;
  root->AddComponent<Maze::MazeController>(controller);
  // Remembered only once complete; later calls return at the top, so the cell template is not made
  // again either.
  made = root;
  return root;
}

}  // namespace MazeContent
