#pragma once
// A small bath for the shows that fly and dance: the controller and its character (every animation
// the bath uses), the tub ("BathTub", floating, under "BathTubAnchor" at the origin) with the
// character resting in it, a bath manager, a hand template and a camera. Frames of 0.05 s, so that the
// shows' waits (0.3, 0.7, 3.7 s...) end on frames; a show is played as its product plays it, and
// `T(s)` is `s` seconds after the show was made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bath/BathFixture.h"
#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "content/bath/BathColours.h"
#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/motion/FloatingMovement.h"

class FlyerShowTest : public BathTest {
 protected:
  static constexpr Vector3 kRest{-8.14f, -4.82f, 0.1f};
  BathManager* manager = nullptr;
  Transform* anchor = nullptr;
  Transform* tub = nullptr;
  double t0 = 0;

  static constexpr float kDt = 0.05f;
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }
  // Steps to the last frame before `t`, or on to the first frame at or after it.
  void Before(double t) {
    while (Now() + kDt < t - 1e-6) engine.Step(kDt);
  }
  void At(double t) {
    Before(t);
    if (Now() < t - 1e-6) engine.Step(kDt);
  }

  void SetUp() override {
    BathTest::SetUp();
    MakeBath();
    MakeCamera();
    controller->HandPrefab = MakeHandTemplate();
    BathManager m;
    m._bathEffect.resize(static_cast<size_t>(BathColours::Count()));
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
    controller->BathManager = manager;
    anchor = GameObject::Create("BathTubAnchor")->transform();
    GameObject* tubObject = GameObject::Create("BathTub", anchor);
    tub = tubObject->transform();
    tub->SetLocalPosition({0.1f, 0, 0});
    FloatingMovement floating;
    floating.Enabled = false;
    tubObject->AddComponent<FloatingMovement>(floating);
    character->transform()->SetParent(tub);
    character->transform()->SetPosition(kRest);
    Step();
  }

  // The show as its product plays it: cloned from a template, the controller's show, its phases begun.
  template <class Show> Show* Play(const Show& data) {
    GameObject* templ = GameObject::CreateTemplate("Show");
    templ->AddComponent<Show>(data);
    GameObject* product = GameObject::Create("Product");
    product->AddComponent<Bathsalt>()->AnimatedObject = templ->GetComponent<Show>();
    controller->IsChanging = true;
    for (int i = 0; i < 40 && !controller->SummonedItemAnimation; ++i) Step();
    t0 = Now();
    return dynamic_cast<Show*>(controller->SummonedItemAnimation.get());
  }
  double T(double seconds) const { return t0 + seconds; }
  // The next pick: the show's exit.
  void Exit() {
    BathSaltAnimation* show = controller->SummonedItemAnimation.get();
    show->StartRoutine(show->StopAnimation());
  }
  std::string Face() const { return Playing(skeleton, 0); }
  static ParticleSystem* Emitter(const char* name) {
    ParticleSystem data;
    data.main.playOnAwake = false;
    return GameObject::Create(name)->AddComponent<ParticleSystem>(data);
  }
  static SkeletonAnimation* Prop(const char* name, const std::vector<std::pair<const char*, float>>& animations) {
    return GameObject::Create(name)->AddComponent<SkeletonAnimation>(MakeSkeletonAsset(name, animations));
  }
  // A touch area as the shows' templates give them.
  static BoxCollider2D* Box(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetLocalPosition(at);
    return go->AddComponent<BoxCollider2D>();
  }
  // Channels of the sound manager now playing this clip.
  int Sounding(const AudioClipPtr& clip) const {
    int n = 0;
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>())
      if (s->clip == clip && s->isPlaying()) ++n;
    return n;
  }
};
