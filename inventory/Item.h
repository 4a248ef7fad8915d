#pragma once
// Item: one collectible bath product (a bath salt, a sponge or a shampoo). Each lives as a template
// object (its picture, a touch area, a price tag and a quantity label) that the laboratory clones as a
// reward and the bath game shows in its list of owned items. Two items are the same item when their
// IDs are equal, whatever else differs; hashing uses the ID alone.
//
// A pick in the bath game (SummonItem, bound to the item's button) is carried out by the bath, which
// sits above the inventory: it installs Item::Summoning while its controller lives. Without it a
// pick logs a warning and does nothing.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class SpriteRenderer;
class TextMesh;

class Item : public Behaviour {
  COMPONENT(Item)

 public:
  enum class ItemType : int32_t { NONE = 0, WASHING_BATHSALT = 1, WASHING_SPONGE = 2, WASHING_SHAMPOO = 3 };

  Item() { receivesUpdates_ = false; }

  // Identity of the item: equality and hashing use it alone.
  int32_t ID = 0;
  // Cost in coins; 0 means free (an advert is offered instead).
  int32_t Price = 50;
  // The price tag's label; its parent object is the tag that is shown or hidden.
  Ref<TextMesh> PriceLabel;
  ItemType Type = ItemType::NONE;
  // The count label shown while the item is a reward or listed in the bath.
  Ref<TextMesh> Quantity;
  // The item's picture.
  Ref<::SpriteRenderer> SpriteRenderer;
  // Layout values of the bath's list; read by no code of the item.
  float scrollItemDistance = 0;
  float scrollItemSize = 0;
  // The summon routine last started.
  RoutineHandle _rout;

  // Hides the price tag (always, with the free build) or shows it with the price when it is not 0.
  void Awake() override;

  // As a reward (true) the quantity label shows and the touch area takes touches; false hides the
  // label and turns the area off. Both hide the price tag.
  void AsReward(bool state);

  // The pick in the bath game and the action it leads to, carried out by the installed Summoning.
  void SummonItem();
  void ItemAction();

  // Both exist and have the same ID. Null on either side is never equal.
  bool Equals(const Item* other) const { return other && other->ID == ID; }
  // Compares the IDs directly.
  bool IsEquals(const Item& item) const { return item.ID == ID; }
  size_t GetHashCode() const { return std::hash<int32_t>{}(ID); }
  bool operator==(const Item& other) const { return Equals(&other); }

  // The bath's side of a pick.
  struct SummonHooks {
    std::function<void(Item&)> SummonItem;
    std::function<void(Item&)> ItemAction;
  };
  static SummonHooks Summoning;

  // The price tag object (the price label's parent), or null.
  GameObject* PriceTag() const;
};

// For containers of items keyed by identity.
struct ItemIdHash {
  size_t operator()(const Item* item) const { return item ? item->GetHashCode() : 0; }
};
struct ItemIdEqual {
  bool operator()(const Item* a, const Item* b) const { return a == b || (a && a->Equals(b)); }
};
