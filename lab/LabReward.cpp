/*
 * Bursts the balloon into items and signals when the throwing is over. Start records where the
 * balloon pieces were laid out and gathers them at the centre, so that Explosion, started by
 * ShowRewards, can send them outward. Explosion then hands items to Throw, which clones each one
 * and starts its ItemFlight alongside. RandomSelection also adds each drawn item to the inventory,
 * and AllRewardsGiven lets Lab move on.
 */
#include "lab/LabReward.h"

#include <algorithm>
#include <set>

#include "app/Main.h"
#include "app/ManagerSound.h"
#include "inventory/InventorySO.h"
#include "inventory/Item.h"
#include "platform/base/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "toolkit/tween/CodeAnimation.h"

namespace Laboratory {
namespace {
using Curve = CodeAnimation::CurveType;

// The alpha channel of a sprite's tint to `alpha`, linearly, with no delay.
void FadeAlpha(SpriteRenderer* sprite, float time, float alpha) {
  if (sprite) CodeAnimation::BlendColor(sprite, time, Curve::LINEAR, {.a = alpha});
}

// How many different items the current list can give.
int DistinctItems(const InventorySO& inventory) {
  // The set counts a repeated ID once, and entries without an item are skipped: IDs 1, 2, 2 and an
  // empty entry give 2.
  std::set<int32_t> ids;
  if (const auto* list = inventory.CurrentList())
    for (const auto& entry : *list)
      if (entry.Item) ids.insert(entry.Item->ID);
  return static_cast<int>(ids.size());
}
}  // namespace

InventorySO* LabReward::Inventory() {
  Main* root = Main::_instance.get();
  return root ? root->Inventory.get() : nullptr;
}

void LabReward::Start() {
  _init.clear();
  Vector3 centre = !_bgs.empty() && _bgs[0] ? _bgs[0]->transform()->position() : transform()->position();
  for (const Ref<SpriteRenderer>& piece : _baloonPieces) {
    if (!piece) {
      // A missing piece still takes a slot, so _init[k] keeps matching _baloonPieces[k].
      _init.push_back({});
      continue;
    }
    Vector3 local = piece->transform()->localPosition;
    _init.push_back({local.x, local.y});
    piece->transform()->SetPosition(centre);
  }
}

void LabReward::ShowRewards() {
  AllRewardsGiven = false;
  StartRoutine(Explosion());
}

Routine LabReward::Explosion() {
  co_await Wait(kStartWait);

  ManagerSound::StopMusic(false);
  ManagerSound::PlaySound(_music, false);
  if (_explosion) {
    FadeAlpha(_explosion, _explosionTime * 0.5f, 1);
    CodeAnimation::Animate(_explosion->transform(), _explosionTime, Curve::OUT_BACK, {.xScale = 1, .yScale = 1});
  }
  for (const Ref<SpriteRenderer>& bg : _bgs) FadeAlpha(bg, 0.25f, 1);
  for (size_t k = 0; k < _baloonPieces.size(); ++k) {
    SpriteRenderer* piece = _baloonPieces[k].get();
    if (!piece) continue;
    Vector2 laid = k < _init.size() ? _init[k] : Vector2{};
    FadeAlpha(piece, _explosionTime * 0.5f, 1);
    // Doubling the laid-out offset carries a piece outward past its place: (1, -0.5) gives a
    // target of (2, -1).
    CodeAnimation::Animate(piece->transform(), _explosionTime, Curve::LINEAR, {.x = 2 * laid.x, .y = 2 * laid.y});
  }
  co_await NextFrame();

  InventorySO* inventory = Inventory();
  // Never more than the list holds different items: asking for more would draw for ever.
  const int available = inventory ? std::min(inventory->GetInventorySize(), DistinctItems(*inventory)) : 0;
  // Lowers _maxRewards itself: 5 wanted with 3 available becomes 3, and without an inventory it
  // becomes 0 and nothing is drawn.
  _maxRewards = std::clamp(_maxRewards, 0, available);

  if (!_demo) {
    co_await RandomSelection();
  } else {
    _rewardsSelected.clear();
    // Taken before the unlock below, so items whose count was still 0 are not thrown.
    std::vector<Item*> owned = inventory ? inventory->GetItemsList() : std::vector<Item*>{};
    for (Item* item : owned) _rewardsSelected.emplace_back(item);
    if (inventory) inventory->AllItemsUnlockedOnce();
    for (size_t i = 0; i < _rewardsSelected.size(); ++i) {
      if (const Item* item = _rewardsSelected[i].get()) Throw(item);
      co_await Wait(kItemGap);
    }
    co_await Wait(kDemoEndWait);
  }

  // Also reached when RandomSelection stops early for want of an inventory, so the wait in Lab's
  // ExplosionRoutine still ends.
  AllRewardsGiven = true;
  givenAt_ = Time::time();
  FadeAlpha(_explosion, 0.5f, 0);
}

bool LabReward::AlreadySelected(const Item* item) const {
  return std::any_of(_rewardsSelected.begin(), _rewardsSelected.end(),
                     [item](const Ref<Item>& chosen) { return chosen && chosen->Equals(item); });
}

Routine LabReward::RandomSelection() {
  for (int i = 0; i < _maxRewards; ++i) {
    // The inventory is asked again after every wait: nothing of it is held across frames.
    InventorySO* inventory = Inventory();
    if (!inventory) co_return;
    Item* drawn = inventory->GetRandomItem();
    // An empty entry or a repeat is drawn again, one try per frame, so a run of bad draws does not
    // stall a frame.
    while (!drawn || AlreadySelected(drawn)) {
      co_await NextFrame();
      if (!(inventory = Inventory())) co_return;
      drawn = inventory->GetRandomItem();
    }
    Item* clone = Throw(drawn);
    // Keeps the clone rather than the template; AlreadySelected still recognises it because items
    // compare by ID.
    _rewardsSelected.emplace_back(clone);
    inventory->AddItem(drawn);
    co_await Wait(kItemGap);
  }
}

Item* LabReward::Throw(const Item* item) {
  Item* clone = Instantiate(item, transform()->position(), Quaternion::identity());
  // The flight is not awaited, so the next item can be thrown while this one is in the air.
  if (clone) StartRoutine(ItemFlight(clone));
  return clone;
}

Routine LabReward::ItemFlight(Ref<Item> item) {
  if (!item) co_return;
  item->AsReward(false);
  ManagerSound::PlaySound(_itemSound, true);
  Transform* t = item->transform();
  const float spawnY = _itemSpawn ? _itemSpawn->transform()->position().y : transform()->position().y;
  t->SetPosition({static_cast<float>(Random::Range(-2, 2)), spawnY, 0});
  // Sideways motion and spin last the whole kFlightTime, while the height has one tween for the
  // first half and another, to kFallY, for the second.
  CodeAnimation::Animate(t, kFlightTime * 0.5f, Curve::OUT_QUAD,
                         {.xScale = 2, .yScale = 2, .y = Random::Range(0.9f, 1.2f)});
  CodeAnimation::Animate(t, kFlightTime, Curve::LINEAR,
                         {.x = static_cast<float>(Random::Range(-6, 6)),
                          .rotation = static_cast<float>(Random::Range(-60, 60))});
  co_await Wait(kFlightTime * 0.5f);
  // The item may have been destroyed during the wait, so the Ref is tested again before use.
  if (!item) co_return;
  CodeAnimation::Animate(item->transform(), kFlightTime * 0.5f, Curve::IN_QUAD, {.y = kFallY});
}

}  // namespace Laboratory
