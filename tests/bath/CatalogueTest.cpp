/*
 * Checks how bath items are paired with products and found again, and how a product's show and a
 * washing sequence run against the clock. The catalogue tests put templates into Resources under
 * two folders and let LoadResources pair them up. The timed tests start a routine or step a first
 * frame, then use Before and At to look on either side of the moment when something should happen.
 * They share the fixture's controller, which holds the catalogue, the summoned product and its
 * show, so MakeBath has to run before any of these is touched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bath/BathAnimation.h"
#include "bath/BathFixture.h"
#include "bath/BathItem.h"
#include "bath/BathItemsDataSO.h"
#include "effects/BathSaltAnimation.h"
#include "inventory/Item.h"
#include "platform/core/Resources.h"

namespace {

struct SubstringCase {
  const char* a;
  const char* b;
  const char* longest;
};

// The shared stretch has to be unbroken. BathSalt_Blue and BathSaltBall_Blue have both "BathSalt"
// (8 letters) and "_Blue" (5) in common, and the 8 win; the two pieces are not joined. Names with
// nothing in common, or an empty name, give an empty string.
TEST(ItemDataName, IsTheLongestStretchBothNamesShare) {
  const SubstringCase cases[] = {
      {"BathSalt_Blue", "BathSaltBall_Blue", "BathSalt"},
      {"Sponge_Rose", "Product_Sponge_Rose", "Sponge_Rose"},
      {"abcXYZ", "XYZabc", "abc"},  // equally long: the first found in the item's name
      {"Lemon", "Duck", ""},
      {"", "Duck", ""},
      {"aaa", "a", "a"},
  };
  for (const SubstringCase& c : cases) {
    // Every case fails on the same line below, so the trace puts the two names into the message.
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(BathItemsDataSO::LongestCommonSubstring(c.a, c.b), c.longest);
  }
}

class CatalogueTest : public BathTest {
 protected:
  // Returns the very component that Resources will hand out, so a test can compare pointers. The
  // ID is what the catalogue matches on later.
  Item* MakeItem(const std::string& name, int id) {
    GameObject* go = GameObject::CreateTemplate(name);
    Item item;
    item.ID = id;
    item.Type = Item::ItemType::WASHING_BATHSALT;
    Item* made = go->AddComponent<Item>(item);
    // The deleter does nothing because the component was made by its GameObject; a default deleter
    // would delete it from here as well.
    Resources::Add<Item>("Bathing_Items/" + name, std::shared_ptr<Item>(made, [](Item*) {}));
    return made;
  }
  BathItem* MakeProduct(const std::string& name) {
    GameObject* go = GameObject::CreateTemplate(name);
    BathItem* made = go->AddComponent<Bathsalt>();
    // Registered as the base type BathItem although the component is a Bathsalt, and in a folder
    // of its own, apart from the items.
    Resources::Add<BathItem>("Bathing_Items_Data/" + name, std::shared_ptr<BathItem>(made, [](BathItem*) {}));
    return made;
  }
};

// The order of the Make calls matters: the first item meets the first product and the second meets
// the second. The entry's Name is then the stretch the two names share, here "BathSalt".
TEST_F(CatalogueTest, PairsItemsAndProductsByPositionAndFindsThemById) {
  Item* blue = MakeItem("BathSalt_Blue", 1);
  Item* red = MakeItem("BathSalt_Red", 2);
  BathItem* blueBall = MakeProduct("BathSaltBall_Blue");
  BathItem* redBall = MakeProduct("BathSaltBall_Red");
  BathItemsDataSO catalogue;
  // A catalogue that has loaded nothing fails its own check.
  EXPECT_FALSE(catalogue.CheckData());
  catalogue.LoadResources();
  ASSERT_EQ(catalogue.BathItemsData.size(), 2u);
  EXPECT_TRUE(catalogue.CheckData());
  EXPECT_EQ(catalogue.BathItemsData[0].Item.get(), blue);
  EXPECT_EQ(catalogue.BathItemsData[0].Data.get(), blueBall);
  EXPECT_EQ(catalogue.BathItemsData[0].Name, "BathSalt");
  EXPECT_EQ(catalogue.BathItemsData[1].Data.get(), redBall);
  EXPECT_FALSE(log.Contains("Different items and data!"));

  // Any item of the same ID finds the product: a clone in the bath's list, for one.
  Item* clone = Instantiate(red);
  // The clone is another object than the one in the catalogue, so comparing pointers would miss
  // it; its ID, 2, still leads to the red ball.
  EXPECT_EQ(catalogue.LoadItemData(clone), redBall);
  EXPECT_FALSE(log.Contains("Item data not found"));
  // Stranger is in the items folder from here on, but the catalogue was filled earlier and does
  // not know ID 99 yet.
  Item* stranger = MakeItem("Stranger", 99);
  EXPECT_EQ(catalogue.LoadItemData(stranger), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item data not found"));
  EXPECT_EQ(catalogue.LoadItemData(nullptr), nullptr);

  // Loading again rebuilds from the folders: now three items, two products.
  catalogue.LoadResources();
  // Stranger has no product to stand beside it, so it gets no entry. The first load, with two of
  // each, left this warning out of the log.
  EXPECT_EQ(catalogue.BathItemsData.size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Different items and data!"));
}

// ItemToSummon is called without an instance and answers from the controller's catalogue, so it
// gives null until one is set and loaded.
TEST_F(CatalogueTest, TheControllersCatalogueAnswersItemToSummon) {
  MakeBath();
  Item* blue = MakeItem("BathSalt_Blue", 1);
  BathItem* ball = MakeProduct("BathSaltBall_Blue");
  EXPECT_EQ(BathItem::ItemToSummon(blue), nullptr);  // no catalogue yet
  controller->BathItemsData = std::make_shared<BathItemsDataSO>();
  controller->BathItemsData->LoadResources();
  EXPECT_EQ(BathItem::ItemToSummon(blue), ball);
}

TEST_F(CatalogueTest, TheBallArrivesUnseenAndStartsItsShowFourTenthsOfASecondLater) {
  MakeBath();
  GameObject* showTemplate = GameObject::CreateTemplate("Show");
  showTemplate->AddComponent<BathSaltAnimation>();
  GameObject* ballObject = GameObject::Create("Ball");
  // A place away from the arrival point, so the position checked below can only come from the ball
  // itself.
  ballObject->transform()->SetLocalPosition({3, 3, 0});
  auto* ball = ballObject->AddComponent<Bathsalt>();
  ball->AnimatedObject = showTemplate->GetComponent<BathSaltAnimation>();
  // No frame has passed yet: adding the component is enough to move the ball and shrink it to
  // nothing.
  EXPECT_EQ(ballObject->transform()->position(), (Vector3{0.61f, 0, 0}));
  EXPECT_EQ(ballObject->transform()->localScale, (Vector3{0, 0, 0}));
  Step();  // the ball's first frame
  // Taken after the first frame, since the 0.4 s count from there and not from the ball's
  // creation.
  const double t = Now();
  Before(t + 0.4);
  EXPECT_FALSE(controller->SummonedItemAnimation);
  At(t + 0.4);
  ASSERT_TRUE(controller->SummonedItemAnimation);
  EXPECT_EQ(controller->SummonedItemAnimation->transform()->position(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "show started: BathSaltAnimation"));
  // The show's routine belongs to the ball: destroying the ball ends it, the show stays.
  Ref<BathSaltAnimation> show = controller->SummonedItemAnimation;
  Destroy(ballObject);
  Step(3);
  EXPECT_TRUE(show);
}

class WashingSequenceTest : public BathTest {
 protected:
  void SetUp() override {
    BathTest::SetUp();
    MakeBath();
  }
};

// The group's pause comes before each part, not once for the group. Scrub starts at 0.5 s, rinse
// one frame and another 0.5 s later, and the removal follows 2 s after the last part's frame.
TEST_F(WashingSequenceTest, PartsPlayInOrderWithTheirPausesThenTheProductAndShowGo) {
  GameObject* rig = GameObject::Create("Rig");
  auto* rigSkeleton = rig->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("rig", {{"scrub", 1}, {"rinse", 1}}));
  GameObject* emitterObject = GameObject::Create("Bubbles");
  auto* emitter = emitterObject->AddComponent<ParticleSystem>();
  // Kept silent here, so that a playing emitter later on is the sequence's doing.
  emitter->main.playOnAwake = false;
  emitter->Stop();
  GameObject* backObject = GameObject::Create("Back");
  auto* back = backObject->AddComponent<SpriteRenderer>();
  // Opaque at first: the fade has to set alpha to 0 itself before raising it, and must leave the
  // other channels alone.
  back->color = {0.2f, 0.4f, 0.6f, 1};

  WashingAnimationParts scrub;
  scrub._skeleton = rigSkeleton;
  scrub._skeletonAnimationName = "scrub";
  scrub._bathParticles = emitter;
  WashingAnimationParts rinse;
  rinse._skeleton = rigSkeleton;
  rinse._skeletonAnimationName = "rinse";
  rinse._backgroundRenderer = back;
  rinse._backgroundFadeTime = 1;
  AnimationStructure group;
  group._delay = 0.5f;
  group._animationParts = {scrub, rinse};
  BathAnimation sequence;
  sequence._waitToDestroy = 2;
  sequence._structure = {group};
  auto* player = GameObject::Create("Sequence")->AddComponent<BathAnimation>(sequence);

  GameObject* product = GameObject::Create("Product");
  // The sequence removes whatever the controller holds, so both objects are handed to it by hand.
  controller->SummonedItem = product->AddComponent<Bathsalt>();
  GameObject* showObject = GameObject::Create("Show");
  controller->SummonedItemAnimation = showObject->AddComponent<BathSaltAnimation>();

  RoutineHandle run = player->StartRoutine(player->PlayAnimation());
  Before(0.5);
  EXPECT_EQ(Playing(rigSkeleton, 0), "");
  EXPECT_FALSE(emitter->isPlaying());
  At(0.5);
  EXPECT_EQ(Playing(rigSkeleton, 0), "scrub");
  EXPECT_FALSE(rigSkeleton->AnimationState().GetCurrent(0)->Loop);
  EXPECT_TRUE(emitter->isPlaying());
  // The second part waits its pause after the first part's frame.
  const double second = Now() + kDt + 0.5;
  Before(second);
  EXPECT_EQ(Playing(rigSkeleton, 0), "scrub");
  At(second);
  EXPECT_EQ(Playing(rigSkeleton, 0), "rinse");
  EXPECT_FLOAT_EQ(back->color.a, 0);
  EXPECT_FLOAT_EQ(back->color.r, 0.2f);
  // The fade takes 1 s; the extra tenth puts the check past its end.
  At(second + 1.1);
  EXPECT_FLOAT_EQ(back->color.a, 1);
  // 2 s after the sequence the product and the show are removed.
  At(second + kDt + 2 + kDt);
  Step();
  EXPECT_TRUE(run.done());
  EXPECT_FALSE(controller->SummonedItem);
  EXPECT_FALSE(controller->SummonedItemAnimation);
}

// Each part still takes one frame, so a, b and c start at 0, kDt and 2 * kDt.
TEST_F(WashingSequenceTest, AGroupWithNoPauseStartsItsPartsOnConsecutiveFrames) {
  GameObject* rig = GameObject::Create("Rig");
  auto* rigSkeleton = rig->AddComponent<SkeletonAnimation>(MakeSkeletonAsset("rig", {{"a", 1}, {"b", 1}, {"c", 1}}));
  SkeletonWatch* watch = SkeletonWatch::Create(rigSkeleton);
  AnimationStructure group;
  for (const char* name : {"a", "b", "c"}) {
    WashingAnimationParts part;
    part._skeleton = rigSkeleton;
    part._skeletonAnimationName = name;
    group._animationParts.push_back(part);
  }
  group._animationParts.push_back(WashingAnimationParts{});  // nothing to play: a frame
  BathAnimation sequence;
  sequence._waitToDestroy = 0;
  sequence._structure = {group};
  auto* player = GameObject::Create("Sequence")->AddComponent<BathAnimation>(sequence);
  RoutineHandle run = player->StartRoutine(player->PlayAnimation());
  // The first part starts inside StartRoutine, before any frame. Sampling by hand records it
  // before the next part replaces it.
  watch->Sample();
  Step(3);
  ASSERT_EQ(watch->animations(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_DOUBLE_EQ(watch->started[1].time - watch->started[0].time, kDt);
  EXPECT_DOUBLE_EQ(watch->started[2].time - watch->started[1].time, kDt);
  Step(3);
  EXPECT_TRUE(run.done());
}

TEST_F(WashingSequenceTest, TheFoamCameraTakesTheMainCamerasViewSize) {
  GameObject* mainObject = GameObject::Create("Main Camera");
  mainObject->tag = "MainCamera";
  auto* mainCamera = mainObject->AddComponent<Camera>();
  mainCamera->orthographicSize = 4.8f;
  GameObject* foamObject = GameObject::Create("FoamCamera");
  auto* foamCamera = foamObject->AddComponent<Camera>();
  foamCamera->depth = -1;
  // Differs from the main camera's 4.8, so the copy made within one frame shows.
  foamCamera->orthographicSize = 2;
  foamObject->AddComponent<FoamCameraScript>();
  Step();
  EXPECT_FLOAT_EQ(foamCamera->orthographicSize, 4.8f);
}

}  // namespace
