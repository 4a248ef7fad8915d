#include "content/bath/HandProducts.h"

#include <memory>
#include <string>

#include "bath/Sponge.h"
#include "content/art/FadingEmitter.h"
#include "content/bath/BathArt.h"
#include "content/bath/BathColours.h"
#include "content/bath/BathProducts.h"
#include "content/effects/SpongeShowSounds.h"
#include "content/effects/ShowRegistry.h"
#include "content/items/ProductTable.h"
#include "content/kit/picture/Palette.h"
#include "effects/BathSaltAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/drag/DragObject.h"

namespace {
// Drawn in front of the character and the tub, under the interface.
constexpr int kProductOrder = 30;
// The pictures are drawn large; shown at this scale a product is about 1.2 units across.
constexpr float kPictureScale = 0.011f;

ParticleSystem* Emitter(const char* name, Transform* parent, Vector3 at, PicturePtr picture, ParticleStartColor colours,
                        float rate, ParticleRange speed, float gravity) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return AddFadingEmitter(go,
                          {.picture = std::move(picture), .colours = std::move(colours), .rate = rate,
                           .lifetime = {0.8f, 1.3f}, .speed = speed, .size = {0.12f, 0.3f}, .gravity = gravity,
                           .box = ParticleShapeModule{}.scale, .angle = 30, .maxParticles = 120},
                          kProductOrder + 1);
}

// What both kinds share: the picture, a touch area larger than it, a body the physics moves with the
// finger, and the drag that takes a press anywhere.
GameObject* Body(const std::string& name, PicturePtr picture, Vector2 area) {
  GameObject* root = GameObject::CreateTemplate(name);
  GameObject* art = GameObject::Create("Picture", root->transform());
  art->transform()->SetLocalScale({kPictureScale * 100, kPictureScale * 100, 1});
  auto* sprite = art->AddComponent<SpriteRenderer>();
  sprite->sprite = std::move(picture);
  sprite->sortingOrder = kProductOrder;
  auto* box = root->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(true);
  box->SetSize(area);
  root->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  DragObject drag;
  drag._hasDrop = false;
  // Let go, the product glides back to its resting place by itself (HandProduct) and can be taken
  // again at once.
  drag._returnToStartAfterMove = false;
  drag.AllowClickAnywhere = true;
  root->AddComponent<DragObject>(drag);
  return root;
}

}  // namespace

namespace HandProducts {
BathItem* MakeSponge(const ProductTable::Row& row) {
  const BathColours::Row& colour = BathColours::Of(row.colour);
  GameObject* root = Body(ProductTable::ItemName(row), row.picture(row.colour), {1.3f, 1.0f});
  Sponge sponge;
  sponge._bathType = row.colour;
  sponge._spongeSFX = SpongeShowSounds::ScrubLoop();
  sponge._bubbles = Emitter("Bubbles", root->transform(), {0, 0.2f, -0.05f}, BathArt::Bubble(),
                            {Palette::White, Palette::Lighter(colour.product, 0.5f)}, 16, {0.4f, 1}, -0.05f);
  sponge.AnimatedObject = ShowRegistry::Template(row.kind, row.colour);
  return root->AddComponent<Sponge>(sponge);
}

BathItem* MakeShampoo(const ProductTable::Row& row) {
  const BathColours::Row& colour = BathColours::Of(row.colour);
  GameObject* root = Body(ProductTable::ItemName(row), row.picture(row.colour), {0.9f, 1.4f});
  Shampoo shampoo;
  shampoo._bathType = row.colour;
  // The liquid leaves the bottle's nozzle; once the bottle has tipped over, it runs down.
  shampoo._particle = Emitter("Pour", root->transform(), {0, 0.65f, -0.05f}, BathArt::Drop(),
                              {colour.product, Palette::Lighter(colour.product, 0.4f)}, 40, {1.2f, 2}, 0.6f);
  shampoo.AnimatedObject = ShowRegistry::Template(row.kind, row.colour);
  return root->AddComponent<Shampoo>(shampoo);
}

}  // namespace HandProducts
