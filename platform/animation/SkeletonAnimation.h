#pragma once
// A skeletal character in the scene: a Skeleton posed by an AnimationState, drawn at its object.
//
// The asset gives the skeleton data and the shared mix durations. Every frame, after the routines,
// the AnimationSystem advances each active and enabled SkeletonAnimation by the game frame time x
// timeScale (Update, Apply, UpdateWorldTransform) and then delivers what happened: named animation
// events go to OnAnimationEvent of every enabled behaviour of the object, and every notice (start,
// interrupt, end, complete, event) to the listeners added with AddListener. Listeners may set or
// queue animations, or destroy the object: once the object is being destroyed or has been switched
// off, it gets no more notices. Notices raised while the component is not active are not reported.
//
//   auto* kid = SkeletonAnimation::NewSkeletonAnimationGameObject(asset, parent);
//   kid->AnimationState().SetAnimation(0, "ok", false);
//   kid->AnimationState().AddAnimation(0, "idle", true, 0);
//   int id = kid->AddListener({.Complete = [](const SkeletonNotice& n) { ... }}, this);
//
// Drawing: each visible slot of the skeleton becomes one quad, in the skeleton's draw order, with
// the component's sorting layer and order; its tint is `color` times the slot's colour. flipX and
// flipY mirror the skeleton about the object's origin.
//
// A copy (a clone of a template) takes the settings and a copy of the pose, and gets an animation
// state of its own that plays nothing and has no listeners; it plays AnimationName when it wakes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/SkeletonDataAsset.h"
#include "platform/animation/SkeletonNotice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

class AnimationSystem;
class GameObject;
class Transform;

class SkeletonAnimation : public Behaviour {
  COMPONENT(SkeletonAnimation)

 public:
  SkeletonAnimation();
  explicit SkeletonAnimation(SkeletonDataAssetPtr asset);
  SkeletonAnimation(const SkeletonAnimation& o);
  ~SkeletonAnimation() override;

  // A new object (named after the skeleton data) under `parent` carrying a SkeletonAnimation of
  // the asset. A null asset is logged and gives a skeleton of nothing.
  static SkeletonAnimation* NewSkeletonAnimationGameObject(SkeletonDataAssetPtr asset, Transform* parent = nullptr);
  // Adds a SkeletonAnimation of the asset to `go`; null (logged) without an object.
  static SkeletonAnimation* AddToGameObject(GameObject* go, SkeletonDataAssetPtr asset);

  // The character shown. Changing it rebuilds skeleton and state on their next use (or Initialize).
  SkeletonDataAssetPtr skeletonDataAsset;
  // Set on track 0 when the component wakes (nothing when empty).
  std::string AnimationName;
  bool loop = false;
  // Multiplies the game frame time; 0 freezes the character, negative counts as 0.
  float timeScale = 1;
  // Tint multiplied into every slot's colour (alpha included).
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  // Drawing group (sorting layer) and order within it.
  int sortingLayer = 0;
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;

  // Builds skeleton and state from skeletonDataAsset when they were built from another asset (or
  // always with `overwrite`), then, if the component is awake, plays AnimationName. The old state
  // and skeleton stay valid until the next frame, so this may be called from a listener.
  void Initialize(bool overwrite = false);
  // Whether the component shows a real asset (not the empty one it falls back to).
  bool valid() const { return skeletonDataAsset != nullptr; }

  ::AnimationState& AnimationState();
  ::Skeleton& Skeleton();
  ::Skeleton& skeleton() { return Skeleton(); }
  const ::Skeleton& skeleton() const { return *skeleton_; }
  // The slot of that name, or null.
  Slot* FindSlot(std::string_view name) { return Skeleton().FindSlot(name); }
  // Ends every track and puts the skeleton back into its setup pose.
  void ClearState();

  // Adds callbacks for the notices of this component; returns an id for RemoveListener. With an
  // owner, the callbacks are dropped once the owner is destroyed. Both may be called from inside
  // a callback (a listener added then hears from the next notice on).
  int AddListener(SkeletonListener listener, const Object* owner = nullptr);
  void RemoveListener(int id);
  size_t listenerCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct ListenerSlot {
    int Id;
    std::shared_ptr<SkeletonListener> Listener;  // null once removed
    Ref<Object> Owner;
    bool HasOwner;
  };
  static constexpr int kMaxDeliveryRounds = 8;

  void Build(const SkeletonDataAssetPtr& asset);
  void AttachRecorder();
  void Record(SkeletonNoticeType type, const TrackEntry& entry, const AnimationEvent* event);
  void PlayInitialAnimation();
  void CompactListeners();
  bool Listening() const;

  // The animation system's calls.
  void Advance(float deltaTime);
  void DeliverNotices();
  void Deliver(const SkeletonNotice& notice);
  void EmitDrawItems(DrawList& out, std::vector<SkeletonDrawItem>& scratch) const;

  SkeletonDataAssetPtr built_;  // the asset skeleton_ and state_ were made from
  std::unique_ptr<::Skeleton> skeleton_;
  std::unique_ptr<::AnimationState> state_;
  std::vector<std::unique_ptr<::Skeleton>> retiredSkeletons_;
  std::vector<std::unique_ptr<::AnimationState>> retiredStates_;
  std::vector<SkeletonNotice> pending_, delivering_;
  std::vector<ListenerSlot> listeners_;
  int nextListenerId_ = 1;
  bool listenersRemoved_ = false;
  bool inDelivery_ = false;
  bool woken_ = false;
  AnimationSystem* system_ = nullptr;  // set while registered
};
