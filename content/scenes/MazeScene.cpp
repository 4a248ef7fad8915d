// "Maze": the laboratory's maze on its own. The view looks at the maze where the laboratory would move
// it; the balloon follows the finger from the start and, once it is through, bursts with the win
// sound and the game goes on to the bath, as it does after the laboratory's maze.

#include "content/ApplicationRoot.h"
#include "content/kit/picture/Palette.h"
#include "content/lab/MazeContent.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "lab/maze/MazeController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"

void BuildMazeScene() {
  ApplicationRoot::Create();
  LevelPieces::CreateProgressEffects();
  LevelPieces::CreateFade();
  Camera* camera = CommonObjects::MainCamera(Palette::Lighter(Palette::Lilac, 0.4f));
  camera->transform()->localPosition = {0, MazeContent::kMazeY, -10};
  GameObject* maze = Instantiate(MazeContent::MazeTemplate());
  maze->GetComponent<Maze::MazeController>()->_sceneAfter = "Washing";
}
