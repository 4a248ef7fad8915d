/*
 * Runs the bath screen: a category button fills the item list and slides it in, a picked item is
 * paid for, and its product and show replace those in the bath. A pick arrives through Item's
 * static hooks, first at SummonItem and later at ItemAction, which starts the Summon routine.
 * IsChanging is raised at the pick and refuses other picks and category changes until it is
 * lowered. ScrollItemType holds the chosen category, and the connectors, touch colliders and list
 * spacing follow from it. Start2 loads the catalogue in which SummonItem and Summon look up
 * products.
 */
#include "bath/Controller.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "app/ManagerScenes.h"
#include "app/Transition.h"
#include "bath/BathItem.h"
#include "bath/BathItemsDataSO.h"
#include "bath/BathManager.h"
#include "bath/Character.h"
#include "bath/ShowerManager.h"
#include "effects/BathSaltAnimation.h"
#include "inventory/InventorySO.h"
#include "platform/base/MakeQueue.h"
#include "platform/base/Random.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/ScrollRect.h"
#include "platform/base/Log.h"
#include "shell/AppDefaultButton.h"
#include "shell/ManagerAds.h"
#include "shell/Wallet.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/fades/ProgressEffects.h"
#include "toolkit/hand/Command.h"
#include "toolkit/hand/HintReturn.h"
#include "toolkit/tween/CodeAnimation.h"

namespace Washing {

Ref<Controller> Controller::controller;

namespace {
using Curve = CodeAnimation::CurveType;

// The ball's growth and fade.
constexpr float kBallScale = 20;
constexpr float kBallGrowTime = 0.5f;
constexpr float kBallFadeTime = 0.15f;
// The delay of 0.35 s and the fade of 0.15 s end together with the 0.5 s of growth, so the ball
// has faded out just as it reaches full size.
constexpr float kBallFadeDelay = 0.35f;
// A summoned drag product's touch area while the panel is in, and while it is out.
constexpr float kHeldArea = 1;
constexpr float kAnywhereArea = 20;
constexpr float kHideDelay = 0.2f;

InventorySO* Inventory() {
  Main* root = Main::_instance.get();
  return root ? root->Inventory.get() : nullptr;
}

// Only a drag product that accepts clicks anywhere is resized; other products keep the box they
// came with.
void SetAnywhereArea(BathItem* product, float size) {
  if (!product) return;
  DragObject* drag = product->GetComponent<DragObject>();
  if (!drag || !drag->AllowClickAnywhere) return;
  if (BoxCollider2D* box = product->GetComponent<BoxCollider2D>()) box->SetSize({size, size});
}

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void Controller::Awake() {
  controller = this;
  Item::Summoning.SummonItem = &Controller::SummonItem;
  Item::Summoning.ItemAction = &Controller::ItemAction;
}

void Controller::OnDestroy() {
  // Only the registered controller clears up. If a newer one has woken in the meantime, clearing
  // here would take away its registration and its hooks.
  if (controller.get() != this) return;
  controller = nullptr;
  Item::Summoning = {};
}

void Controller::Start2() {
  if (Wallet* wallet = Wallet::instance.get()) wallet->Show();
  ManagerAds::MoreAppsButtonActiveIfAny(true);
  if (!BathItemsData) BathItemsData = std::make_shared<BathItemsDataSO>();
  BathItemsData->LoadResources();
  if (ScrollController)
    if (RectTransform* content = ScrollController->GetContentContainer()) {
      _content = content->gameObject();
      _colliderViewport = content->GetComponentInParent<BoxCollider2D>();
    }
  // A window wider than the design would show the parked panel at its left edge.
  if (SubMenu && !SubMenuShown()) {
    Vector3 at = SubMenu->transform()->localPosition;
    SubMenu->transform()->SetLocalPosition({SubMenuOutX(), at.y, at.z});
  }
  StartRoutine(HandTutorial());
}

// For a camera at x 0 with size 5 and aspect 2 the left edge is at -10; a panel 4 units wide under
// a parent at 0 then gives -10 - 2 - 0.5 = -12.5. The result is that or kSubMenuOut, whichever
// lies further left. The parent's x is subtracted because the caller sets a local position.
float Controller::SubMenuOutX() const {
  Camera* camera = Camera::main();
  if (!SubMenu || !camera) return kSubMenuOut;
  Transform* panel = SubMenu->transform();
  const float parentX = panel->parent() ? panel->parent()->position().x : 0;
  const RectTransform* rect = SubMenu->GetComponent<RectTransform>();
  const float halfWidth = rect ? rect->sizeDelta.x * 0.5f * std::abs(panel->lossyScale().x) : 0;
  const float viewLeft = camera->transform()->position().x - camera->orthographicSize * camera->aspect();
  // Clear of the view's left edge by a little more than its shadow.
  return std::min(kSubMenuOut, viewLeft - halfWidth - 0.5f - parentX);
}

void Controller::Restart2() { Transition::Load(gameName); }

// The content's active flag stands for the whole panel. It goes on after the slide in and off
// before the slide out, so a moving panel counts as not shown.
bool Controller::SubMenuShown() const { return _content && _content->activeSelf(); }

Transform* Controller::FirstListed() const {
  if (!_content) return nullptr;
  // An entry already marked for destruction can still be among the children and must not be
  // pointed at.
  for (Transform* child : _content->transform()->children())
    if (!child->gameObject()->IsBeingDestroyed()) return child;
  return nullptr;
}

void Controller::LoadScrollItems(Item* item) {
  if (IsChanging || !item) return;
  StartRoutine(LoadScroll(item->Type));
}

Routine Controller::LoadScroll(Item::ItemType type) {
  StartRoutine(ShowSubMenu());
  // Choosing the same category again toggles the panel. ShowSubMenu and HideSubMenu each return at
  // once if there is nothing to do, so with the panel in only the hiding acts, and with it out
  // only the showing.
  if (type == ScrollItemType) {
    StartRoutine(HideSubMenu());
    co_return;
  }
  // Set before the connectors are updated, since they are chosen by this value.
  ScrollItemType = type;
  ShowHideButtonConnector();
  std::vector<GameObject*> clones;
  if (InventorySO* inventory = Inventory())
    for (const auto& [templateItem, count] : inventory->GetItemsListWithQuantity(type)) {
      (void)count;
      if (!templateItem) continue;
      // The clones are changed, never the inventory's templates.
      Item* clone = Instantiate(templateItem.get());
      if (!clone) continue;
      // The counts are not shown: the label is blanked and its badge put away.
      if (clone->Quantity) {
        clone->Quantity->text = "";
        clone->Quantity->gameObject()->SetActive(false);
      }
      clone->gameObject()->layer = kListLayer;
      clones.push_back(clone->gameObject());
    }
  if (ScrollController)
    ScrollController->PopulateContainer(clones, false, kListDepth,
                                        type == Item::ItemType::WASHING_SHAMPOO ? kShampooSpacing : kItemSpacing);
  ScrollListToTop();
  co_await Wait(_timeShowSubmenu);
}

void Controller::RefreshAfterUse(Item* item) {
  InventorySO* inventory = Inventory();
  if (!inventory || !item || !ScrollController) return;
  std::optional<int> left = inventory->GetItemQuantity(item);
  // An item without any quantity counts as used up, just like one at 0. Going from 2 units to 1
  // leaves the list alone; going from 1 to 0 rebuilds it.
  if (left && *left > 0) return;
  // The list of the open category without the item that ran out.
  std::vector<GameObject*> kept;
  if (RectTransform* content = ScrollController->GetContentContainer())
    // A copy of the children: taking one out changes the list.
    for (Transform* child : std::vector<Transform*>(content->transform()->children())) {
      Item* listed = child->gameObject()->GetComponent<Item>();
      if (listed && listed->Equals(item)) continue;
      // The remaining entries are taken out of the content and handed back as the new list, so the
      // same objects are reused.
      child->SetParent(nullptr, true);
      kept.push_back(child->gameObject());
    }
  ScrollController->PopulateContainer(kept, false, kListDepth,
                                      ScrollItemType == Item::ItemType::WASHING_SHAMPOO ? kShampooSpacing : kItemSpacing);
}

// While the panel is not yet in, the request is only noted in _scrollToTop, and ShowSubMenu
// carries it out once the content is active.
void Controller::ScrollListToTop() {
  _scrollToTop = true;
  if (!SubMenuShown()) return;
  _scrollToTop = false;
  StartRoutine(ListToTop());
}

Routine Controller::ListToTop() {
  // Now and once more after the layout has sized the list's content.
  for (int pass = 0; pass < 2; ++pass) {
    if (ScrollRect* scroll = ScrollController ? ScrollController->_scrollRect.get() : nullptr) {
      // Left-over scrolling speed would carry the list away from the top again.
      scroll->StopMovement();
      scroll->SetVerticalNormalizedPosition(1);
    }
    co_await NextFrame();
  }
}

// The sponge enables the character's collider and the shampoo its own; bath salt and NONE leave
// both off.
void Controller::UpdateCollider() {
  if (_characterCollider) _characterCollider->SetEnabled(ScrollItemType == Item::ItemType::WASHING_SPONGE);
  if (_shampooCollider) _shampooCollider->SetEnabled(ScrollItemType == Item::ItemType::WASHING_SHAMPOO);
}

// Holds until the next UpdateCollider, which sets the collider from the category again.
void Controller::ForceUpdateCollider(bool v) {
  if (_characterCollider) _characterCollider->SetEnabled(v);
}

void Controller::ToogleButtons(bool enabled) {
  if (!_content) return;
  for (Transform* child : _content->transform()->children())
    if (AppDefaultButton* button = child->gameObject()->GetComponent<AppDefaultButton>()) button->_isEnabled = enabled;
}

void Controller::ShowHideButtonConnector() {
  // All three go off first, so at most one connector shows, and none for NONE.
  SetActive(_bathsaltConnector, false);
  SetActive(_spongeConnector, false);
  SetActive(_shampooConnector, false);
  switch (ScrollItemType) {
    case Item::ItemType::WASHING_BATHSALT: SetActive(_bathsaltConnector, true); break;
    case Item::ItemType::WASHING_SPONGE: SetActive(_spongeConnector, true); break;
    case Item::ItemType::WASHING_SHAMPOO: SetActive(_shampooConnector, true); break;
    case Item::ItemType::NONE: break;
  }
}

Routine Controller::ShowSubMenu() {
  if (!_content || _content->activeSelf()) co_return;
  SetAnywhereArea(SummonedItem.get(), kHeldArea);
  if (SubMenu) CodeAnimation::Animate(SubMenu->transform(), _timeShowSubmenu, Curve::LINEAR, {.x = kSubMenuIn});
  co_await Wait(_timeShowSubmenu);
  if (_colliderViewport) _colliderViewport->SetEnabled(true);
  // The list appears only when the panel has arrived. The content is tested again because it may
  // have gone during the wait.
  if (_content) _content->SetActive(true);
  if (_scrollToTop) ScrollListToTop();
  // Wakes the hand tutorial, which waits for a list to be shown.
  _next = true;
}

Routine Controller::HideSubMenu() {
  if (!_content || !_content->activeSelf()) co_return;
  SetAnywhereArea(SummonedItem.get(), kAnywhereArea);
  co_await Wait(kHideDelay);
  SetActive(_bathsaltConnector, false);
  SetActive(_spongeConnector, false);
  SetActive(_shampooConnector, false);
  // From here SubMenuShown is false, so a ShowSubMenu called during the slide out is not turned
  // away.
  if (_content) _content->SetActive(false);
  if (_colliderViewport) _colliderViewport->SetEnabled(false);
  if (SubMenu) CodeAnimation::Animate(SubMenu->transform(), _timeShowSubmenu, Curve::LINEAR, {.x = SubMenuOutX()});
  co_await Wait(_timeShowSubmenu);
}

void Controller::SetSaltBathBall(Transform* ball) {
  if (SummonedItem && !SummonedItem->HasItemIntro) return;
  // A null ball stands for the summoned product itself.
  if (!ball && SummonedItem) ball = SummonedItem->transform();
  if (!ball) return;
  CodeAnimation::Animate(ball, kBallGrowTime, Curve::LINEAR, {.xScale = kBallScale, .yScale = kBallScale, .zScale = kBallScale});
  if (SpriteRenderer* sprite = ball->gameObject()->GetComponentInChildren<SpriteRenderer>())
    CodeAnimation::BlendColor(sprite, kBallFadeTime, Curve::LINEAR, {.delay = kBallFadeDelay, .a = 0});
}

void Controller::CheckPreviousAnimationInstance() {
  // Starts the exit without waiting for it, unlike Summon, which waits until the exit has ended.
  if (BathSaltAnimation* show = SummonedItemAnimation.get()) show->StartRoutine(show->StopAnimation());
}

bool Controller::ResetRunningShow() {
  BathSaltAnimation* show = SummonedItemAnimation.get();
  if (!show) return false;
  show->ResetAnim();
  return true;
}

void Controller::DestroyAnyObject(GameObject* gm, float time, bool removeFromParent) {
  if (!gm) return;
  // Leaving the parent takes effect now even when the destruction is delayed by `time`, so the
  // parent's children no longer include the object.
  if (removeFromParent) gm->transform()->SetParent(nullptr, true);
  Destroy(gm, time);
}

Vector3 Controller::GetMousePosition() const {
  Camera* camera = Camera::main();
  if (!camera) return {};
  Vector3 p = camera->ScreenToWorldPoint(Input::mousePosition());
  p.z = 0;
  return p;
}

void Controller::BackToLab() { Transition::Load("Lab"); }

// The hand rests on a category button until a list comes in, then shows a tap on its first item
// until HandEnabled goes down, as it does at a pick. Each condition waited for also tests
// HandEnabled, so a pick ends the tutorial at whatever stage it has reached.
Routine Controller::HandTutorial() {
  if (!HandPrefab) co_return;
  _handObject = Instantiate(HandPrefab.get(), Vector3{}, Quaternion::identity());
  _hand = _handObject->GetComponent<Hand>();
  _handInvoker = std::make_shared<HandInvoker>(_hand.get());
  // The index is tested again before use, which covers a screen without buttons.
  _indexButton = Random::Range(0, static_cast<int>(_BtButtons.size()));
  HandEnabled = true;
  RoutineHandle loop;
  while (HandEnabled) {
    if (_handObject && _indexButton < static_cast<int>(_BtButtons.size()) && _BtButtons[_indexButton])
      _handObject->transform()->SetPosition(_BtButtons[_indexButton]->position());
    co_await WaitUntil([this] { return _next || !HandEnabled; });
    if (!HandEnabled) break;
    // Used up here, so another round waits for the panel to be shown again.
    _next = false;
    // An empty list has no first item to show: the hand stays on its category until a list with
    // items is in.
    co_await WaitUntil([this] { return FirstListed() || !HandEnabled; });
    // The new list takes its place in the panel over the next frames.
    co_await NextFrame();
    co_await NextFrame();
    if (!HandEnabled) break;
    // The list may have emptied during the two frames; the hand then goes back to waiting for the
    // next showing.
    if (!FirstListed()) continue;
    Vector3 first = FirstListed()->position();
    _handInvoker->AddCommand(std::make_shared<CommandTeleport>(Vector2{first.x, first.y},
                                                              Hand::HandAnimation::ClickAndRelease));
    loop = StartRoutine(_handInvoker->ExecuteLoop());
    // The list is a new move to show: the hand shows it at once, whatever touch brought it.
    if (HintReturn* hint = _handObject ? _handObject->GetComponent<HintReturn>() : nullptr) hint->ShowNow();
    co_await WaitWhile([this] { return HandEnabled; });
  }
  _handInvoker->ClearQueue();
  loop.Stop();
  if (_handObject) Destroy(_handObject.get());
  co_await NextFrame();
}

void Controller::SummonItem(Item& item) {
  Controller* c = controller.get();
  if (!c || c->IsChanging) return;
  c->HandEnabled = false;
  // Raised before the payment and the ad, which take time, so a second tap in between is refused.
  // Here it is lowered only on the way to the shop; after that Summon deals with it.
  c->IsChanging = true;
  // The show's sounds and pictures are made from now on, off the frame, while the pick is paid
  // and the product comes in.
  if (BathItem* product = BathItem::ItemToSummon(&item))
    if (product->AnimatedObject) MakeQueue::Hurry(product->AnimatedObject.get());
  if constexpr (Main::Free) {
    item.ItemAction();
    return;
  } else {
    // The callback runs after the ad or the payment, when the list entry may be gone, so it
    // captures a Ref instead of the reference.
    Ref<Item> picked(&item);
    auto action = [picked] {
      if (picked) picked->ItemAction();
    };
    // A free item skips the wallet but still goes through the ad.
    if (item.Price == 0) {
      ManagerAds::ShowAdThen(action);
      return;
    }
    Main* root = Main::_instance.get();
    const int coins = root && root->UserInfo ? root->UserInfo->coins : 0;
    Wallet* wallet = Wallet::instance.get();
    // Missing user data counts as 0 coins. With a price of 30, a player with 20 coins is sent to
    // the shop and may pick again, while one with exactly 30 pays.
    if (coins < item.Price || !wallet) {
      Log::Warning("Not enough coins to unlock this game :(");
      ManagerScenes::LoadSceneAdditive("Shop");
      c->IsChanging = false;
      return;
    }
    // The item's action is chained behind both steps: the payment's callback asks for the ad, and
    // the ad is given the action.
    wallet->PayPoints(item.transform()->position(), item.Price, 0, [action] { ManagerAds::ShowAdThen(action); });
  }
}

void Controller::ItemAction(Item& item) {
  Controller* c = controller.get();
  if (!c) return;
  if (ProgressEffects* effects = ProgressEffects::Instance.get())
    effects->WinParticlesBurst(item.transform()->position(), true);
  // The routine runs on the controller and not on the item, because the item may be taken off the
  // list while the change is still going on.
  item._rout = c->StartRoutine(c->Summon(&item));
}

Routine Controller::Summon(Ref<Item> item) {
  Item::ItemType type = item ? item->Type : Item::ItemType::NONE;
  // Bath salt washes the mud off; the other categories leave it on.
  if (type == Item::ItemType::WASHING_BATHSALT && Character) Character->RemoveMud();
  if (BathSaltAnimation* show = SummonedItemAnimation.get()) {
    if (SummonedItem) Destroy(SummonedItem->gameObject());
    ShowerManager::BlockIfAny(true);
    RoutineHandle stop = show->StartRoutine(show->StopAnimation());
    // The old show's exit is waited for before the new product is looked up and made, so the two
    // shows do not overlap.
    co_await stop;
    // The old show's exit freed the picks, but this change goes on until the new show's entry
    // ends (or no product comes).
    IsChanging = true;
  }
  StartRoutine(HideSubMenu());
  UpdateCollider();

  // The product is looked up first: a unit is taken only when a product comes in.
  BathItem* product = item ? BathItem::ItemToSummon(item.get()) : nullptr;
  InventorySO* inventory = Inventory();
  // RemoveItem comes last in the chain because it changes the inventory: a failed test before it
  // leaves the stock untouched.
  bool taken = product && item && inventory && inventory->RemoveItem(item.get());
  if (taken) {
    if (inventory->GetItemQuantity(item.get()) && item->Quantity) item->Quantity->text = "";
    // Products place themselves when they wake (the templates stand at the origin, unturned), so the
    // copy is made where its template stands rather than moved after it woke.
    BathItem* clone = Instantiate(product);
    if (SummonedItem) Destroy(SummonedItem->gameObject());
    // The ball wakes at scale zero while it is being copied, so its growth can only start after
    // Instantiate.
    if (clone && dynamic_cast<Bathsalt*>(clone)) SetSaltBathBall(clone->transform());
    SummonedItem = clone;
    // Called after the unit was taken, since it decides by the quantity that is left.
    RefreshAfterUse(item.get());
  } else {
    // No new show will come in to end the change, so picks are allowed again here.
    IsChanging = false;
  }
  co_await NextFrame();
}

}  // namespace Washing
