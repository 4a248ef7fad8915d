#pragma once
// The shampoo shows on a small bath, driven the way a held shampoo drives them: entry, a contact, one
// stay phase per physics step while it is rubbed, the contact's end, and the exit at the next pick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bath/BathFixture.h"
#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "content/bath/BathColours.h"
#include "effects/Duck.h"
#include "effects/FireWorkRocket.h"
#include "effects/LittleWorm.h"
#include "effects/RocketLauncher.h"
#include "effects/shampoo/ShampooAnimationBlue.h"
#include "effects/shampoo/ShampooAnimationGreen.h"
#include "effects/shampoo/ShampooAnimationOrange.h"
#include "effects/shampoo/ShampooAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRose.h"
#include "effects/shampoo/ShampooAnimationViolet.h"
#include "effects/shampoo/ShampooAnimationYellow.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/FakeApp.h"
#include "toolkit/motion/Bouncing.h"

namespace ShampooShowTests {
constexpr float kFrame = 0.02f;  // one physics step a frame, as the bath plays
using Colour = BathItemColor;

// Starts the show's stay phase at every physics step, where a held shampoo starts it.
class StayDriver : public Behaviour {
  COMPONENT(StayDriver)

 public:
  Ref<BathSaltAnimation> show;
  void FixedUpdate() override {
    if (show) show->StartRoutine(show->PlayStayContact());
  }
};

class ShampooShowsTest : public BathTest {
 protected:
  BathManager* manager = nullptr;
  BathSaltAnimation* show = nullptr;
  GameObject* templ = nullptr;

  void SetUp() override {
    BathTest::SetUp();
    MakeBath();
    MakeCamera();
    controller->HandPrefab = MakeHandTemplate();
    controller->DucksSound = TestClips("squeak", 2);
    controller->WaterSplash = TestClip("splash", 0.5f);
    BathManager m;
    m._bathEffect.resize(static_cast<size_t>(BathColours::Count()));
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
    controller->BathManager = manager;
    templ = GameObject::CreateTemplate("Show");
    Frames(1, kFrame);
  }

  // The show as its product plays it: cloned from the template, the controller's show, its phases begun.
  template <class Show> Show* Play(Show data) {
    templ->AddComponent<Show>(data);
    GameObject* product = GameObject::Create("Product");
    product->AddComponent<Bathsalt>()->AnimatedObject = templ->GetComponent<Show>();
    controller->IsChanging = true;
    for (int i = 0; i < 40 && !controller->SummonedItemAnimation; ++i) Frames(1, kFrame);
    show = controller->SummonedItemAnimation.get();
    return dynamic_cast<Show*>(show);
  }
  // A child of the show's template.
  GameObject* Part(const char* name, Vector3 at = {}) {
    GameObject* go = GameObject::Create(name, templ->transform());
    go->transform()->SetLocalPosition(at);
    return go;
  }
  static ParticleSystem* Emitter(GameObject* host) {
    ParticleSystem data;
    data.main.playOnAwake = false;
    data.main.loop = false;
    data.main.duration = 0.1f;
    data.main.startLifetime = 0.5f;
    data.emission.rateOverTime = 0;
    data.emission.bursts = {{0, 5}};
    return host->AddComponent<ParticleSystem>(data);
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  void ContactIn() { show->StartRoutine(show->PlayContact()); }
  // Steps frames with the shampoo held on the character: one stay phase per physics step.
  void Rub(int steps) {
    if (!driver) driver = GameObject::Create("Shampoo")->AddComponent<StayDriver>();
    driver->show = show;
    Run(steps);
    driver->show = nullptr;
  }
  StayDriver* driver = nullptr;
  void ContactOut() { show->StartRoutine(show->StopContact()); }
  void Exit() {
    controller->IsChanging = true;
    show->StartRoutine(show->StopAnimation());
  }
  std::string Face() const { return Playing(skeleton, 0); }
  // Channels of the sound manager that play one of these clips now.
  int Sounding(const AudioClipPtr& clip) const {
    int n = 0;
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>())
      if (s->isPlaying() && s->clip == clip) ++n;
    return n;
  }
};
}  // namespace ShampooShowTests
