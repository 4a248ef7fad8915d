#pragma once
// LabReward: the balloon reward of the laboratory. When the blown-up balloon bursts, ShowRewards plays
// the burst (the flash picture grows, the background layers light up, the balloon's fragments fly
// apart) and hands out different bath items: each is added to the inventory once and thrown up into
// the air, where it spins and falls out of view. AllRewardsGiven rises when every item is on its way.
//
// Normal mode draws _maxRewards different items at random (never more than the inventory's list has
// different items, so the draw always ends). Demonstration mode gives every owned item and one unit
// more of every item in the list.

#include <vector>

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/SpriteRenderer.h"

class InventorySO;
class Item;

namespace Laboratory {

class LabReward : public Behaviour {
  COMPONENT(LabReward)

 public:
  static constexpr float kFlightTime = 1;
  static constexpr float kStartWait = 0.25f;
  static constexpr float kItemGap = 0.1f;
  static constexpr float kDemoEndWait = 0.5f;
  // Where a thrown item leaves the view.
  static constexpr float kFallY = -6.5f;

  LabReward() { receivesUpdates_ = false; }

  bool _demo = false;
  // Different items to give; lowered to what the inventory's list can give.
  int _maxRewards = 5;
  // The items given: the clones thrown, in the order of the draw (in demonstration mode the templates).
  std::vector<Ref<Item>> _rewardsSelected;
  // Background layers of the burst; the first marks the balloon's centre.
  std::vector<Ref<SpriteRenderer>> _bgs;
  std::vector<Ref<SpriteRenderer>> _baloonPieces;
  Ref<SpriteRenderer> _explosion;
  // Its world y is the height at which items appear.
  Ref<GameObject> _itemSpawn;
  float _explosionTime = 0.15f;
  AudioClipPtr _itemSound;
  AudioClipPtr _music;
  bool AllRewardsGiven = false;
  // The fragments' local positions as laid out in the scene.
  std::vector<Vector2> _init;

  // Gathers the fragments at the balloon's centre, remembering where they were laid out.
  void Start() override;

  void ShowRewards();
  // The game time at which AllRewardsGiven last rose.
  float AllRewardsGivenAt() const { return givenAt_; }

  // The inventory of the application root, or null.
  static InventorySO* Inventory();

 private:
  Routine Explosion();
  Routine RandomSelection();
  Routine ItemFlight(Ref<Item> item);
  // Clones the item template at the reward's position and starts its flight.
  Item* Throw(const Item* item);
  bool AlreadySelected(const Item* item) const;

  float givenAt_ = 0;
};

}  // namespace Laboratory
