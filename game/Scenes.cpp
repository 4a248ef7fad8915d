#include "game/Scenes.h"

#include "game/DemoScene.h"
#include "platform/core/SceneManager.h"

namespace {
struct SceneEntry {
  const char* name;
  void (*build)();
};
constexpr SceneEntry kScenes[] = {
    {"Demo", BuildDemoScene},
};
}  // namespace

void RegisterScenes() {
  for (const SceneEntry& s : kScenes) SceneManager::Register(s.name, s.build);
}

std::string FirstScene() { return "Demo"; }

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const SceneEntry& s : kScenes) names.push_back(s.name);
  return names;
}
