// The static faces of the engine (Time, Input, Screen, SceneManager, Application, Resources,
// Platform): each reads or changes the current engine.

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Platform.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

// Returns the slot itself by reference, so callers can both read and replace the current
// collector. It is null until one is set.
detail::RefCollector*& detail::RefCollector::Current() {
  static detail::RefCollector* current = nullptr;
  return current;
}

namespace {
// Looked up on each call rather than cached, so the facades follow a change of current engine.
Engine& E() { return Engine::current(); }
// Index 0 doubles as "no key": zero, negative values, KeyCode::Count and anything above it all map
// to 0, which the callers test before touching the key arrays.
int KeyIndex(KeyCode k) {
  int i = static_cast<int>(k);
  return i > 0 && i < static_cast<int>(KeyCode::Count) ? i : 0;
}
}  // namespace

namespace Time {
// Needs no check for fixed steps, unlike time(): Engine::Step puts the fixed step into the clock's
// deltaTime while one runs and restores the frame's value afterwards.
float deltaTime() { return E().clock().deltaTime; }
float unscaledDeltaTime() { return E().clock().unscaledDeltaTime; }
float time() { return static_cast<float>(E().clock().inFixedStep ? E().clock().fixedTime : E().clock().time); }
float unscaledTime() { return static_cast<float>(E().clock().unscaledTime); }
// The sum of the frame times passed to Engine::Step, not a wall clock, so it stands still within a
// frame.
float realtimeSinceStartup() { return static_cast<float>(E().clock().unscaledTime); }
float fixedDeltaTime() { return Engine::kFixedDeltaTime; }
float timeScale() { return E().clock().timeScale; }
// Negative scales become 0, which stops game time and fixed steps while unscaled time runs on.
// Step reads the scale at its start, so a change made during a frame shows in the next one.
void SetTimeScale(float scale) { E().mutableClock().timeScale = std::max(0.0f, scale); }
int frameCount() { return E().clock().frameCount; }
}  // namespace Time

namespace Input {
Vector3 mousePosition() { return Vector3(E().input.pointer); }
// The one pointer acts as button 0; other buttons read as not pressed.
bool GetMouseButton(int b) { return b == 0 && E().input.held; }
bool GetMouseButtonDown(int b) { return b == 0 && E().input.down; }
bool GetMouseButtonUp(int b) { return b == 0 && E().input.up; }
// Reads the state latched at the start of the frame, so the answer is the same for every caller
// until the next Step.
bool GetKey(KeyCode k) { return KeyIndex(k) && E().input.keys[KeyIndex(k)]; }
bool GetKeyDown(KeyCode k) { return KeyIndex(k) && E().input.keysDown[KeyIndex(k)]; }
bool GetKeyUp(KeyCode k) { return KeyIndex(k) && E().input.keysUp[KeyIndex(k)]; }

// The pointer's feeding is in TouchPointer.cpp.
void FeedKeyDown(KeyCode k) {
  int i = KeyIndex(k);
  if (!i) return;
  auto& s = E().pending;
  // Only a change from up to down counts as a press, so repeated feeds of a held key don't fire
  // again. Step clears the press and release flags after latching but keeps the held state.
  if (!s.keys[i]) s.keysDown[i] = true;
  s.keys[i] = true;
}
void FeedKeyUp(KeyCode k) {
  int i = KeyIndex(k);
  if (!i) return;
  auto& s = E().pending;
  // A release without a press before it is ignored. A key pressed and released between two frames
  // reports both GetKeyDown and GetKeyUp in the next frame, while GetKey is false.
  if (s.keys[i]) s.keysUp[i] = true;
  s.keys[i] = false;
}
}  // namespace Input

namespace Screen {
int width() { return E().screenWidth; }
int height() { return E().screenHeight; }
// The cast comes before the division to avoid integer rounding: 1080 by 1920 gives 0.5625, not 0.
float aspect() { return height() > 0 ? static_cast<float>(width()) / height() : 1.0f; }
void SetSize(int w, int h) {
  // At least one pixel each way, so a size set here can't lead to a division by zero.
  E().screenWidth = std::max(1, w);
  E().screenHeight = std::max(1, h);
}
}  // namespace Screen

namespace SceneManager {
void Register(const std::string& name, Builder builder) { E().RegisterScene(name, std::move(builder)); }
bool IsRegistered(const std::string& name) { return E().IsSceneRegistered(name); }
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return E().LoadSceneAsync(name, mode);
}
Scene GetActiveScene() { return E().ActiveScene(); }
std::vector<Scene> loadedScenes() { return E().LoadedScenes(); }
int AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> l) { return E().AddSceneLoadedListener(std::move(l)); }
void RemoveSceneLoadedListener(int id) {
  // Does nothing when there is no engine, so owners may unsubscribe after it is gone.
  if (Engine* e = Engine::currentOrNull()) e->RemoveSceneLoadedListener(id);
}
}  // namespace SceneManager

namespace Application {
void Quit() { E().Quit(); }
bool quitRequested() { return E().quitRequested(); }
}  // namespace Application

namespace Resources {
namespace detail {
// An entry is identified by path and type together, so one path may hold assets of several types.
// Adding the same pair again replaces the asset and factory in place and keeps the entry's
// position.
void AddEntry(const std::string& path, std::type_index type, std::shared_ptr<void> asset, Factory factory) {
  auto& list = E().resources;
  for (auto& e : list)
    if (e.path == path && e.type == type) {
      e.asset = std::move(asset);
      e.factory = std::move(factory);
      return;
    }
  list.push_back({path, type, std::move(asset), std::move(factory)});
}

static std::shared_ptr<void> Materialise(Engine::ResourceEntry& e) {
  // Built on first use and then kept. A factory that returns null is tried again on the next load.
  if (!e.asset && e.factory) e.asset = e.factory();
  return e.asset;
}

std::shared_ptr<void> LoadEntry(const std::string& path, std::type_index type) {
  for (auto& e : E().resources)
    if (e.path == path && e.type == type) return Materialise(e);
  return nullptr;
}

std::vector<std::shared_ptr<void>> LoadFolder(const std::string& folder, std::type_index type) {
  // The closing slash keeps the match to whole folder names: "ui" becomes "ui/", which matches
  // "ui/icon" but not "uikit/icon". An empty folder matches every path.
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<std::shared_ptr<void>> out;
  // Subfolders match as well, and each matching entry not yet loaded is built here. Entries that
  // yield null are left out.
  for (auto& e : E().resources)
    if (e.type == type && e.path.compare(0, prefix.size(), prefix) == 0)
      if (auto a = Materialise(e)) out.push_back(a);
  return out;
}
}  // namespace detail

// Ignores the type and builds nothing, so true doesn't promise that a load with a given type
// succeeds.
bool Exists(const std::string& path) {
  for (auto& e : E().resources)
    if (e.path == path) return true;
  return false;
}
void Release(const std::string& path) {
  // Only assets with a factory are dropped, since the others could not be made again. Code still
  // holding the shared pointer keeps its asset alive.
  for (auto& e : E().resources)
    if (e.path == path && e.factory) e.asset.reset();
}
bool IsLoaded(const std::string& path) {
  // An entry with a factory counts as loaded only once its asset has been built, and no longer
  // after Release.
  for (auto& e : E().resources)
    if (e.path == path && e.asset) return true;
  return false;
}
}  // namespace Resources

namespace Platform {
const std::string& systemLanguage() { return E().device.language; }
const std::string& cultureName() { return E().device.culture; }
void SetDeviceLanguage(std::string language, std::string culture) {
  E().device.language = std::move(language);
  E().device.culture = std::move(culture);
}
bool keepScreenAwake() { return E().device.keepScreenAwake; }
void SetKeepScreenAwake(bool awake) { E().device.keepScreenAwake = awake; }
// Only counts the calls; vibrationCount() reads the total.
void Vibrate() { E().device.vibrations++; }
int vibrationCount() { return E().device.vibrations; }
const std::string& persistentDataPath() { return E().device.persistentDataPath; }
const std::string& temporaryCachePath() { return E().device.temporaryCachePath; }
void SetDataPaths(std::string persistentData, std::string temporaryCache) {
  E().device.persistentDataPath = std::move(persistentData);
  E().device.temporaryCachePath = std::move(temporaryCache);
}
}  // namespace Platform
