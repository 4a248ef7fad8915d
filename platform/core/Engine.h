#pragma once
// The engine: owns every object, scene, routine and subsystem, and runs the frame loop.
//
// One frame, Step(dt):
//   1. time            6. routines (waits on frames, time or conditions)
//   2. input, pointer  7. systems' OnFrame (animation, particles, audio) with their events
//   3. fixed steps     8. LateUpdate, systems' OnLateFrame
//   4. Start           9. scene-load progress and activation
//   5. Update         10. deferred destruction
// Drawing is left to the backend after Step returns.
//
// Exactly one Engine is current at a time (the last one constructed); the static facades
// (Time, Input, SceneManager, Resources, Platform...) read it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hierarchy.h"
#include "platform/core/Input.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"

class Camera;

class Engine {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // At most this many fixed steps run in one frame; a longer stall drops the rest.
  static constexpr int kMaxFixedStepsPerFrame = 25;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  // Runs one frame that lasted dt seconds of real time.
  void Step(float dt);
  // Runs frames of dt until `seconds` of real time have passed.
  void Run(float seconds, float dt);

  template <class T> T& GetSystem() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto sys = std::make_unique<T>();
    T& ref = *sys;
    systems_.emplace(typeid(T), std::move(sys));
    systemOrderDirty_ = true;
    return ref;
  }
  template <class T> T* FindSystem() {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Clock.
  struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    int frameCount = 0;
    double accumulator = 0;
    bool inFixedStep = false;
  };
  const Clock& clock() const { return clock_; }
  Clock& mutableClock() { return clock_; }

  // Objects (used by GameObject's statics and the cloner).
  GameObject* CreateObject(std::string name, Transform* parent, bool asTemplate);
  GameObject* FindObject(std::string_view name) const;
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
  void RequestDestroy(Object* object, float delay);
  void MarkSurvivesLoads(GameObject* object);
  GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays);
  // Every live object (not templates), in creation order.
  std::vector<GameObject*> AllObjects() const;
  // Every live, awake behaviour that is active and enabled, in order of waking.
  template <class T> std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    FindObjectsOfType(out);
    return out;
  }
  // The same into a vector the caller keeps, so a per-frame query allocates nothing once warm.
  template <class T> void FindObjectsOfType(std::vector<T*>& out) const {
    out.clear();
    for (Behaviour* b : behaviours_)
      if (b && !b->forgotten_ && b->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
  }
  Camera* MainCamera() const;

  // Hooks from GameObject and Behaviour.
  void OnComponentAttached(GameObject* go, Component* c);
  void OnActiveChanged(GameObject* go);
  void OnBehaviourEnabledChanged(Behaviour* b);
  void OnParentChanged(GameObject* go);
  SceneData* SceneOf(const GameObject* go) const { return go->scene_; }
  int RootIndex(const GameObject* go) const;
  void SetRootIndex(GameObject* go, int index);

  // Routines.
  std::shared_ptr<RoutineState> StartRoutine(Behaviour* owner, Routine routine);
  std::shared_ptr<RoutineState> StartNested(const std::shared_ptr<detail::ObjectLife>& owner, Routine routine);
  // Starts the nested routine a routine awaits, under the same rule as StartRoutine (refused, with
  // a warning, when the owner is inactive or being destroyed).
  std::shared_ptr<RoutineState> StartChild(RoutineState* parent, Routine routine);
  void StopRoutine(RoutineState* state);
  void StopRoutine(const std::shared_ptr<RoutineState>& state) { StopRoutine(state.get()); }
  void StopRoutinesOf(const Behaviour* owner);
  // Routines with a coroutine (external routines are not counted).
  size_t routineCount() const { return routines_.size(); }

  // External routines: a state without a coroutine, for a behaviour that runs many waits of its
  // own as plain data (the tween runner) and still hands out ordinary handles to await and stop.
  // The scheduler never sees it. StopRoutine, StopRoutinesOf (owner disabled or destroyed,
  // StopAllRoutines) and the engine's end only mark it done; the owner notices that at its next
  // step and drops its data. Starting is refused, with the same warning, where StartRoutine is.
  std::shared_ptr<RoutineState> StartExternalRoutine(Behaviour* owner);
  // Ends an external routine as a routine that returns: done, and every routine awaiting it
  // resumes at once. Does nothing for a stopped or finished one, or one with a coroutine.
  void CompleteRoutine(RoutineState* state);
  // How many external routines have been stopped so far. A stepper that finds the count unchanged
  // since its last step knows none of its routines was stopped, without reading every state.
  uint64_t externalRoutineStops() const { return externalRoutineStops_; }

  // Scenes.
  void RegisterScene(const std::string& name, SceneManager::Builder builder);
  bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) > 0; }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
  Scene ActiveScene() const;
  std::vector<Scene> LoadedScenes() const;
  int AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener);
  void RemoveSceneLoadedListener(int id);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Input, screen, resources and device settings live here so each engine starts clean.
  struct InputState {
    Vector2 pointer;
    bool held = false, down = false, up = false;
    // Set during input routing when an interface element took the pointer this frame;
    // world colliders then get no pointer events.
    bool pointerOverUI = false;
    bool keys[static_cast<int>(KeyCode::Count)] = {};
    bool keysDown[static_cast<int>(KeyCode::Count)] = {};
    bool keysUp[static_cast<int>(KeyCode::Count)] = {};
  };
  InputState input;   // the state of this frame
  InputState pending; // fed since the last frame
  int screenWidth = 1280, screenHeight = 720;
  struct ResourceEntry {
    std::string path;
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
    std::function<std::shared_ptr<void>()> factory;
  };
  std::vector<ResourceEntry> resources;
  struct DeviceSettings {
    std::string language = "English", culture = "en-US";
    bool keepScreenAwake = false;
    int vibrations = 0;
    // Where an engine made from now on keeps its data and its cache: "data" and "cache" of the
    // working folder unless changed (the test programs give each test folders of its own).
    static inline std::string defaultDataPath = "data", defaultCachePath = "cache";
    std::string persistentDataPath = defaultDataPath, temporaryCachePath = defaultCachePath;
  } device;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Routine;

  SceneData* SceneForNewObject();
  SceneData* NewScene(std::string name);
  void Awaken(GameObject* go);
  void SetHierarchyActive(GameObject* go, bool active);
  void CallEnable(Behaviour* b);
  void CallDisable(Behaviour* b);
  void RunStarts();
  void RunRoutines();
  void ResumeRoutine(RoutineState* s);
  bool RoutineReady(RoutineState& s);
  void FinishRoutine(RoutineState* s);
  void ReleaseFrames(RoutineState* s);
  bool CanStartRoutine(const Behaviour* owner) const;
  void ProcessSceneLoads();
  void ActivateScene(AsyncOperation& op);
  void ProcessDestruction();
  void DestroyNow(GameObject* go);
  void RefreshDestroyMarks(GameObject* go);
  void DestroyComponentNow(Component* c);
  void PurgeDestroyed();
  void ForgetBehaviour(Behaviour* b);
  void SortSystems();
  template <class F> void ForEachBehaviour(F&& f);

  Clock clock_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> templates_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> updatable_;  // those that take the per-frame hooks
  std::vector<Behaviour*> pendingStart_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  // External routines, kept so that their owner's end can stop them; finished ones are dropped
  // when the list has doubled since it was last swept.
  std::vector<std::shared_ptr<RoutineState>> externalRoutines_;
  size_t externalSweepAt_ = 64;
  uint64_t externalRoutineStops_ = 0;
  struct DestroyRequest {
    Ref<Object> target;
    double dueTime;
  };
  std::vector<DestroyRequest> destroyQueue_;
  bool anyDestroyed_ = false;

  std::vector<std::unique_ptr<SceneData>> scenes_;
  SceneData* activeScene_ = nullptr;
  SceneData* survivorScene_ = nullptr;
  SceneData* buildingScene_ = nullptr;
  std::vector<GameObject*> buildingObjects_;
  int nextSceneHandle_ = 0;
  std::map<std::string, SceneManager::Builder> builders_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  std::vector<std::pair<int, std::function<void(Scene, LoadSceneMode)>>> sceneLoadedListeners_;
  int nextListenerId_ = 1;
  bool quitRequested_ = false;

  std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> orderedSystems_;
  bool systemOrderDirty_ = false;

  Engine* previous_ = nullptr;
};
