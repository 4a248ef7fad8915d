#pragma once
// The scenery bath-salt shows played from their real templates in a small bath, each timing checked
// the frame before it and at it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "bath/BathFixture.h"
#include "bath/BathManager.h"
#include "content/bath/BathColours.h"
#include "content/effects/SceneryCritters.h"
#include "content/effects/ScenerySalts.h"
#include "effects/Guacamole.h"
#include "effects/LittleLemon.h"
#include "effects/ThrowBalls.h"
#include "effects/Worm.h"
#include "effects/bathsalt/BathSaltAnimationIce.h"
#include "effects/bathsalt/BathSaltAnimationOrange.h"
#include "effects/bathsalt/BathSaltAnimationRose.h"
#include "effects/bathsalt/BathSaltAnimationSlimer.h"
#include "effects/bathsalt/BathSaltAnimationYellow.h"
#include "effects/bathsalt/BathSaltanimationGreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/render/SortingGroup.h"

namespace ScenerySaltShowTests {
using Colour = BathManager::BathItemColor;

class ScenerySaltShowsTest : public BathTest {
 protected:
  BathManager* manager = nullptr;
  BathSaltAnimation* show = nullptr;
  double t0 = 0;

  void SetUp() override {
    BathTest::SetUp();
    Random::InitState(2601);
    MakeBath();
    MakeCamera();
    controller->HandPrefab = MakeHandTemplate();
    BathManager m;
    m._bathEffect.resize(static_cast<size_t>(BathColours::Count()));
    manager = GameObject::Create("BathManager")->AddComponent<BathManager>(m);
    controller->BathManager = manager;
    Step();
  }

  // The show as its product plays it: cloned from its template at the origin, the controller's show,
  // its phases begun. t0 is the moment it started.
  template <class Show> Show* Play(BathSaltAnimation* made) {
    show = Instantiate(made, Vector3{}, Quaternion::identity());
    controller->SummonedItemAnimation = show;
    controller->IsChanging = true;
    show->StartRoutine(show->PlayAnimation());
    t0 = Now();
    return dynamic_cast<Show*>(show);
  }
  void Exit() { show->StartRoutine(show->StopAnimation()); }
  std::string Face() const { return Playing(skeleton, 0); }
  // Whether a channel plays the clip now.
  bool Sounding(const AudioClipPtr& clip) const {
    for (AudioSource* s : engine.FindObjectsOfType<AudioSource>())
      if (s->clip == clip && s->isPlaying()) return true;
    return false;
  }
  // How long waits one after the other last when each ends on the first frame at or after its time.
  static double Waited(std::initializer_list<double> waits) {
    double t = 0;
    for (double w : waits) t = std::ceil((t + w) / kDt - 1e-6) * kDt;
    return t;
  }
  bool HandShown() const { return show->handObject() && !show->handObject()->IsBeingDestroyed(); }
};
}  // namespace ScenerySaltShowTests
