#pragma once
// The links of the object tree: each transform's parent and children, each scene's roots and
// each object's scene. Only Hierarchy writes them, so they always agree:
//   - an object with a parent is among its parent's children exactly once, and in its parent's scene;
//   - an attached object without a parent is among its scene's roots exactly once;
//   - a detached object (being made, or destroyed) is in no list; templates belong to no scene.
// Its callers are the engine and Transform (systems read its count of parent changes); game code
// moves objects with Transform::SetParent.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class GameObject;
class Transform;

struct SceneData {
  int handle = 0;
  std::string name;
  bool survivesLoads = false;  // the scene of objects kept across single loads
  std::vector<GameObject*> roots;
};

class Hierarchy {
 public:
  // Links a detached object as the last child of parent, or, without a parent, as the last root
  // of `scene` (none for a template). The object and everything under it join that scene.
  static void Attach(GameObject* go, Transform* parent, SceneData* scene);
  // Unlinks an object from its parent's children or its scene's roots. It keeps its scene and
  // its own children.
  static void Detach(GameObject* go);
  // Detaches and attaches again: under parent, or as the last root of the scene it is in.
  static void Move(GameObject* go, Transform* parent);
  // Moves a root and everything under it into another scene, as that scene's last root.
  static void MoveToScene(GameObject* root, SceneData* scene);
  // The place among the parent's children, or among the scene's roots for a root.
  static int SiblingIndex(const GameObject* go);
  static void SetSiblingIndex(GameObject* go, int index);
  // True when the object is linked into a parent or a scene's roots.
  static bool IsAttached(const GameObject* go);
  // Counts every change of any object's parent (in every engine), so a system that caches what it
  // found up the chain of parents knows when to look again.
  static uint64_t parentChanges() { return parentChanges_.load(std::memory_order_relaxed); }

 private:
  static void SetScene(GameObject* go, SceneData* scene);
  static void CountParentChange() { parentChanges_.fetch_add(1, std::memory_order_relaxed); }
  static inline std::atomic<uint64_t> parentChanges_{0};
};
