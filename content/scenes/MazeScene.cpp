// "Maze": the laboratory's maze on its own. The view looks at the maze where the laboratory would move
// it; the balloon follows the finger from the start and, once it is through, bursts with the win
// sound and the game goes on to the bath, as it does after the laboratory's maze. The laboratory's
// music plays under it.

#include "content/ApplicationRoot.h"
#include "content/kit/picture/Palette.h"
#include "content/lab/LabArt.h"
#include "content/lab/LabSounds.h"
#include "content/lab/MazeContent.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "lab/maze/MazeController.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "toolkit/screen/ScreenResolution.h"

void BuildMazeScene() {
  ApplicationRoot::Create();
  LevelPieces::CreateProgressEffects();
  LevelPieces::CreateFade();
  Camera* camera = CommonObjects::MainCamera(Palette::Lighter(Palette::Lilac, 0.4f));
  camera->transform()->SetLocalPosition({0, MazeContent::kMazeY, -10});
  // As in the laboratory: the maze whole at any window shape, in the cellar under the room.
  ScreenResolution fit;
  fit._designHalfHeight = 5;
  fit._designHalfWidth = 0;
  fit._playArea = {7.9f, 4.5f};
  camera->gameObject()->AddComponent<ScreenResolution>(fit);
  CommonObjects::Sprite("RoomSurround", LabArt::BackdropSurround(), {0, 0, 1}, 1, -1);
  GameObject* maze = Instantiate(MazeContent::MazeTemplate());
  auto* controller = maze->GetComponent<Maze::MazeController>();
  controller->_sceneAfter = "Washing";
  controller->backgroundSound = LabSounds::Music();
}
