/*
 * Loads the washing bath and checks the content it is made of, without touching or dragging
 * anything. The three tests cover the character with its animations and sounds, the table of bath
 * colours with the foam skeletons, and the catalogue of products. Each calls LoadBath() first and
 * stops if it returns null, as everything after it is read from the loaded scene. Most checks
 * compare tables by position or by exact name, so a reordered entry or a renamed animation fails
 * here.
 */
#include <gtest/gtest.h>

#include "bath/Sponge.h"

#include <cmath>
#include <set>
#include <string>

#include "bath/BathFixture.h"
#include "bath/BathItemsDataSO.h"
#include "bath/WashingSceneFixture.h"
#include "content/bath/BathColours.h"
#include "content/bath/BathFoam.h"
#include "content/bath/BathProducts.h"
#include "content/effects/ShowRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/skeleton/SkeletonData.h"
#include "toolkit/motion/FloatingMovement.h"

namespace {
using Colour = BathManager::BathItemColor;

// Adds nothing to the fixture; TEST_F takes the suite name from the class, so this gives the tests
// below a suite of their own.
class WashingContentTest : public WashingSceneTest {};

TEST_F(WashingContentTest, TheCharacterSitsAtItsRestingPointWithEveryAnimationAndVoice) {
  ASSERT_NE(LoadBath(), nullptr);
  Character* c = character();
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->transform()->position().x, -8.14f, 1e-4f);
  EXPECT_NEAR(c->transform()->position().y, -4.82f, 1e-4f);
  EXPECT_NEAR(c->transform()->position().z, 0.1f, 1e-4f);
  Transform* tub = Named("BathTub")->transform();
  EXPECT_EQ(c->transform()->parent(), tub);
  EXPECT_EQ(tub->parent(), Named("BathTubAnchor")->transform());
  EXPECT_TRUE(Named("BathTub")->GetComponent<FloatingMovement>());
  const SkeletonData& data = *c->_skeleton->skeletonDataAsset->GetSkeletonData();
  for (const char* name : BathAnimationNames()) EXPECT_NE(data.FindAnimation(name), nullptr) << name;
  // The list holds addresses, so the ten sets are read in place and not copied. A set with no
  // entry or a single one fails.
  for (const auto* set : {&c->_laughs, &c->_sad, &c->_scare, &c->_yeahs, &c->_surprise, &c->_ohs, &c->_disgust,
                          &c->_rainbows, &c->_waws, &c->_glups})
    EXPECT_GE(set->size(), 2u);
  EXPECT_TRUE(c->_prefab);
  EXPECT_TRUE(c->_throwBallHit);
  // The trails ride the hands: beside the body, one on each side.
  const Vector3 body = c->_skeleton->transform()->position();
  const Vector3 left = c->_trailLeft->transform()->position(), right = c->_trailRight->transform()->position();
  EXPECT_LT(left.x, body.x);
  EXPECT_GT(right.x, body.x);
  // With the side checks above, this bounds each hand: for a body at x = -8, the left one must lie
  // between -9.5 and -8 and the right one between -8 and -6.5, both less than 3 units above the
  // body's origin.
  for (const Vector3& hand : {left, right}) {
    EXPECT_LT(std::fabs(hand.x - body.x), 1.5f);
    EXPECT_GT(hand.y, body.y);
    EXPECT_LT(hand.y, body.y + 3);
  }
  // The local variable hides the method of the same name even in its own initialiser, so the call
  // needs this->.
  Washing::Controller* bath = this->bath();
  EXPECT_TRUE(bath->BubbleExplode && bath->BasketBouncing && bath->WaterSplash && bath->backgroundSound);
  EXPECT_EQ(bath->DucksSound.size(), 3u);
  EXPECT_TRUE(bath->ParticleExplosion && bath->ParentSnowBall && bath->HandPrefab);
  // The touch areas of the sponges and shampoos are the character's, tagged "Player", and off.
  for (Collider2D* area : {static_cast<Collider2D*>(bath->_characterCollider.get()),
                           static_cast<Collider2D*>(bath->_shampooCollider.get())}) {
    // ASSERT leaves the test on null, before the lines below dereference the pointer.
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->gameObject()->tag, "Player");
    EXPECT_FALSE(area->enabled());
  }
}

TEST_F(WashingContentTest, EveryColourOfTheTableWithItsWaterEmittersAndFoams) {
  ASSERT_NE(LoadBath(), nullptr);
  BathManager* m = colours();
  // Must stop the test on a mismatch: the loop below indexes the table up to Count() - 1.
  ASSERT_EQ(m->_bathEffect.size(), static_cast<size_t>(BathColours::Count()));
  // Holds addresses, so two colours sharing one front picture make a single entry and leave the
  // set smaller than Count().
  std::set<const Picture*> waters;
  const SkeletonData& front = *m->_frontFoam->skeletonDataAsset->GetSkeletonData();
  const SkeletonData& back = *m->_backFoam->skeletonDataAsset->GetSkeletonData();
  int sponges = 0;
  for (int i = 0; i < BathColours::Count(); ++i) {
    const BathManager::BathEffect& e = m->_bathEffect[static_cast<size_t>(i)];
    SCOPED_TRACE(e._name);
    waters.insert(e._waterFront.get());
    EXPECT_TRUE(e._waterBack);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(e._particles.empty());
    for (const auto& p : e._particles) EXPECT_TRUE(p);
    // One name serves both foam skeletons, so an animation has to exist in the front and the back
    // under the same name.
    for (const std::string& name : {e._inAnimFront, e._idleAnimFront, e._outAnimFront}) {
      EXPECT_NE(front.FindAnimation(name), nullptr) << name;
      EXPECT_NE(back.FindAnimation(name), nullptr) << name;
    }
    // The field is a name prefix, and empty means the colour has no such foam. For "blue", both
    // skeletons need blue_in, blue_idle and blue_out.
    if (!e._soloFoamColor.empty()) {
      ++sponges;
      for (const char* part : {"_in", "_idle", "_out"}) {
        EXPECT_NE(front.FindAnimation(e._soloFoamColor + part), nullptr);
        EXPECT_NE(back.FindAnimation(e._soloFoamColor + part), nullptr);
      }
    }
  }
  EXPECT_EQ(waters.size(), static_cast<size_t>(BathColours::Count()));  // each colour its own water
  EXPECT_EQ(sponges, 8);  // the default and the seven sponge colours
  EXPECT_EQ(m->_bathEffect[1]._soloFoamColor, "blue");
  EXPECT_FALSE(m->_bathEffect[static_cast<int>(Colour::RED)]._hasShadow);
  // At rest the bath is in its default colour with the bubbles running.
  EXPECT_EQ(m->_current, Colour::DEFAULT);
  EXPECT_TRUE(m->_defaultRenderParticle->isPlaying());
}

TEST_F(WashingContentTest, TheCatalogueHoldsEveryProductInTheItemsOrder) {
  ASSERT_NE(LoadBath(), nullptr);
  const auto& all = bath()->BathItemsData->BathItemsData;
  // 11 salts, 7 sponges and 7 shampoos make 25. The fixed offsets below rely on this size, so a
  // mismatch ends the test here.
  ASSERT_EQ(all.size(), 25u);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "Different items and data!"));
  const std::vector<ItemData> entries(all.begin(), all.begin() + 11);
  // This array and the two after it run in parallel: index 5 is "Slime", Colour::SLIME and
  // "BathSaltAnimationSlimer". A new salt needs an entry at the same place in all three.
  const char* colours[] = {"Blue", "Red", "Green", "Yellow", "Rose", "Slime", "Ice", "Orange", "Glitter", "Rainbow", "Violet"};
  const Colour shades[] = {Colour::BLUE, Colour::RED, Colour::GREEN, Colour::YELLOW, Colour::ROSE, Colour::SLIME,
                           Colour::ICE, Colour::ORANGE, Colour::GLITTER, Colour::RAINBOW, Colour::VIOLET};
  // Compared letter for letter with TypeName(), so the lower-case "animation" of Green and the
  // ending of "Slimer" have to stay as the types report them.
  const char* shows[] = {"BathSaltAnimationBlue",    "BathSaltAnimationRed",    "BathSaltanimationGreen",  "BathSaltAnimationYellow",
                         "BathSaltAnimationRose",    "BathSaltAnimationSlimer", "BathSaltAnimationIce",    "BathSaltAnimationOrange",
                         "BathSaltAnimationGlitter", "BathSaltAnimationRainbow", "BathSaltAnimationViolet"};
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(colours[i]);
    EXPECT_EQ(entries[i].Item->gameObject()->name, std::string("BathSalt_") + colours[i]);
    EXPECT_EQ(entries[i].Data->gameObject()->name, std::string("BathSalt_") + colours[i] + "_Ball");
    EXPECT_EQ(entries[i].Name, std::string("BathSalt_") + colours[i]);
    // The cast gives null if the entry holds another kind of product, which the next line turns
    // into a failure.
    auto* ball = dynamic_cast<Bathsalt*>(entries[i].Data.get());
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->HasItemIntro);
    ASSERT_TRUE(ball->AnimatedObject);
    // Every salt starts a show of its own: its colour's in the registry.
    EXPECT_EQ(ball->AnimatedObject->TypeName(), std::string(shows[i]));
    // Compares addresses: the salt has to point to the registry's own template for its colour, and
    // another object of the same type would not do.
    EXPECT_EQ(ball->AnimatedObject.get(), ShowRegistry::Template(Item::ItemType::WASHING_BATHSALT, shades[i]));
  }
  // Then the seven sponges and the seven shampoos, each paired with its own product and show.
  const char* seven[] = {"Blue", "Green", "Orange", "Red", "Rose", "Violet", "Yellow"};
  const Colour sevenShades[] = {Colour::BLUE, Colour::GREEN, Colour::ORANGE, Colour::RED,
                                Colour::ROSE, Colour::VIOLET, Colour::YELLOW};
  // Sponges start at index 11 and shampoos at 18, in the same colour order: i = 2 reads entries 13
  // and 20, both Orange.
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(seven[i]);
    const ItemData& sponge = all[11 + i];
    const ItemData& shampoo = all[18 + i];
    EXPECT_EQ(sponge.Item->gameObject()->name, std::string("Sponge_") + seven[i]);
    EXPECT_EQ(sponge.Name, std::string("Sponge_") + seven[i]);
    auto* s = dynamic_cast<Sponge*>(sponge.Data.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->_bathType, sevenShades[i]);
    ASSERT_TRUE(s->AnimatedObject);
    EXPECT_EQ(s->AnimatedObject->TypeName(), std::string("SpongeAnimation") + seven[i]);
    EXPECT_EQ(shampoo.Item->gameObject()->name, std::string("Shampoo_") + seven[i]);
    auto* b = dynamic_cast<Shampoo*>(shampoo.Data.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_bathType, sevenShades[i]);
    EXPECT_TRUE(b->AnimatedObject);
  }
}

}  // namespace
