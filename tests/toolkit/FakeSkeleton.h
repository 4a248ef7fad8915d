#pragma once
// Stands in for the engine's skeletal animation component: an animation state on an object,
// bound to the toolkit through SkeletalAnimationLookup. Every animation that starts on it is
// recorded with the game time.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/skeleton/AnimationState.h"
#include "toolkit/SkeletalAnimationLookup.h"

class FakeSkeletalAnimation : public Behaviour {
  COMPONENT(FakeSkeletalAnimation)
 public:
  FakeSkeletalAnimation() { receivesUpdates_ = false; }
  std::shared_ptr<AnimationState> state;
};

struct FakeSkeletons {
  struct Played {
    float time;
    std::string animation;
    int track;
  };
  std::vector<Played> played;
  int created = 0;

  // Skeleton data with empty animations of these names, 0.3 s each.
  static std::shared_ptr<AnimationStateData> Asset(const char* name, std::vector<const char*> animations) {
    auto data = std::make_shared<SkeletonData>(name);
    data->AddBone("root");
    for (const char* a : animations) data->AddAnimation(a).Duration = 0.3f;
    return std::make_shared<AnimationStateData>(data);
  }

  FakeSkeletalAnimation* Attach(GameObject* go, const std::shared_ptr<AnimationStateData>& asset) {
    auto* skeleton = go->AddComponent<FakeSkeletalAnimation>();
    skeleton->state = std::make_shared<AnimationState>(asset);
    skeleton->state->AddListener(
        {.Start = [this](TrackEntry& e) { played.push_back({Time::time(), e.Animation->Name, e.TrackIndex}); }});
    return skeleton;
  }

  void Install() {
    SkeletalAnimationLookup::Install(
        {.Find = [](const GameObject* go) -> AnimationState* {
           auto* skeleton = go->GetComponent<FakeSkeletalAnimation>();
           return skeleton ? skeleton->state.get() : nullptr;
         },
         .Create = [this](const std::shared_ptr<AnimationStateData>& asset, Transform* parent) -> GameObject* {
           ++created;
           auto* go = GameObject::Create(asset->Data().Name, parent);
           Attach(go, asset);
           return go;
         }});
  }
  ~FakeSkeletons() { SkeletalAnimationLookup::Uninstall(); }
};
