// "Lobby": where the splash leads. The lobby's gag with the three characters comes with the shell;
// until then this scene greets the player with the game's name on a sunny backdrop.

#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

void BuildLobbyScene() {
  CommonObjects::MainCamera(Palette::Lighter(Palette::Sky, 0.3f));
  GameObject* title = GameObject::Create("Title");
  auto* text = title->AddComponent<TextMesh>();
  text->text = "Flumbits";
  text->fontSize = 1.4f;
  text->bold = true;
  text->color = Palette::Violet;
}
