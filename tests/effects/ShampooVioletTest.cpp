// The violet show: the bats that fly off after so many rubbed steps.

#include "effects/ShampooShowFixture.h"

namespace {
using namespace ShampooShowTests;

// The flight needs more than 300 counted steps: 300 leave the bats hidden, and the next one
// launches them and sets the count back to 0.
TEST_F(ShampooShowsTest, VioletsBatsFlyOnThe301stCountedStepOverAnyNumberOfContacts) {
  ShampooAnimationViolet data;
  for (float x : {-1.0f, 1.0f}) {
    GameObject* bat = Part("Bat", {x, -1, 0});
    // The skeleton sits on a child of the bat, so the check for "flying" further down has to
    // search the children.
    GameObject::Create("Art", bat->transform())
        ->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("bat", {{"flying", 0.25f}}));
    data._bats.emplace_back(bat);
  }
  data._werewolfhowlSFX = TestClip("howl", 2);
  data._stringsSFX = TestClip("strings", 2);
  data._batsFlySFX = TestClip("wings", 2);
  for (int contacts : {1, 3}) {
    SCOPED_TRACE(contacts);
    // True from the second pass on: the previous show must go, and the bat list be emptied, or
    // data would carry four bats and fail the size check of 2.
    if (show) {
      Destroy(show->gameObject());
      controller->SummonedItemAnimation = nullptr;
      Run(1);
      templ = GameObject::CreateTemplate("Show");
      data._bats.clear();
      for (float x : {-1.0f, 1.0f}) {
        GameObject* bat = Part("Bat", {x, -1, 0});
        GameObject::Create("Art", bat->transform())
            ->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("bat", {{"flying", 0.25f}}));
        data._bats.emplace_back(bat);
      }
    }
    auto* violet = Play(data);
    ASSERT_TRUE(violet);
    ASSERT_EQ(violet->_originalPositions.size(), 2u);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    for (int c = 0; c < contacts; ++c) {
      ContactIn();
      // 300 / 1 and 300 / 3 both divide evenly, so either pass rubs exactly 300 steps; a contact
      // count such as 7 would stop at 294.
      Rub(300 / contacts);
      ContactOut();
      Run(2);
    }
    EXPECT_EQ(violet->_soapAmount, 300);  // a contact's end keeps the count
    EXPECT_FALSE(violet->_animating);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    ContactIn();
    Rub(1);
    EXPECT_TRUE(violet->_animating);
    EXPECT_EQ(violet->_soapAmount, 0);
    EXPECT_TRUE(violet->_bats[0]->activeSelf());
    EXPECT_EQ(Playing(violet->_bats[0]->GetComponentInChildren<SkeletonAnimation>(), 0), "flying");
    EXPECT_EQ(violet->_sounds.size(), 3u);
    EXPECT_NE(Face(), "scare");
    // The character jumps half a second in.
    Rub(24);
    // 25 steps of 0.02 s since the launch, 1 + 24, make 0.5 s; the jump shows one step later.
    EXPECT_NE(Face(), "scare");
    Rub(1);
    EXPECT_EQ(Face(), "scare");
    // The flight's steps are not counted; 7 s after it began the bats are back in place, hidden.
    Rub(300);
    EXPECT_EQ(violet->_soapAmount, 0);
    EXPECT_TRUE(violet->_animating);
    EXPECT_GT(violet->_bats[0]->transform()->localPosition.y, 6.9f);
    Rub(24);
    // 1 + 24 + 1 + 300 + 24 = 350 steps, exactly 7 s; the bats are put away on step 351.
    EXPECT_TRUE(violet->_animating);
    EXPECT_TRUE(violet->_bats[0]->activeSelf());
    Rub(1);
    EXPECT_FALSE(violet->_animating);
    EXPECT_FALSE(violet->_bats[0]->activeSelf());
    EXPECT_EQ(violet->_bats[1]->transform()->localPosition, Vector3(1, -1, 0));
    Rub(1);
    EXPECT_EQ(violet->_soapAmount, 1);  // counting again
  }
}

}  // namespace
