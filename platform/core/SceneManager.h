#pragma once
// Scenes are registered by name with a builder function that creates their objects.
// Loads are asynchronous: the operation reaches 0.9 on the frame after the request; it activates on a
// later frame once activation is allowed, and then reports 1 and isDone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct Scene {
  int handle = -1;
  std::string name;
  bool IsValid() const { return handle >= 0; }
  bool operator==(const Scene& o) const { return handle == o.handle; }
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  int requestFrame_ = 0;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
};

namespace SceneManager {
using Builder = std::function<void()>;
void Register(const std::string& name, Builder builder);
bool IsRegistered(const std::string& name);
// Starts a load; an unknown name logs an error and returns an operation that never completes.
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
// The active scene: the first one loaded, then the last loaded in single mode.
Scene GetActiveScene();
std::vector<Scene> loadedScenes();
// Called after each scene has been loaded and its objects are awake.
int AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener);
void RemoveSceneLoadedListener(int id);
}  // namespace SceneManager

namespace Application {
void Quit();
bool quitRequested();
}  // namespace Application
