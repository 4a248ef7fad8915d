#include "game/Scenes.h"

#include "content/scenes/GameScenes.h"
#include "game/DemoScene.h"
#include "platform/core/SceneManager.h"

void RegisterScenes() {
  RegisterGameScenes();
  // The engine's own small demo, for newcomers: flumbits --scene Demo.
  SceneManager::Register("Demo", BuildDemoScene);
}

std::string FirstScene() { return kFirstScene; }

std::vector<std::string> SceneNames() {
  std::vector<std::string> names = GameSceneNames();
  names.push_back("Demo");
  return names;
}
