// The balloon reward on its own: distinct items, one unit more each, the flight, demonstration mode,
// and a list that cannot give as many different items as asked.

#include <cmath>
#include <set>
#include <string>

#include "LabPartsFixture.h"
#include "lab/LabReward.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using Laboratory::LabReward;

// Builds a small balloon reward over a made-up inventory, bursts it and checks which items are
// given, how the counts change and how pieces and items move. Each test fills the inventory first,
// then makes the reward, runs one frame so it can settle, and calls ShowRewards. From there time
// is counted in 0.05 s frames, or stepped until AllRewardsGiven rises. The inventory is shared
// with the base fixture's Main, so the counts read afterwards are the ones the reward raised.
class LabRewardTest : public LabPartsTest {
 protected:
  LabReward* MakeReward(int maxRewards, bool demo = false) {
    GameObject* go = GameObject::Create("Reward");
    // Kept inactive until every field is set, so the reward wakes with its lights, pieces, burst
    // and spawn point already known.
    go->SetActive(false);
    // Off the origin, so a mix-up between local and world positions shows up in the checks.
    go->transform()->SetLocalPosition({1, 0.5f, 0});
    LabReward* reward = go->AddComponent<LabReward>();
    reward->_maxRewards = maxRewards;
    reward->_demo = demo;
    auto* light = GameObject::Create("Light", go->transform())->AddComponent<SpriteRenderer>();
    // The light, pieces and burst start transparent, so a later alpha of 1 can only come from the
    // reward's own animation.
    light->color.a = 0;
    reward->_bgs = {light};
    for (Vector3 at : {Vector3{-1, 1, 0}, Vector3{1.5f, -0.5f, 0}}) {
      GameObject* piece = GameObject::Create("Piece", go->transform());
      piece->transform()->SetLocalPosition(at);
      auto* sprite = piece->AddComponent<SpriteRenderer>();
      sprite->color.a = 0;
      reward->_baloonPieces.emplace_back(sprite);
    }
    auto* burst = GameObject::Create("Burst", go->transform())->AddComponent<SpriteRenderer>();
    burst->color.a = 0;
    burst->transform()->SetLocalScale({0, 0, 1});
    reward->_explosion = burst;
    GameObject* spawn = GameObject::Create("Spawn", go->transform());
    spawn->transform()->SetLocalPosition({0, -1, 0});
    reward->_itemSpawn = spawn;
    go->SetActive(true);
    return reward;
  }
  // A set folds repeated IDs into one, so comparing its size with the number of selected items
  // reveals a duplicate. Empty references are skipped.
  std::set<int> GivenIds(const LabReward* reward) const {
    std::set<int> ids;
    for (const Ref<Item>& item : reward->_rewardsSelected)
      if (item) ids.insert(item->ID);
    return ids;
  }
};

TEST_F(LabRewardTest, TheFragmentsGatherAtTheCentreAndFlyOutTwiceAsFarWhenItBursts) {
  FillInventory(3);
  LabReward* reward = MakeReward(3);
  Frames(1);
  ASSERT_EQ(reward->_init.size(), 2u);
  // The laid-out offsets are remembered here because the pieces themselves have already been
  // pulled to the centre, as the loop below checks.
  EXPECT_EQ(reward->_init[0], (Vector2{-1, 1}));
  EXPECT_EQ(reward->_init[1], (Vector2{1.5f, -0.5f}));
  for (const auto& piece : reward->_baloonPieces)
    EXPECT_EQ(piece->transform()->position(), reward->_bgs[0]->transform()->position());
  reward->ShowRewards();
  Frames(4);  // 0.2 s: the burst waits 0.25 s
  EXPECT_EQ(reward->_explosion->color.a, 0);
  // The fifth frame reaches 0.25 s, when the burst starts.
  Frames(1);
  Frames(3);  // the burst's tweens (0.15 s, from the frame after they start) are over
  EXPECT_NEAR(reward->_explosion->color.a, 1, 1e-4f);
  EXPECT_NEAR(reward->_explosion->transform()->localScale.x, 1, 1e-4f);
  // Twice the laid-out offset: x goes from -1 to -2 here, and the second piece's y from -0.5 to
  // -1.
  EXPECT_NEAR(reward->_baloonPieces[0]->transform()->localPosition.x, -2, 1e-4f);
  EXPECT_NEAR(reward->_baloonPieces[1]->transform()->localPosition.y, -1, 1e-4f);
  EXPECT_NEAR(reward->_baloonPieces[1]->color.a, 1, 1e-4f);
}

TEST_F(LabRewardTest, ThreeOfTenGivesThreeDifferentItemsAndRaisesExactlyThoseCounts) {
  FillInventory(10, {1, 0, 2, 0, 0, 5, 0, 0, 1, 0});
  const std::vector<int> before = Counts();
  LabReward* reward = MakeReward(3);
  Frames(1);
  reward->ShowRewards();
  // FramesUntil returns -1 when its limit runs out, so this also fails if the reward never ends.
  ASSERT_GE(FramesUntil([&] { return reward->AllRewardsGiven; }), 0);
  EXPECT_EQ(reward->_maxRewards, 3);
  std::set<int> ids = GivenIds(reward);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(reward->_rewardsSelected.size(), 3u);
  std::vector<int> after = Counts();
  // FillInventory numbers IDs from 1 in list order, so entry i holds ID i + 1: its count must rise
  // by one if that ID was given and stay the same otherwise.
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] - before[i], ids.count(static_cast<int>(i) + 1) ? 1 : 0) << i;
  // Each given item is a clone, thrown as a reward: no count label, no touch.
  for (const Ref<Item>& item : reward->_rewardsSelected) {
    EXPECT_FALSE(item->gameObject()->isTemplate());
    EXPECT_FALSE(item->Quantity->gameObject()->activeSelf());
    EXPECT_FALSE(item->GetComponent<BoxCollider2D>()->enabled());
  }
}

TEST_F(LabRewardTest, AskingForMoreThanTheListHoldsGivesEveryItemOnceAndEnds) {
  struct Row {
    int items, asked, given;
  };
  // More asked than held, exactly as many, and an empty list, which must still end.
  for (Row row : {Row{10, 20, 10}, Row{4, 4, 4}, Row{0, 5, 0}}) {
    SCOPED_TRACE(row.items);
    // Replaces the whole list with zero counts, so every row starts afresh and each count must end
    // at exactly 1.
    FillInventory(row.items);
    LabReward* reward = MakeReward(row.asked);
    Frames(1);
    reward->ShowRewards();
    ASSERT_GE(FramesUntil([&] { return reward->AllRewardsGiven; }, 400), 0);
    // The reward lowers its own target to what the list can give: asked for 20 of 10 items, it
    // ends at 10.
    EXPECT_EQ(reward->_maxRewards, row.given);
    EXPECT_EQ(static_cast<int>(GivenIds(reward).size()), row.given);
    for (int count : Counts()) EXPECT_EQ(count, 1);
    // The old reward is removed and a frame run, so it does not overlap with the next row's.
    Destroy(reward->gameObject());
    Frames(1);
  }
}

TEST_F(LabRewardTest, AListThatRepeatsAnIdGivesOnlyItsDifferentItemsInsteadOfDrawingForEver) {
  std::vector<Item*> items = FillInventory(3);
  // The IDs are now 1, 2, 1.
  items[2]->ID = items[0]->ID;  // three entries, two different items
  LabReward* reward = MakeReward(3);
  Frames(1);
  reward->ShowRewards();
  ASSERT_GE(FramesUntil([&] { return reward->AllRewardsGiven; }, 400), 0);
  // The target drops from 3 to 2, since it is distinct IDs that count and not list entries.
  EXPECT_EQ(reward->_maxRewards, 2);
  EXPECT_EQ(GivenIds(reward), (std::set<int>{1, 2}));
}

TEST_F(LabRewardTest, ThrownItemsRiseTwiceAsBigSpinAndFallOutOfView) {
  FillInventory(1);
  LabReward* reward = MakeReward(1);
  Frames(1);
  reward->ShowRewards();
  Frames(6);  // 0.25 s and a frame: the burst is on, the item is thrown this frame
  ASSERT_EQ(reward->_rewardsSelected.size(), 1u);
  Transform* t = reward->_rewardsSelected[0]->transform();
  const float x0 = t->position().x;
  // The throw starts at a whole-number x from -2 to 1, so exact comparison is sound.
  EXPECT_TRUE(x0 == -2 || x0 == -1 || x0 == 0 || x0 == 1) << x0;
  // The spawn point lies 1 below the reward's 0.5, at a world y of -0.5.
  EXPECT_FLOAT_EQ(t->position().y, reward->_itemSpawn->transform()->position().y);
  Frames(10);  // half the flight: at its top, twice as big
  EXPECT_NEAR(t->localScale.x, 2, 1e-4f);
  // The height of the top varies between 0.9 and 1.2, with a little room for rounding.
  EXPECT_GE(t->position().y, 0.9f - 1e-4f);
  EXPECT_LE(t->position().y, 1.2f + 1e-4f);
  Frames(10);  // the whole flight
  EXPECT_NEAR(t->position().y, LabReward::kFallY, 1e-4f);
  const float x = t->position().x;
  // The landing x is a whole number too, from -6 to 5.
  EXPECT_EQ(x, std::floor(x));
  EXPECT_GE(x, -6);
  EXPECT_LE(x, 5);
  EXPECT_TRUE(reward->AllRewardsGiven);
}

TEST_F(LabRewardTest, DemonstrationGivesTheOwnedItemsAndOneMoreOfEveryItem) {
  FillInventory(4, {0, 2, 0, 1});
  // The limit of 1 does not hold in demonstration mode: two different items are given below.
  LabReward* reward = MakeReward(1, true);
  Frames(1);
  reward->ShowRewards();
  ASSERT_GE(FramesUntil([&] { return reward->AllRewardsGiven; }), 0);
  // Only IDs 2 and 4 had a count above zero beforehand, so only they are thrown.
  EXPECT_EQ(GivenIds(reward), (std::set<int>{2, 4}));
  // Every count rises by one, including those of items that were not thrown: 0, 2, 0, 1 becomes 1,
  // 3, 1, 2.
  EXPECT_EQ(Counts(), (std::vector<int>{1, 3, 1, 2}));
}

TEST_F(LabRewardTest, DemonstrationWithNothingOwnedThrowsNothingAndEndsHalfASecondLater) {
  FillInventory(3);
  LabReward* reward = MakeReward(1, true);
  Frames(1);
  reward->ShowRewards();
  // 0.25 s, one frame, then 0.5 s: the flag rises 16 frames after the start.
  Frames(15);
  // The wait is 5 + 1 + 10 frames, so after 15 the flag must still be down.
  EXPECT_FALSE(reward->AllRewardsGiven);
  Frames(1);
  EXPECT_TRUE(reward->AllRewardsGiven);
  EXPECT_TRUE(reward->_rewardsSelected.empty());
  EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
  // Instantiated copies carry "(Clone)" in their names, so searching all objects also catches an
  // item that was created but never listed as selected.
  for (GameObject* go : engine.AllObjects()) EXPECT_EQ(go->name.find("(Clone)"), std::string::npos) << go->name;
}
}  // namespace
