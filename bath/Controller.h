#pragma once
// Controller: the level of the bath ("Washing") and the hub every bath object reaches through
// Controller::controller. It owns the category menu (three buttons and a sliding panel with the list
// of owned items of the open category), the bookkeeping of the product now in the bath and the show
// it runs (with IsChanging, which lets one change happen at a time), the two touch areas through which
// a sponge or a shampoo reaches the character, the grow-and-fade of a fresh bath-salt ball, and the
// tutorial hand of a first-time player.
//
// While it lives it carries out the picks of the items in its list (Item::Summoning): a pick takes
// one unit from the inventory and brings the item's product into the bath, after the running show
// has played its exit.

#include <vector>

#include "inventory/Item.h"
#include "platform/base/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/hand/HandInvoker.h"
#include "toolkit/level/Level.h"
#include "toolkit/screen/ScrollController.h"

class BathItem;
class BathItemsDataSO;
class BathManager;
class BathSaltAnimation;
class Character;

namespace Washing {

class Controller : public Level {
  COMPONENT(Controller)

 public:
  // Local x of the panel when it is in and when it is out.
  static constexpr float kSubMenuIn = 0;
  // The panel's out position in the design; a wider window parks it further left (SubMenuOutX).
  static constexpr float kSubMenuOut = -5;
  // The list's spacing for shampoos and for the other kinds.
  static constexpr float kShampooSpacing = 100;
  static constexpr float kItemSpacing = 75;
  static constexpr float kListDepth = -0.1f;
  // Interface layer of the listed items.
  static constexpr int kListLayer = 5;

  Controller() = default;
  Controller(const Controller&) = default;

  // The live controller, null outside the bath.
  static Ref<Controller> controller;

  Ref<BathItem> SummonedItem;
  Ref<BathSaltAnimation> SummonedItemAnimation;
  bool IsChanging = false;
  Ref<::ScrollController> ScrollController;
  std::shared_ptr<BathItemsDataSO> BathItemsData;
  Ref<::BathManager> BathManager;
  Ref<::Character> Character;
  Ref<Transform> ParentSnowBall;
  Ref<GameObject> SubMenu;
  float _timeShowSubmenu = 0.3f;
  Ref<GameObject> _spongeConnector, _bathsaltConnector, _shampooConnector;
  // Scene data that no code of the bath reads.
  std::vector<Ref<GameObject>> BigBubbles;
  Ref<ParticleSystem> ParticleExplosion;
  Ref<CapsuleCollider2D> _characterCollider;
  Ref<BoxCollider2D> _shampooCollider;
  Item::ItemType ScrollItemType = Item::ItemType::NONE;
  int BathType = 0;
  AudioClipPtr BubbleExplode, BasketBouncing, WaterSplash;
  std::vector<AudioClipPtr> DucksSound;
  AudioClipPtr GenericSong;
  Ref<GameObject> _content;
  Ref<BoxCollider2D> _colliderViewport;
  Ref<GameObject> HandPrefab;
  std::vector<Ref<Transform>> _BtButtons;
  std::shared_ptr<HandInvoker> _handInvoker;
  Ref<GameObject> _handObject;
  int _indexButton = 0;
  bool HandEnabled = false;
  bool _next = false;
  Ref<Hand> _hand;

  void Awake() override;
  void OnDestroy() override;

  // A category button's press: the item stands for its category (only its Type is read).
  void LoadScrollItems(Item* item);
  // The sponge area is live with sponges in the list, the shampoo area with shampoos.
  void UpdateCollider();
  void ForceUpdateCollider(bool v);
  void ToogleButtons(bool enabled);
  // Shows the connector of the open category and hides the others.
  void ShowHideButtonConnector();
  Routine ShowSubMenu();
  Routine HideSubMenu();
  // The grow and fade of a bath-salt ball (null: the product now in the bath).
  void SetSaltBathBall(Transform* ball);
  void CheckPreviousAnimationInstance();
  // The character back into the running show's resting animation (its ResetAnim), for the bath's
  // parts that need no more of the show (the showers); false when no show runs.
  bool ResetRunningShow();
  // Destroys gm after `time` seconds, detached from its parent first when asked, so that it outlives
  // whoever spawned it.
  void DestroyAnyObject(GameObject* gm, float time, bool removeFromParent);
  Vector3 GetMousePosition() const;
  void BackToLab();

  // The list is in: its content is active.
  bool SubMenuShown() const;
  // Where the panel parks when out: kSubMenuOut, or further left when the view reaches past it.
  float SubMenuOutX() const;
  // The first item of the list, or null when the list is empty.
  Transform* FirstListed() const;

 protected:
  void Start2() override;
  void Restart2() override;

 private:
  Routine LoadScroll(Item::ItemType type);
  Routine HandTutorial();
  // The pick of an item of the list, and its summon routine (run on the item).
  static void SummonItem(Item& item);
  static void ItemAction(Item& item);
  Routine Summon(Ref<Item> item);
  // Rebuilds the open list when a listed item has no unit left.
  void RefreshAfterUse(Item* item);
  // A list just filled shows its first items: at once while the panel is in, else when it comes in.
  void ScrollListToTop();
  Routine ListToTop();
  bool _scrollToTop = false;
};

}  // namespace Washing
