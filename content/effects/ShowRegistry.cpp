#include "content/effects/ShowRegistry.h"

#include <map>
#include <utility>
#include <vector>

#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/MakeQueue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace ShowRegistry {
namespace {
using Type = Item::ItemType;

std::span<const Row> RowsOf(Type kind) {
  switch (kind) {
    case Type::WASHING_BATHSALT: return BathSaltRows();
    case Type::WASHING_SPONGE: return SpongeRows();
    case Type::WASHING_SHAMPOO: return ShampooRows();
    default: return {};
  }
}

struct Added {
  Type kind;
  Row row;
};
std::vector<Added>& AddedRows() {
  static std::vector<Added> rows;
  return rows;
}

// The plain show, one for every product without a show of its own: its entry only clears IsChanging.
BathSaltAnimation* PlainShow() {
  static Ref<BathSaltAnimation> show;
  if (!show) show = Ref<BathSaltAnimation>(GameObject::CreateTemplate("PlainShow")->AddComponent<BathSaltAnimation>());
  return show.get();
}

// What the channels and pictures of a template's tree hold (content its maker did not hand out
// through Kit::Once, such as clips kept in a slot of their own).
void NoteTree(const GameObject* object) {
  for (const auto& c : object->components()) {
    if (auto* s = dynamic_cast<const AudioSource*>(c.get())) MakeQueue::Note(s->clip);
    else if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) MakeQueue::Note(r->sprite);
    else if (auto* m = dynamic_cast<const SpriteMask*>(c.get())) MakeQueue::Note(m->sprite);
    else if (auto* i = dynamic_cast<const Image*>(c.get())) MakeQueue::Note(i->sprite);
    else if (auto* w = dynamic_cast<const RawImage*>(c.get())) MakeQueue::Note(w->texture);
  }
  for (const Transform* child : object->transform()->children()) NoteTree(child->gameObject());
}

BathSaltAnimation* Make(Type kind, BathItemColor colour) {
  if (Maker make = MakerOf(kind, colour)) {
    // What the show holds is gathered as it is made, and made ahead of the show when its product
    // is picked (MakeQueue::Hurry); until then it waits behind what the scene needs.
    MakeQueue::Gather gather(MakeQueue::Lane::Later);
    BathSaltAnimation* show = make();
    if (show) {
      NoteTree(show->gameObject());
      gather.Keep(show);
    }
    return show;
  }
  switch (kind) {
    case Type::WASHING_BATHSALT:
    case Type::WASHING_SPONGE:
    case Type::WASHING_SHAMPOO: return PlainShow();
    default: return nullptr;
  }
}
}  // namespace

void Add(Item::ItemType kind, Row row) { AddedRows().push_back({kind, row}); }

void Remove(Item::ItemType kind, BathItemColor colour) {
  std::erase_if(AddedRows(), [&](const Added& a) { return a.kind == kind && a.row.colour == colour; });
}

Maker MakerOf(Item::ItemType kind, BathItemColor colour) {
  for (const Added& a : AddedRows())
    if (a.kind == kind && a.row.colour == colour) return a.row.make;
  for (const Row& row : RowsOf(kind))
    if (row.colour == colour) return row.make;
  return nullptr;
}

BathSaltAnimation* Template(Item::ItemType kind, BathItemColor colour) {
  // Templates live as long as the engine that made them: a dead handle is made anew.
  static std::map<std::pair<Type, BathItemColor>, Ref<BathSaltAnimation>> made;
  Ref<BathSaltAnimation>& slot = made[{kind, colour}];
  if (!slot) slot = Ref<BathSaltAnimation>(Make(kind, colour));
  return slot.get();
}
}  // namespace ShowRegistry
