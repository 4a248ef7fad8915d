/*
 * Keeps one table pairing scene names with build functions; registration and the list of names
 * both walk it, so they agree in content and order.
 */
#include "content/scenes/GameScenes.h"

#include "platform/core/SceneManager.h"

namespace {
struct Entry {
  const char* name;
  void (*build)();
};
// A new scene needs a row here as well as its builder, and kFirstScene must match one of these
// names.
constexpr Entry kScenes[] = {
    {"Splash", BuildSplashScene},
    {"Transition", BuildTransitionScene},
    {"Lobby", BuildLobbyScene},
    {"Menu", BuildMenuScene},
    {"FinishScreen", BuildFinishScreenScene},
    {"Lab", BuildLabScene},
    {"Maze", BuildMazeScene},
    {"Washing", BuildWashingScene},
    {"Shop", BuildShopScene},
    {"ParentalControl", BuildParentalControlScene},
    {"TestBench", BuildTestBenchScene},
    {"TestOverlay", BuildTestOverlayScene},
    {"TestOverlay2", BuildTestOverlay2Scene},
};
}  // namespace

void RegisterGameScenes() {
  for (const Entry& e : kScenes) SceneManager::Register(e.name, e.build);
}

std::vector<std::string> GameSceneNames() {
  std::vector<std::string> names;
  for (const Entry& e : kScenes) names.push_back(e.name);
  return names;
}
