/*
 * Copies an object tree in phases: duplicate objects and components, parents first, redirect the
 * copied Refs, place the root, then wake the copies. One map from originals to copies is filled
 * during duplication and read by the redirect, so the whole tree must be copied before any Ref is
 * changed. Waking comes last, when links, Refs and placement are settled; while a scene is being
 * built, the copies are queued with its objects instead.
 */
#include "platform/core/Engine.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/Log.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Hierarchy.h"

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Cloning

namespace {
// Records every Ref copied while a tree is cloned.
class CloneCollector final : public detail::RefCollector {
 public:
  void Add(RefBase* r) override { refs.insert(r); }
  void Remove(RefBase* r) override { refs.erase(r); }
  std::unordered_set<RefBase*> refs;
};
}  // namespace

GameObject* Engine::Clone(const GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || original->destroyed_) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  std::unordered_map<const Object*, Object*> remap;
  CloneCollector collector;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  SceneData* target = parent ? parent->gameObject()->scene_ : SceneForNewObject();
  bool wasBuilding = buildingScene_ != nullptr;

  // Copy objects and components; nothing wakes until the whole tree is wired.
  std::function<GameObject*(const GameObject*, Transform*)> copyTree = [&](const GameObject* src,
                                                                          Transform* dstParent) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* dst = go.get();
    dst->name = src->name;
    dst->tag = src->tag;
    dst->layer = src->layer;
    dst->activeSelf_ = src->activeSelf_;
    objects_.push_back(std::move(go));
    remap[src] = dst;
    pairs.push_back({src, dst});
    {
      detail::RefCollector*& cur = detail::RefCollector::Current();
      detail::RefCollector* saved = cur;
      cur = &collector;
      for (auto& c : src->components_) {
        // A component already asked to be destroyed is not copied; with no entry in the map,
        // copied Refs to it keep pointing at the original.
        if (c->destroyRequested_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        // Component's copy constructor carries over neither the owner nor the destroy marks, so
        // the owner must be set here.
        copy->gameObject_ = dst;
        if (auto* t = dynamic_cast<Transform*>(copy.get())) dst->transform_ = t;
        remap[c.get()] = copy.get();
        dst->components_.push_back(std::move(copy));
      }
      cur = saved;
    }
    if (dstParent) Hierarchy::Attach(dst, dstParent, nullptr);
    for (Transform* c : src->transform_->children_) copyTree(c->gameObject(), dst->transform_);
    return dst;
  };

  GameObject* root = copyTree(original, nullptr);
  root->name = original->name + "(Clone)";
  for (RefBase* r : collector.refs) {
    // A Ref to something inside the tree moves to its copy; one to an outside object has no entry
    // and keeps its target.
    auto it = remap.find(r->object());
    if (it != remap.end()) r->Retarget(it->second);
  }

  // Place the root: a copy without a parent stands where the original stands in the world,
  // even when the original is some object's child.
  Vector3 worldPos = original->transform_->position();
  Quaternion worldRot = original->transform_->rotation();
  Vector3 worldScale = original->transform_->lossyScale();
  Hierarchy::Attach(root, parent, target);
  if (parent) RefreshDestroyMarks(root);
  if (!parent || worldPositionStays) {
    root->transform_->SetPosition(worldPos);
    root->transform_->SetRotation(worldRot);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    // World scale divided by the parent's gives the local scale, axis by axis: 6 under a parent of
    // 2 becomes 3. Where the parent's axis is 0, the world value is used undivided.
    root->transform_->SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }

  // Wake the copy (or leave it to the scene being built).
  if (wasBuilding) {
    for (auto& [src, dst] : pairs) buildingObjects_.push_back(dst);
    return root;
  }
  bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
  // First mark the whole tree, so Awake sees its children active, then wake in order.
  std::function<void(GameObject*, bool)> mark = [&](GameObject* g, bool active) {
    g->activeInHierarchy_ = active && g->activeSelf_;
    for (Transform* c : g->transform_->children_) mark(c->gameObject(), g->activeInHierarchy_);
  };
  mark(root, parentActive);
  // The pairs list parents before their children, so parents wake first. The flags are read afresh
  // for each object because an earlier hook may have deactivated it.
  for (auto& [src, dst] : pairs)
    if (dst->activeInHierarchy_ && !dst->destroyed_) Awaken(dst);
  return root;
}
