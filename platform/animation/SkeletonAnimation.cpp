/*
 * Poses a skeleton from a data asset, reports what its animations did and draws it as quads.
 * Advance updates the state, whose callbacks reach Record and queue notices in pending_;
 * DeliverNotices later hands them to the object's behaviours and to the listeners, once the pose
 * is finished. Changing the asset takes effect through Initialize, which has Build make a new
 * skeleton and state and set the old pair aside until the next Advance. Notices are recorded and
 * delivered only while the component is registered and not being destroyed.
 */
#include "platform/animation/SkeletonAnimation.h"

#include <algorithm>
#include <exception>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/SendAnimationEvent.h"
#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SortingGroup.h"

namespace {
// Returns a reference to its argument or to the shared empty asset, so the argument must outlive
// the use of the result.
const SkeletonDataAssetPtr& AssetOrEmpty(const SkeletonDataAssetPtr& asset) {
  return asset ? asset : SkeletonDataAsset::Empty();
}

void Call(const std::function<void(const SkeletonNotice&)>& callback, const SkeletonNotice& notice) {
  if (!callback) return;
  Guard::Run("exception in a skeleton animation listener", [&] { callback(notice); });
}

const std::function<void(const SkeletonNotice&)>& CallbackFor(const SkeletonListener& listener,
                                                               SkeletonNoticeType type) {
  switch (type) {
    case SkeletonNoticeType::Start: return listener.Start;
    case SkeletonNoticeType::Interrupt: return listener.Interrupt;
    case SkeletonNoticeType::End: return listener.End;
    case SkeletonNoticeType::Complete: return listener.Complete;
    case SkeletonNoticeType::Event: break;
  }
  return listener.Event;
}
}  // namespace

SkeletonAnimation::SkeletonAnimation() : SkeletonAnimation(nullptr) {}

SkeletonAnimation::SkeletonAnimation(SkeletonDataAssetPtr asset) : skeletonDataAsset(std::move(asset)) {
  receivesUpdates_ = false;
  Build(AssetOrEmpty(skeletonDataAsset));
}

// The new state is made from o.built_, not o.skeletonDataAsset, so it fits the copied skeleton
// even when the source has been given an asset it has not rebuilt for; Initialize catches up
// later. Listeners and woken_ start at their defaults.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Behaviour(o),
      skeletonDataAsset(o.skeletonDataAsset),
      AnimationName(o.AnimationName),
      loop(o.loop),
      timeScale(o.timeScale),
      color(o.color),
      flipX(o.flipX),
      flipY(o.flipY),
      sortingLayer(o.sortingLayer),
      sortingOrder(o.sortingOrder),
      maskInteraction(o.maskInteraction),
      built_(o.built_),
      skeleton_(std::make_unique<::Skeleton>(*o.skeleton_)),
      // The state cannot be copied: a fresh one of the same data, playing nothing.
      state_(std::make_unique<::AnimationState>(o.built_->GetAnimationStateData())) {
  receivesUpdates_ = false;
  AttachRecorder();
}

SkeletonAnimation::~SkeletonAnimation() {
  if (system_) system_->Remove(this);
}

SkeletonAnimation* SkeletonAnimation::NewSkeletonAnimationGameObject(SkeletonDataAssetPtr asset, Transform* parent) {
  const std::string name = asset && !asset->name().empty() ? asset->name() : "SkeletonAnimation";
  return AddToGameObject(GameObject::Create(name, parent), std::move(asset));
}

SkeletonAnimation* SkeletonAnimation::AddToGameObject(GameObject* go, SkeletonDataAssetPtr asset) {
  if (!go) {
    Log::Error("SkeletonAnimation::AddToGameObject: no object to add the skeleton to");
    return nullptr;
  }
  if (!asset) Log::Error("SkeletonAnimation on \"" + go->name + "\" made without a skeleton data asset");
  return go->AddComponent<SkeletonAnimation>(std::move(asset));
}

void SkeletonAnimation::Build(const SkeletonDataAssetPtr& asset) {
  // Someone may be inside a call of the old state (a listener of its own): it lives until the next frame.
  if (skeleton_) retiredSkeletons_.push_back(std::move(skeleton_));
  if (state_) retiredStates_.push_back(std::move(state_));
  built_ = asset;
  skeleton_ = std::make_unique<::Skeleton>(asset->GetSkeletonData());
  state_ = std::make_unique<::AnimationState>(asset->GetAnimationStateData());
  // Undelivered notices point into the data of the asset just replaced, which may be gone by the
  // time they would be delivered.
  pending_.clear();
  AttachRecorder();
}

// The callbacks capture this, so every new state needs a recorder of its own, whether it comes
// from Build or from a copy.
void SkeletonAnimation::AttachRecorder() {
  state_->AddListener({
      .Start = [this](TrackEntry& e) { Record(SkeletonNoticeType::Start, e, nullptr); },
      .Interrupt = [this](TrackEntry& e) { Record(SkeletonNoticeType::Interrupt, e, nullptr); },
      .End = [this](TrackEntry& e) { Record(SkeletonNoticeType::End, e, nullptr); },
      .Complete = [this](TrackEntry& e) { Record(SkeletonNoticeType::Complete, e, nullptr); },
      .Event = [this](TrackEntry& e, const AnimationEvent& event) { Record(SkeletonNoticeType::Event, e, &event); },
  });
}

void SkeletonAnimation::Record(SkeletonNoticeType type, const TrackEntry& entry, const AnimationEvent* event) {
  if (!Listening()) return;
  pending_.push_back({type, entry.TrackIndex, entry.Animation, entry.Loop, event});
}

void SkeletonAnimation::Initialize(bool overwrite) {
  const SkeletonDataAssetPtr& wanted = AssetOrEmpty(skeletonDataAsset);
  // A missing asset compares as the shared empty one, so repeated calls without an asset do not
  // rebuild.
  if (built_ == wanted && !overwrite) return;
  Build(wanted);
  if (woken_) PlayInitialAnimation();
}

void SkeletonAnimation::PlayInitialAnimation() {
  if (!AnimationName.empty()) state_->SetAnimation(0, AnimationName, loop);
}

::AnimationState& SkeletonAnimation::AnimationState() {
  // Only a pointer comparison when the asset is unchanged. A reference returned before a rebuild
  // points to the retired state, which the next Advance frees.
  Initialize();
  return *state_;
}

::Skeleton& SkeletonAnimation::Skeleton() {
  Initialize();
  return *skeleton_;
}

void SkeletonAnimation::ClearState() {
  // AnimationState() comes first because it may rebuild, after which skeleton_ is the current one.
  AnimationState().ClearTracks();
  skeleton_->SetToSetupPose();
}

int SkeletonAnimation::AddListener(SkeletonListener listener, const Object* owner) {
  // Ids count up and are not reused, so a stale id removes nothing.
  const int id = nextListenerId_++;
  // The last flag tells a listener without an owner from one whose owner is gone; Owner.object()
  // is null for both.
  listeners_.push_back({id, std::make_shared<SkeletonListener>(std::move(listener)), Ref<Object>(owner),
                        owner != nullptr});
  return id;
}

void SkeletonAnimation::RemoveListener(int id) {
  for (ListenerSlot& slot : listeners_)
    if (slot.Id == id) slot.Listener = nullptr;
  if (!inDelivery_) CompactListeners();
  else listenersRemoved_ = true;  // compacted after the delivery, so its loop stays valid
}

void SkeletonAnimation::CompactListeners() {
  std::erase_if(listeners_, [](const ListenerSlot& s) { return !s.Listener; });
  listenersRemoved_ = false;
}

size_t SkeletonAnimation::listenerCount() const {
  return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const ListenerSlot& s) {
    return s.Listener && (!s.HasOwner || s.Owner.object());
  }));
}

void SkeletonAnimation::Awake() {
  // Runs while woken_ is still false, so a rebuild here does not also start the animation.
  Initialize();
  woken_ = true;
  PlayInitialAnimation();
}

void SkeletonAnimation::OnEnable() { Engine::current().GetSystem<AnimationSystem>().Add(this); }

void SkeletonAnimation::OnDisable() {
  if (system_) system_->Remove(this);
  // A switched-off character says nothing of what happened before.
  pending_.clear();
}

bool SkeletonAnimation::Listening() const { return system_ && !IsBeingDestroyed(); }

void SkeletonAnimation::Advance(float deltaTime) {
  // Freed before Initialize, which may retire the current pair; that pair then lasts until the
  // next frame.
  retiredSkeletons_.clear();
  retiredStates_.clear();
  Initialize();
  state_->Update(deltaTime * std::max(timeScale, 0.0f));
  // A listener of the state itself may have rebuilt us: pose whatever is current now.
  state_->Apply(*skeleton_);
  skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::DeliverNotices() {
  if (pending_.empty()) return;
  // Notices point into the skeleton data: keep it alive even if a listener changes the asset.
  const SkeletonDataAssetPtr keep = built_;
  // Notices raised by listeners are delivered in the same pass, for a few rounds; a listener that
  // keeps raising new ones is heard again next frame.
  inDelivery_ = true;
  for (int round = 0; round < kMaxDeliveryRounds && !pending_.empty(); ++round) {
    // Swapping lets listeners queue into pending_ while the loop below walks delivering_. If a
    // notice of round 1 makes a listener raise two more, round 2 delivers both.
    delivering_.swap(pending_);
    for (size_t i = 0; i < delivering_.size() && Listening(); ++i) Deliver(delivering_[i]);
    delivering_.clear();
    if (!Listening()) pending_.clear();
  }
  inDelivery_ = false;
  if (listenersRemoved_) CompactListeners();
}

void SkeletonAnimation::Deliver(const SkeletonNotice& notice) {
  if (notice.Type == SkeletonNoticeType::Event && !SendAnimationEvent(gameObject(), notice.EventName())) return;
  // A handler may have disabled this component alone, which SendAnimationEvent does not report.
  if (!Listening()) return;
  // Listeners added from here on hear from the next notice.
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count; ++i) {
    // Fetched again on each pass: a callback may add listeners and move the vector's storage, so
    // slot is not touched after Call.
    ListenerSlot& slot = listeners_[i];
    if (!slot.Listener) continue;
    // Nothing happens here when an owner is destroyed; its listener is dropped when the next
    // notice finds the owner gone.
    if (slot.HasOwner && !slot.Owner.object()) {
      slot.Listener = nullptr;
      listenersRemoved_ = true;
      continue;
    }
    const std::shared_ptr<SkeletonListener> listener = slot.Listener;  // survives its own removal
    Call(CallbackFor(*listener, notice.Type), notice);
    if (!Listening()) return;
  }
}

void SkeletonAnimation::EmitDrawItems(DrawList& out, std::vector<SkeletonDrawItem>& scratch) const {
  skeleton_->CollectDrawItems(scratch);
  if (scratch.empty()) return;
  // In m, entries 0 to 2 are the x axis, 4 to 6 the y axis and 12 to 14 the position, so the flips
  // below leave the position where it is.
  Matrix4 toWorld = transform()->localToWorldMatrix();
  // Mirroring about the object's origin: flip the skeleton's x or y axis before the object's transform.
  if (flipX)
    for (int i = 0; i < 3; ++i) toWorld.m[i] = -toWorld.m[i];
  if (flipY)
    for (int i = 4; i < 7; ++i) toWorld.m[i] = -toWorld.m[i];
  // All quads share one key, so the slots' own order lies only in the order they are added to out.
  const DrawSortKey key = SortKeyFor(*this, sortingLayer, sortingOrder, toWorld.m[14]);
  const int cullingGroup = gameObject()->layer;

  for (const SkeletonDrawItem& item : scratch) {
    const Picture* picture = item.Attachment->Picture.get();
    if (!picture || picture->empty()) continue;
    const Color tint = color * item.Color;
    if (tint.a <= 0) continue;
    const Vector2 size = picture->worldSize();
    // The pivot is a fraction of the size: width 2 with pivot 0.25 gives x from -0.5 to 1.5.
    const float x0 = -picture->pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -picture->pivot.y * size.y, y1 = y0 + size.y;
    const Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};

    DrawQuad& q = out.NewQuad();
    q.picture = picture;
    for (int i = 0; i < 4; ++i) {
      const Vector2 p = item.Transform.TransformPoint(local[i]);
      q.corners[i] = toWorld.MultiplyPoint({p.x, p.y, 0}).xy();
    }
    q.tint = tint;
    q.key = key;
    q.maskInteraction = maskInteraction;
    q.cullingGroup = cullingGroup;
  }
}
