/*
 * Turns the rows of the product table into the bath's product templates and paints two pictures
 * for the tub and the list. Register walks the rows once per engine and picks a maker by the row's
 * kind: MakeBall here for bath salts, HandProducts for sponges and shampoos. MakeBall puts
 * together a ball with its picture, the shared plop sound and the show it starts. The duck picture
 * and the sound are created under a once flag, while a mask is painted on each call.
 */
#include "content/bath/BathProducts.h"

#include <memory>
#include <mutex>
#include <string>

#include "bath/BathItem.h"
#include "bath/BathManager.h"
#include "content/EngineTemplates.h"
#include "content/bath/HandProducts.h"
#include "content/effects/ShowRegistry.h"
#include "content/items/ProductTable.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Levels.h"
#include "content/kit/sound/SoundStore.h"
#include "effects/BathSaltAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/render/SpriteRenderer.h"

namespace BathProducts {
namespace {
using Colour = BathItemColor;
// The ball's picture is this small: grown 20 times it is about 2.5 units across as it vanishes.
constexpr float kBallPictureScale = 0.11f;
constexpr int kBallOrder = 30;

AudioClipPtr Plop() {
  static AudioClipPtr clip;
  static std::once_flag once;
  std::call_once(once, [] {
    // Made when first played (or ahead, in the background) and kept between runs.
    clip = SoundStore::Lazy(SoundStore::KeyOf("BathProducts::Plop"), [] {
      Sound s = SoundEffects::Bloop(17);
      s.Mix(SoundEffects::Splash(18).Gain(0.5f), 0.04f);
      // Levelled after the mix, so that 0.6 applies to bloop and splash together.
      return s.Normalize(0.6f).ToClip("bath-salt-plop");
    }, "bath-salt-plop");
  });
  return clip;
}

BathItem* MakeBall(const ProductTable::Row& row) {
  GameObject* root = GameObject::CreateTemplate(ProductTable::ItemName(row) + "_Ball");
  // The picture gets a child object of its own, so its small scale doesn't touch the root, which
  // carries the sound and the Bathsalt component.
  GameObject* picture = GameObject::Create("Ball", root->transform());
  picture->transform()->SetLocalScale({kBallPictureScale, kBallPictureScale, 1});
  auto* sprite = picture->AddComponent<SpriteRenderer>();
  sprite->sprite = row.picture(row.colour);
  sprite->sortingOrder = kBallOrder;
  auto* plop = root->AddComponent<AudioSource>();
  plop->clip = Plop();
  plop->playOnAwake = true;
  plop->volume = kEffectsVolume;
  // The settings are filled in on a local Bathsalt first and handed to AddComponent together, so
  // the component is added with its show already named.
  Bathsalt ball;
  ball.HasItemIntro = true;
  ball.AnimatedObject = ShowRegistry::Template(row.kind, row.colour);
  return root->AddComponent<Bathsalt>(ball);
}

}  // namespace

std::vector<BathItem*> Register() {
  static EngineTemplates<BathItem> products;
  return products.Get([](auto add) {
    for (const ProductTable::Row& row : ProductTable::Rows()) {
      BathItem* product = nullptr;
      switch (row.kind) {
        case Item::ItemType::WASHING_BATHSALT: product = MakeBall(row); break;
        case Item::ItemType::WASHING_SPONGE: product = HandProducts::MakeSponge(row); break;
        case Item::ItemType::WASHING_SHAMPOO: product = HandProducts::MakeShampoo(row); break;
        // Inside the switch, continue belongs to the for loop: a row of another kind skips add as
        // well, so product is never null below.
        default: continue;
      }
      // The key is the folder and the template's own name, as in
      // "Bathing_Items_Data/BathSalt_Blue_Ball". Templates are added in row order, which the
      // pairing with the items relies on.
      add(std::string(kFolder) + "/" + product->gameObject()->name, product);
    }
  });
}

PicturePtr DuckPicture() {
  static PicturePtr picture;
  static std::once_flag once;
  std::call_once(once, [] {
    PictureCanvas c(160, 140);
    // The body's centre, from which every part is placed. Tail and beak already span about x = 6
    // to 153 of the 160 pixels, so moving it sideways soon cuts one off.
    const Vector2 at{74, 90};
    Shape body = Shape::Ellipse(at, {56, 34})
                     .SmoothUnion(Shape::Circle({at.x + 28, at.y - 40}, 27), 12)
                     .SmoothUnion(Shape::Ellipse({at.x - 52, at.y - 14}, {16, 11}), 10);
    c.Draw(body, {.fill = Paint::Linear({0, 20}, {0, 124}, Palette::Lighter(Palette::Yellow, 0.45f), Palette::Gold),
                  .outline = Palette::Ink,
                  .outlineWidth = 6,
                  .shadow = ::Shadow{}});
    // Empty braces leave the optional shadow unset, whereas ::Shadow{} on the body sets one with
    // default values.
    c.Draw(Shape::Ellipse({at.x + 62, at.y - 36}, {17, 8}), {.fill = Paint(Palette::Orange), .outline = Palette::Ink,
                                                            .outlineWidth = 4, .shadow = {}});
    c.Fill(Shape::Circle({at.x + 35, at.y - 48}, 5.5f), Paint(Palette::Ink));
    c.Fill(Shape::Circle({at.x + 33, at.y - 50}, 2), Paint(Palette::White));
    c.Fill(Shape::Ellipse({at.x + 18, at.y - 30}, {9, 5}), Paint(Palette::Cheek));
    c.Fill(Shape::Curve({at.x - 30, at.y - 4}, {at.x - 6, at.y + 14}, {at.x + 16, at.y - 6}, 5),
           Paint(Palette::WithAlpha(Palette::Lighter(Palette::Gold, -0.2f), 0.8f)));
    picture = std::make_shared<Picture>(c.ToPicture(100, {0.5f, 0.5f}, "tub-duck"));
  });
  return picture;
}

PicturePtr MaskPicture(Vector2 size) {
  // World units become pixels at 50 per unit and fractions are dropped: 1.25 units give 62 pixels,
  // which show as 1.24 units.
  const int w = static_cast<int>(size.x * 50), h = static_cast<int>(size.y * 50);
  PictureCanvas c(w, h);
  c.Fill(Shape::RoundedRect({w / 2.0f, h / 2.0f}, {w - 2.0f, h - 2.0f}, 24), Paint(Palette::White));
  return std::make_shared<Picture>(c.ToPicture(50, {0.5f, 0.5f}, "list-mask"));
}

}  // namespace BathProducts
