#pragma once
// The sponges, shampoos and showers on the real "Washing" scene, played with a finger: a product
// picked from the list (swiped into view) and dragged onto the character, what sounds and plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "app/ManagerSound.h"
#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "bath/Sponge.h"
#include "bath/BathFingerFixture.h"
#include "effects/ThrowBalls.h"
#include "effects/bathsalt/BathSaltAnimationBlue.h"
#include "effects/bathsalt/BathSaltAnimationGlitter.h"
#include "effects/bathsalt/BathSaltAnimationRainbow.h"
#include "effects/bathsalt/BathSaltAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRose.h"
#include "effects/shampoo/ShampooAnimationViolet.h"
#include "effects/shampoo/ShampooAnimationYellow.h"
#include "effects/sponge/SpongeAnimationBlue.h"
#include "effects/sponge/SpongeAnimationGreen.h"
#include "effects/sponge/SpongeAnimationOrange.h"
#include "effects/sponge/SpongeAnimationRed.h"
#include "effects/sponge/SpongeAnimationRose.h"
#include "effects/sponge/SpongeAnimationViolet.h"
#include "effects/sponge/SpongeAnimationYellow.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "toolkit/drag/DragObject.h"

namespace SpongeSceneTests {
using Colour = BathManager::BathItemColor;

class SpongeSceneTest : public BathFingerTest {
 protected:
  Vector2 SpongeArea() const { return At(Named("SpongeArea")); }
  Vector2 ShampooArea() const { return At(Named("ShampooArea")); }

  static constexpr float kLowestInView = -2.4f;
  static constexpr float kHighestInView = 2.4f;
  // Taps the listed item of that name, scrolling the list with a swipe first if it lies outside the
  // view; false if it is not listed.
  bool TapListed(const char* category, const std::string& name) {
    OpenCategory(category);
    Item* wanted = nullptr;
    for (Item* item : Listed())
      if (item->gameObject()->name == name + "(Clone)") wanted = item;
    if (!wanted) {
      for (Item* item : Listed()) ADD_FAILURE() << "listed: " << item->gameObject()->name;
      return false;
    }
    for (int swipe = 0; swipe < 6; ++swipe) {
      const float y = wanted->transform()->position().y;
      if (y >= kLowestInView && y <= kHighestInView) break;
      const Vector2 from{wanted->transform()->position().x, y < kLowestInView ? -1.5f : 1.5f};
      Down(from);
      Glide(from + Vector2{0, y < kLowestInView ? 2.5f : -2.5f}, 8);
      Up();
      Steps(30);
    }
    Tap(wanted->gameObject());
    return true;
  }
  // Picks the listed item of that name; the product, once it has arrived with its show.
  BathItem* Pick(const char* category, const std::string& name) {
    Ref<BathSaltAnimation> old = bath()->SummonedItemAnimation;
    if (!TapListed(category, name)) return nullptr;
    // The old show's exit comes first; then the new product and its show.
    if (FramesUntil([&] { return bath()->SummonedItem && bath()->SummonedItemAnimation && bath()->SummonedItemAnimation != old; },
                    200) < 0)
      return nullptr;
    Seconds(Sponge::kArrivalTime + 0.1f);
    EXPECT_EQ(bath()->SummonedItem->gameObject()->name, name + "(Clone)");
    return bath()->SummonedItem.get();
  }
  Sponge* PickSponge(const char* colour) { return dynamic_cast<Sponge*>(Pick("Sponges", std::string("Sponge_") + colour)); }
  // The shampoos' list is longer: slow pushes bring the item into view.
  Shampoo* PickShampoo(const char* colour) {
    Ref<BathSaltAnimation> old = bath()->SummonedItemAnimation;
    if (!TapListedItem("Shampoos", std::string("Shampoo_") + colour)) return nullptr;
    if (FramesUntil([&] { return bath()->SummonedItem && bath()->SummonedItemAnimation && bath()->SummonedItemAnimation != old; },
                    200) < 0)
      return nullptr;
    Seconds(Shampoo::kArrivalTime + 0.1f);
    return dynamic_cast<Shampoo*>(bath()->SummonedItem.get());
  }
  template <class Show> Show* TheShow() const { return dynamic_cast<Show*>(bath()->SummonedItemAnimation.get()); }

  // The product grabbed where it lies and taken onto the character's area.
  void DragOnto(const BathItem* product, Vector2 area) {
    Down(At(product->gameObject()));
    Glide(area);
  }

  std::string Face() const { return Playing(character()->_skeleton.get(), 0); }
  AudioSource* Music() const { return ManagerSound::_instance ? ManagerSound::_instance->_musicSource.get() : nullptr; }
  // Short sounds sounding now: one-shots on any channel, and clips played once on channels of their
  // own (the shows' farts, laughs and whistle).
  int EffectShots() const {
    int n = 0;
    for (AudioSource* source : engine.FindObjectsOfType<AudioSource>()) {
      n += source->oneShotCount();
      if (source->clip && !source->loop && source->isPlaying()) ++n;
    }
    return n;
  }
  static bool AnyPlaying(const std::vector<Ref<ParticleSystem>>& emitters) {
    return std::any_of(emitters.begin(), emitters.end(), [](const Ref<ParticleSystem>& e) { return e && e->isPlaying(); });
  }
};
}  // namespace SpongeSceneTests
