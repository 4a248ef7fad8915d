#include <gtest/gtest.h>

#include <algorithm>

#include "bath/BathItemsDataSO.h"
#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "bath/WashingSceneFixture.h"
#include "content/bath/BathArt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/drag/DragObject.h"
#include "shell/AppDefaultButton.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
using Colour = BathManager::BathItemColor;
using Type = Item::ItemType;

TEST_F(WashingSceneTest, ASecondRunArrivesInTheBathWhereTheHandShowsACategoryThenTheFirstItem) {
  // An earlier run left its profile: this run, from the splash through the lobby, is not the first.
  ManagerUser::DataLoad();
  ManagerUser::UserInfo.reset();
  SceneManager::LoadSceneAsync("Splash");
  ASSERT_GT(FramesUntil([this] { return bath() && bath()->HandEnabled; }, 90 * 32), 0);
  EXPECT_EQ(ManagerScenes::activeScene.value_or(""), "Washing");
  Washing::Controller* c = bath();
  ASSERT_TRUE(c->_handObject);
  ASSERT_EQ(c->_BtButtons.size(), 3u);
  Frames(2);
  Transform* pointed = c->_BtButtons[static_cast<size_t>(c->_indexButton)].get();
  EXPECT_NEAR(c->_handObject->transform()->position().x, pointed->position().x, 1e-3f);
  EXPECT_NEAR(c->_handObject->transform()->position().y, pointed->position().y, 1e-3f);

  // The child follows the hand once the transition's cover has gone: the panel slides in and the
  // hand moves to the first item.
  auto transitionOpen = [] {
    for (const Scene& s : SceneManager::loadedScenes())
      if (s.name == "Transition") return true;
    return false;
  };
  ASSERT_GT(FramesUntil([&] { return !transitionOpen(); }, 200), 0);
  Seconds(0.5f);
  Tap(pointed->gameObject());
  ASSERT_GT(FramesUntil([c] { return c->SubMenuShown(); }, 100), 0);
  Frames(6);
  std::vector<Item*> listed = Listed();
  ASSERT_FALSE(listed.empty());
  EXPECT_NEAR(c->_handObject->transform()->position().x, listed[0]->transform()->position().x, 1e-3f);
  EXPECT_NEAR(c->_handObject->transform()->position().y, listed[0]->transform()->position().y, 1e-3f);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(WashingSceneTest, PickingABathSaltGrowsTheBallTakesAUnitAndStartsItsShow) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  SkeletonAnimation* skin = character()->_skeleton.get();
  EXPECT_EQ(Playing(skin, 1), "mud");
  EXPECT_FALSE(c->SubMenuShown());
  EXPECT_NEAR(c->SubMenu->transform()->localPosition.x, -5, 1e-4f);

  OpenCategory("BathSalts");
  EXPECT_NEAR(c->SubMenu->transform()->localPosition.x, 0, 1e-4f);
  EXPECT_EQ(c->ScrollItemType, Type::WASHING_BATHSALT);
  EXPECT_TRUE(c->_bathsaltConnector->activeSelf());
  EXPECT_FALSE(c->_spongeConnector->activeSelf());
  std::vector<Item*> listed = Listed();
  ASSERT_EQ(listed.size(), 11u);
  Item* blue = listed[0];
  EXPECT_EQ(blue->gameObject()->name, "BathSalt_Blue(Clone)");
  // The clones carry the list's look; the inventory's templates keep theirs.
  EXPECT_EQ(blue->Quantity->text, "");
  EXPECT_EQ(blue->gameObject()->layer, Washing::Controller::kListLayer);
  Item* blueTemplate = inventory()->GetItemsList(Type::WASHING_BATHSALT)[0];
  EXPECT_TRUE(blueTemplate->gameObject()->isTemplate());
  EXPECT_NE(blueTemplate->Quantity->text, "");
  EXPECT_EQ(blueTemplate->gameObject()->layer, 0);
  ASSERT_EQ(inventory()->GetItemQuantity(blue), 1);

  Tap(blue->gameObject());
  ASSERT_TRUE(c->SummonedItem);
  {
    // The ball, in the frame after the pick: tiny, fully seen, growing linearly to 20 over 0.5 s.
    Transform* t = c->SummonedItem->transform();
    SpriteRenderer* sprite = c->SummonedItem->GetComponentInChildren<SpriteRenderer>();
    EXPECT_LT(t->localScale.x, 2);
    Frames(8);  // 0.25 s
    EXPECT_NEAR(t->localScale.x, 10 + 20 * kDt / 0.5f, 20 * kDt / 0.5f + 1e-3f);
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    Frames(4);  // 0.375 s: fading
    EXPECT_LT(sprite->color.a, 1);
    EXPECT_GT(sprite->color.a, 0);
  }
  EXPECT_TRUE(c->IsChanging);
  EXPECT_FALSE(c->HandEnabled);
  // The picked clone goes with the list's refresh: ask about the item by its template.
  EXPECT_EQ(inventory()->GetItemQuantity(blueTemplate), 0);
  ASSERT_TRUE(c->SummonedItem);
  auto* ball = dynamic_cast<Bathsalt*>(c->SummonedItem.get());
  ASSERT_NE(ball, nullptr);
  EXPECT_NEAR(ball->transform()->position().x, 0.61f, 1e-4f);
  // The salt takes the mud away (once the mud's own animation has played).
  EXPECT_GT(FramesUntil([skin] { return Playing(skin, 1).empty(); }, 200), 0);
  // The ball grows for half a second and fades in its last 0.15 s.
  SpriteRenderer* ballSprite = ball->GetComponentInChildren<SpriteRenderer>();
  EXPECT_NEAR(ball->transform()->localScale.x, 20, 1e-3f);
  EXPECT_NEAR(ballSprite->color.a, 0, 1e-3f);
  // The used-up item leaves the list.
  std::vector<Item*> after = Listed();
  EXPECT_EQ(after.size(), 10u);
  EXPECT_TRUE(std::none_of(after.begin(), after.end(), [blueTemplate](Item* i) { return i->Equals(blueTemplate); }));
  // The panel has slid out.
  EXPECT_FALSE(c->SubMenuShown());

  ASSERT_GT(FramesUntil([c] { return static_cast<bool>(c->SummonedItemAnimation); }, 60), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "show started: BathSaltAnimationBlue"));
  // The blue salt's plane hides the showers, leaves the water alone and takes picks again once its
  // first second is over.
  Frames(2);
  ASSERT_TRUE(ShowerManager::instance);
  EXPECT_EQ(ShowerManager::instance->_current, Colour::BLUE);
  EXPECT_TRUE(c->IsChanging);
  ASSERT_GT(FramesUntil([c] { return !c->IsChanging; }, 40), 0);
  EXPECT_EQ(colours()->_current, Colour::DEFAULT);
}

TEST_F(WashingSceneTest, TheNextPickWaitsForTheOldShowsExitAndTheBathGoesBackToTheDefault) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  OpenCategory("BathSalts");
  Tap(Listed()[0]->gameObject());  // blue
  ASSERT_GT(FramesUntil([c] { return c->SummonedItemAnimation && !c->IsChanging; }, 100), 0);
  Ref<BathSaltAnimation> oldShow = c->SummonedItemAnimation;
  Ref<BathItem> oldBall = c->SummonedItem;
  ASSERT_EQ(colours()->_current, Colour::DEFAULT);  // the plane leaves the water alone

  OpenCategory("BathSalts");
  std::vector<Item*> listed = Listed();
  ASSERT_EQ(listed[0]->gameObject()->name, "BathSalt_Red(Clone)");
  Item* redTemplate = inventory()->GetItemsList(Type::WASHING_BATHSALT)[0];
  Tap(listed[0]->gameObject());
  // The old ball goes at once and the old show plays its exit: the plane lands (0.31 s), then the
  // base exit's 0.3 s.
  EXPECT_FALSE(oldBall);
  EXPECT_EQ(colours()->_current, Colour::DEFAULT);
  EXPECT_TRUE(oldShow);
  // Only after the exit does the red ball come in.
  Frames(18);  // 0.56 s since the pick
  EXPECT_FALSE(c->SummonedItem);
  ASSERT_GT(FramesUntil([c] { return static_cast<bool>(c->SummonedItem); }, 10), 0);
  EXPECT_EQ(c->SummonedItem->gameObject()->name, "BathSalt_Red_Ball(Clone)");
  Frames(5);
  EXPECT_FALSE(oldShow);  // gone 0.1 s after its exit
  // The rocket colours the bath and takes picks again at once.
  ASSERT_GT(FramesUntil([this] { return colours()->_current == Colour::RED; }, 40), 0);
  EXPECT_EQ(colours()->_waterFront->sprite, BathArt::WaterFront(Colour::RED));
  EXPECT_TRUE(colours()->_bathEffect[static_cast<int>(Colour::RED)]._particles[0]->isPlaying());
  Frames(2);
  EXPECT_FALSE(c->IsChanging);
  EXPECT_EQ(inventory()->GetItemQuantity(redTemplate), 0);
}

TEST_F(WashingSceneTest, TheOpenCategoryHidesThePanelAndBringsItBackUnchanged) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  OpenCategory("BathSalts");
  std::vector<Item*> first = Listed();
  Tap(Named("BathSalts"));
  ASSERT_GT(FramesUntil([c] { return !c->SubMenuShown(); }, 40), 0);
  Seconds(0.4f);
  EXPECT_NEAR(c->SubMenu->transform()->localPosition.x, -5, 1e-4f);
  EXPECT_FALSE(c->_bathsaltConnector->activeSelf());
  EXPECT_FALSE(c->_colliderViewport->enabled());
  OpenCategory("BathSalts");
  EXPECT_EQ(Listed(), first);  // the same list, not rebuilt

  // Another category rebuilds the list and moves the connector.
  Tap(Named("Shampoos"));
  Frames(3);
  EXPECT_EQ(c->ScrollItemType, Type::WASHING_SHAMPOO);
  EXPECT_TRUE(c->_shampooConnector->activeSelf());
  EXPECT_FALSE(c->_bathsaltConnector->activeSelf());
  EXPECT_EQ(Listed().size(), 7u);
  EXPECT_FLOAT_EQ(c->ScrollController->_verticalLayoutGroup->spacing, Washing::Controller::kShampooSpacing);
  Tap(Named("Sponges"));
  Frames(3);
  EXPECT_TRUE(c->_spongeConnector->activeSelf());
  EXPECT_FLOAT_EQ(c->ScrollController->_verticalLayoutGroup->spacing, Washing::Controller::kItemSpacing);
}

TEST_F(WashingSceneTest, BackToLabGoesToTheLaboratory) {
  ASSERT_NE(LoadBath(), nullptr);
  Tap(Named("BackToLab"));
  ASSERT_GT(FramesUntil([] { return ManagerScenes::activeScene.value_or("") == "Lab"; }, 300), 0);
  EXPECT_FALSE(bath());
  // The bath no longer carries out picks.
  EXPECT_FALSE(Item::Summoning.SummonItem);
}

TEST_F(WashingSceneTest, APickWithoutAProductTakesNoUnitAndLeavesThePicksOpen) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  // A product missing from the catalogue: the first sponge's.
  Item* spongeTemplate = inventory()->GetItemsList(Type::WASHING_SPONGE)[0];
  auto& catalogue = c->BathItemsData->BathItemsData;
  std::erase_if(catalogue, [&](const ItemData& d) { return d.Item && d.Item->ID == spongeTemplate->ID; });
  OpenCategory("Sponges");
  std::vector<Item*> sponges = Listed();
  ASSERT_EQ(sponges.size(), 7u);
  Tap(sponges[0]->gameObject());
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item data not found"));
  EXPECT_FALSE(c->IsChanging);
  EXPECT_FALSE(c->SummonedItem);
  EXPECT_EQ(inventory()->GetItemQuantity(spongeTemplate), 1);
  // The next pick goes through, once the panel has gone and come back.
  Seconds(0.6f);
  EXPECT_FALSE(c->SubMenuShown());
  OpenCategory("BathSalts");
  Tap(Listed()[0]->gameObject());
  EXPECT_TRUE(c->SummonedItem);
}

TEST_F(WashingSceneTest, APickWhileAChangeIsUnderWayIsIgnored) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  OpenCategory("BathSalts");
  std::vector<Item*> listed = Listed();
  c->IsChanging = true;
  Tap(listed[0]->gameObject());
  EXPECT_FALSE(c->SummonedItem);
  EXPECT_EQ(inventory()->GetItemQuantity(listed[0]), 1);
  // Category presses too.
  Tap(Named("Shampoos"));
  Frames(3);
  EXPECT_EQ(c->ScrollItemType, Type::WASHING_BATHSALT);
}

TEST_F(WashingSceneTest, TheHandWaitsForAListWithItemsBeforeItShowsOne) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  for (auto& entry : *inventory()->CurrentList())
    if (entry.Item && entry.Item->Type == Type::WASHING_SHAMPOO) entry.Quantity = 0;
  Transform* shampoos = Named("Shampoos")->transform();
  OpenCategory("Shampoos");
  EXPECT_TRUE(Listed().empty());
  Frames(10);
  // No item to point at: the hand stays at its category button.
  Transform* pointed = c->_BtButtons[static_cast<size_t>(c->_indexButton)].get();
  EXPECT_NEAR(c->_handObject->transform()->position().x, pointed->position().x, 1e-3f);
  EXPECT_NEAR(c->_handObject->transform()->position().y, pointed->position().y, 1e-3f);
  (void)shampoos;
  // Another category fills the list while the panel stays in: the hand goes to its first item.
  Tap(Named("BathSalts"));
  Frames(4);
  std::vector<Item*> listed = Listed();
  ASSERT_FALSE(listed.empty());
  EXPECT_NEAR(c->_handObject->transform()->position().y, listed[0]->transform()->position().y, 1e-3f);
  // Picking an item ends the tutorial: the hand goes.
  Ref<GameObject> hand = c->_handObject;
  Tap(listed[0]->gameObject());
  Frames(40);
  EXPECT_FALSE(hand);
}

}  // namespace

namespace {
using Type = Item::ItemType;

TEST_F(WashingSceneTest, TouchAreasButtonsAndSpawnedObjectsFollowTheControllersOperations) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  struct Row {
    Type type;
    bool sponge, shampoo;
  };
  for (Row row : {Row{Type::WASHING_SPONGE, true, false}, Row{Type::WASHING_SHAMPOO, false, true},
                  Row{Type::WASHING_BATHSALT, false, false}, Row{Type::NONE, false, false}}) {
    c->ScrollItemType = row.type;
    c->UpdateCollider();
    EXPECT_EQ(c->_characterCollider->enabled(), row.sponge);
    EXPECT_EQ(c->_shampooCollider->enabled(), row.shampoo);
  }
  c->ForceUpdateCollider(true);
  EXPECT_TRUE(c->_characterCollider->enabled());
  c->ForceUpdateCollider(false);
  EXPECT_FALSE(c->_characterCollider->enabled());

  // The buttons of the listed items switch off and on together.
  c->ScrollItemType = Type::NONE;
  OpenCategory("Sponges");
  c->ToogleButtons(false);
  for (Item* item : Listed()) EXPECT_FALSE(item->GetComponent<AppDefaultButton>()->isEnabled());
  c->ToogleButtons(true);
  for (Item* item : Listed()) EXPECT_TRUE(item->GetComponent<AppDefaultButton>()->isEnabled());

  // A product grabbed anywhere has a 20 x 20 area while the panel is out and 1 x 1 while it is in.
  GameObject* product = GameObject::Create("DragProduct");
  auto* box = product->AddComponent<BoxCollider2D>();
  product->AddComponent<DragObject>()->AllowClickAnywhere = true;
  c->SummonedItem = product->AddComponent<Bathsalt>();
  Tap(Named("Sponges"));  // the open category: the panel slides out
  ASSERT_GT(FramesUntil([c] { return !c->SubMenuShown(); }, 40), 0);
  EXPECT_EQ(box->size(), (Vector2{20, 20}));
  Seconds(0.4f);
  Tap(Named("Sponges"));
  ASSERT_GT(FramesUntil([c] { return c->SubMenuShown(); }, 40), 0);
  EXPECT_EQ(box->size(), (Vector2{1, 1}));

  // An object handed to DestroyAnyObject leaves its parent at once and goes after its time.
  GameObject* parent = GameObject::Create("Spawner");
  GameObject* spawned = GameObject::Create("Spawned", parent->transform());
  Ref<GameObject> ref(spawned);
  c->DestroyAnyObject(spawned, 0.5f, true);
  EXPECT_EQ(spawned->transform()->parent(), nullptr);
  Destroy(parent);
  Seconds(0.25f);
  EXPECT_TRUE(ref);
  Seconds(0.4f);
  EXPECT_FALSE(ref);
}

}  // namespace

namespace {

TEST_F(WashingSceneTest, TheBallGrowsUnlessTheProductBeforeItHadNoIntro) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  auto makeBall = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<SpriteRenderer>();
    return go->transform();
  };
  // A product without an intro still in the bath: the new ball is left as it is.
  GameObject* sponge = GameObject::Create("OldProduct");
  auto* old = sponge->AddComponent<Bathsalt>();
  old->HasItemIntro = false;
  c->SummonedItem = old;
  Transform* skipped = makeBall("Skipped");
  skipped->SetLocalScale({0, 0, 0});
  c->SetSaltBathBall(skipped);
  Seconds(0.6f);
  EXPECT_EQ(skipped->localScale, (Vector3{0, 0, 0}));
  // With one that had its intro, or none at all, the ball grows and fades.
  old->HasItemIntro = true;
  Transform* grown = makeBall("Grown");
  grown->SetLocalScale({0, 0, 0});
  c->SetSaltBathBall(grown);
  c->SummonedItem = nullptr;
  Transform* alone = makeBall("Alone");
  alone->SetLocalScale({0, 0, 0});
  c->SetSaltBathBall(alone);
  Seconds(0.6f);
  for (Transform* t : {grown, alone}) {
    EXPECT_NEAR(t->localScale.x, 20, 1e-3f);
    EXPECT_NEAR(t->localScale.z, 20, 1e-3f);
    EXPECT_NEAR(t->gameObject()->GetComponent<SpriteRenderer>()->color.a, 0, 1e-3f);
  }
}

TEST_F(WashingSceneTest, RestartingTheLevelLoadsTheBathAgain) {
  Washing::Controller* first = LoadBath();
  ASSERT_NE(first, nullptr);
  Ref<Washing::Controller> old(first);
  first->Restart();
  ASSERT_GT(FramesUntil([&] { return !old && bath() && bath()->HandEnabled; }, 400), 0);
  EXPECT_EQ(ManagerScenes::activeScene.value_or(""), "Washing");
  EXPECT_TRUE(Item::Summoning.SummonItem);
}

}  // namespace

namespace {

TEST_F(WashingSceneTest, DraggingTheListScrollsItWithoutPickingAndATapStillPicks) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  OpenCategory("BathSalts");
  std::vector<Item*> listed = Listed();
  ASSERT_EQ(listed.size(), 11u);
  Transform* first = listed[0]->transform();
  const Vector3 start = first->position();
  // A finger lands on the first ball and pulls the list up by two units.
  Input::FeedPointerDown(Screen({start.x, start.y}));
  Frames(1);
  for (int i = 1; i <= 10; ++i) {
    Input::FeedPointerMove(Screen({start.x, start.y + 0.2f * i}));
    Frames(1);
  }
  Input::FeedPointerUp(Screen({start.x, start.y + 2}));
  Frames(2);
  EXPECT_GT(first->position().y, start.y + 1.5f);
  EXPECT_FALSE(c->IsChanging);
  EXPECT_FALSE(c->SummonedItem);
  for (Item* item : Listed()) EXPECT_TRUE(item->GetComponent<AppDefaultButton>()->isEnabled());
  // A plain tap on a ball in view picks it.
  Item* inView = Listed()[3];
  Tap(inView->gameObject());
  EXPECT_TRUE(c->SummonedItem);
}

}  // namespace

namespace {
// A pick while a show runs blocks the showers, checked on the showers themselves in every frame
// from the pick until the next product is in: none takes a finger while the old show exits.
TEST_F(WashingSceneTest, APickBlocksTheShowersInEveryFrameOfTheOldShowsExit) {
  Washing::Controller* c = LoadBath();
  ASSERT_NE(c, nullptr);
  OpenCategory("BathSalts");
  ASSERT_GE(Listed().size(), 3u);
  Tap(Listed()[2]->gameObject());  // a show that keeps the showers (neither the plane nor the rocket)
  ASSERT_GT(FramesUntil([c] { return c->SummonedItemAnimation && !c->IsChanging; }, 400), 0);
  ASSERT_TRUE(ShowerManager::instance);
  for (const Ref<Shower>& s : ShowerManager::instance->_showers) ASSERT_FALSE(s->_block);
  Ref<BathSaltAnimation> oldShow = c->SummonedItemAnimation;
  Ref<BathItem> oldItem = c->SummonedItem;

  OpenCategory("BathSalts");
  ASSERT_FALSE(Listed().empty());
  GameObject* next = Listed()[0]->gameObject();
  Tap(next);
  int frames = 0;
  auto newItemIn = [&] { return c->SummonedItem && !oldItem; };
  for (; frames < 200 && !newItemIn(); ++frames) {
    for (const Ref<Shower>& s : ShowerManager::instance->_showers) {
      EXPECT_TRUE(s->_block) << "frame " << frames;
      EXPECT_FALSE(s->_col && s->_col->enabled() && oldShow) << "frame " << frames;
    }
    Frames(1);
  }
  EXPECT_GT(frames, 5);  // the old show's exit took its time
  EXPECT_TRUE(newItemIn());
}
}  // namespace
