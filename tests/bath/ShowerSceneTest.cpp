// The showers and a shampoo over the character on the real "Washing" scene, and a product let go
// gliding back to its place.

#include "bath/SpongeSceneFixture.h"

namespace {
using namespace SpongeSceneTests;

TEST_F(SpongeSceneTest, EachShowerOverTheCharacterGivesItsReactionAndShowerTwoAddsTheGlassesAfterHalfASecond) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  SkeletonAnimation* skin = character()->_skeleton.get();
  const char* reactions[] = {"face_water", "cute_idle", "surprise_idle"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject* head = Named(("Shower" + std::to_string(i)).c_str());
    ASSERT_NE(head, nullptr);
    Shower* shower = head->GetComponent<Shower>();
    const Vector2 hanging = At(head);
    Down(hanging);
    EXPECT_TRUE(shower->_particle->isPlaying());
    EXPECT_TRUE(c->_characterCollider->enabled());
    // Over the character: the spray area under the head meets it.
    const Vector2 over = SpongeArea() - At(shower->_colDucha->gameObject()) + At(head);
    Glide(over, 8);
    int steps = 0;
    while (shower->_timer <= 0 && steps < 10) {
      Scrub(1);
      ++steps;
    }
    EXPECT_EQ(Playing(skin, 0), reactions[i]);
    if (i == 2) {
      // The glasses come at half a second of spraying, not a step before.
      const int before = static_cast<int>((Shower::kGlassesAfter - shower->_timer) / kStep + 0.5f) - 1;
      Scrub(before);
      EXPECT_LT(shower->_timer, Shower::kGlassesAfter);
      EXPECT_NE(Playing(skin, 2), "scubaglasses");
      Scrub(1);
      EXPECT_GE(shower->_timer, Shower::kGlassesAfter - 1e-4f);
      EXPECT_EQ(Playing(skin, 2), "scubaglasses");
    }
    Scrub(20);
    EXPECT_TRUE(shower->_playSound);
    Up();
    Steps(1);
    EXPECT_FALSE(shower->_particle->isPlaying());
    EXPECT_FALSE(c->_characterCollider->enabled());
    Seconds(3.2f);  // back to its hook; the glasses are off again
    EXPECT_EQ(Playing(skin, 0), "idle");
    EXPECT_NE(Playing(skin, 2), "scubaglasses");
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SpongeSceneTest, AShampooOnTheCharacterPoursOnlyAfterItsTilt) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  auto* shampoo = dynamic_cast<Shampoo*>(Pick("Shampoos", "Shampoo_Rose"));
  ASSERT_NE(shampoo, nullptr);
  Seconds(0.2f);
  DragOnto(shampoo, ShampooArea() + Vector2{0, 0.5f});
  ASSERT_TRUE(shampoo->_inside);
  // Let go during the tilt: it tilts back and pours nothing.
  Steps(5);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  Up();
  Steps(20);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  EXPECT_NEAR(shampoo->transform()->localRotation.eulerAngles().z, 0, 0.5f);
  // Taken again from its resting place straight onto the character and held on: the tilt takes
  // 0.25 s and then it pours.
  Seconds(HandProduct::kReturnTime);
  Down(At(shampoo->gameObject()));
  Glide(ShampooArea() + Vector2{0, 0.5f}, 1);
  const int tilt = static_cast<int>(shampoo->_velocityRot / kStep + 0.5f);
  Steps(tilt - 2);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  Steps(3);
  EXPECT_TRUE(shampoo->_particle->isPlaying());
  Up();
  Steps(tilt + 2);
  EXPECT_FALSE(shampoo->_particle->isPlaying());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Let go on the character, a sponge or a shampoo glides back to its resting place beside the tub in
// 0.3 s (still on its way at 0.28 s, there at 0.32 s) and can be taken again from there; taken during
// the glide, it stops gliding and follows the finger.
TEST_F(SpongeSceneTest, ALetGoProductGlidesBackToItsRestingPlaceInAThirdOfASecond) {
  ASSERT_NE(LoadBath(), nullptr);
  struct Case {
    const char* category;
    const char* name;
  };
  for (const Case& k : {Case{"Sponges", "Sponge_Rose"}, Case{"Shampoos", "Shampoo_Green"}}) {
    SCOPED_TRACE(k.name);
    auto* product = dynamic_cast<HandProduct*>(Pick(k.category, k.name));
    ASSERT_NE(product, nullptr);
    const Vector2 area = k.category == std::string("Sponges") ? SpongeArea() : ShampooArea() + Vector2{0, 0.5f};
    const Vector3 rest = product->RestingPlace();
    EXPECT_NEAR(At(product->gameObject()).x, rest.x, 1e-3f);  // it came to rest there after its entry
    EXPECT_NEAR(At(product->gameObject()).y, rest.y, 1e-3f);
    auto away = [&] { return (At(product->gameObject()) - Vector2{rest.x, rest.y}).magnitude(); };
    for (int round = 0; round < 2; ++round) {
      DragOnto(product, area);
      ASSERT_TRUE(product->_inside);
      Scrub(10);
      ASSERT_GT(away(), 1.0f);  // on the character's face
      Up();                     // the release's frame
      Steps(13);                // 0.28 s after the release
      EXPECT_GT(away(), 0.005f);
      EXPECT_FALSE(product->_clicked);
      Steps(2);  // 0.32 s
      EXPECT_LT(away(), 1e-3f);
      EXPECT_NEAR(product->transform()->position().z, rest.z, 1e-4f);
      Steps(10);
      EXPECT_LT(away(), 1e-3f);  // and it stays
    }
    // Taken in the middle of its glide, it follows the finger and the glide stops.
    DragOnto(product, area);
    Up();
    Steps(5);
    const Vector2 grabbed = At(product->gameObject());
    Down(grabbed);
    Glide(grabbed + Vector2{0.5f, 0.3f}, 5);
    Steps(20);
    EXPECT_NEAR(At(product->gameObject()).x, grabbed.x + 0.5f, 0.05f);
    EXPECT_NEAR(At(product->gameObject()).y, grabbed.y + 0.3f, 0.05f);
    Up();
    Steps(20);
    EXPECT_LT(away(), 1e-3f);
  }
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
