#include "content/characters/Characters.h"

#include <functional>
#include <memory>

#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"
#include "platform/skeleton/SkeletonData.h"

namespace Characters {
namespace {
constexpr float kPixelsPerUnit = 100;

PicturePtr Draw(int width, int height, const char* name, const std::function<void(PictureCanvas&, Vector2)>& paint) {
  PictureCanvas canvas(width, height);
  paint(canvas, {width * 0.5f, height * 0.5f});
  return std::make_shared<Picture>(canvas.ToPicture(kPixelsPerUnit, {0.5f, 0.5f}, name));
}

Style Skin(Color colour, Vector2 top, Vector2 bottom) {
  return {.fill = Paint::Linear(top, bottom, Palette::Lighter(colour, 0.5f), colour),
          .outline = Palette::Ink,
          .outlineWidth = 10,
          .shadow = {}};
}

struct Look {
  const char* name;
  Color skin;
};

std::shared_ptr<SkeletonData> BuildCharacter(const Look& look) {
  auto data = std::make_shared<SkeletonData>(look.name);
  data->AddBone("root");
  data->AddBone("body", "root");
  data->AddBone("torso", "body", {.Y = 1.05f});
  data->AddBone("head", "torso", {.Y = 0.8f});
  data->AddBone("eyes", "head", {.Y = 0.85f});
  data->AddBone("mouth", "head", {.Y = 0.45f});
  data->AddSlot("torso", "torso",
                {.Picture = Draw(190, 200, "torso", [&](PictureCanvas& c, Vector2 m) {
                   c.Draw(Shape::Ellipse(m, {80, 85}), Skin(look.skin, {m.x, m.y - 85}, {m.x, m.y + 85}));
                 })});
  data->AddSlot("head", "head",
                {.Picture = Draw(240, 220, "head", [&](PictureCanvas& c, Vector2 m) {
                   c.Draw(Shape::Ellipse(m, {105, 95}), Skin(look.skin, {m.x, m.y - 95}, {m.x, m.y + 95}));
                 }),
                 .Y = 0.9f});
  auto eyes = [](bool open) {
    return Draw(160, 80, open ? "eyes-open" : "eyes-closed", [open](PictureCanvas& c, Vector2 m) {
      for (float side : {-1.0f, 1.0f}) {
        Vector2 e{m.x + side * 45, m.y};
        if (open) {
          c.Fill(Shape::Ellipse(e, {18, 26}), Paint(Palette::Ink));
          c.Fill(Shape::Circle({e.x - 6, e.y - 10}, 7), Paint(Palette::White));
        } else {
          c.Fill(Shape::Arc({e.x, e.y + 8}, 16, 200, 140, 7), Paint(Palette::Ink));
        }
      }
    });
  };
  data->AddSlot("eyes", "eyes", {.Name = "open", .Picture = eyes(true)});
  data->AddAttachment("eyes", {.Name = "closed", .Picture = eyes(false)});
  data->AddSlot("mouth", "mouth", {.Name = "smile", .Picture = Draw(90, 60, "smile", [](PictureCanvas& c, Vector2 m) {
                                     c.Fill(Shape::Arc({m.x, m.y - 20}, 26, 30, 120, 7), Paint(Palette::Ink));
                                   })});
  data->AddAttachment("mouth", {.Name = "open", .Picture = Draw(90, 70, "open", [](PictureCanvas& c, Vector2 m) {
                                  c.Draw(Shape::Ellipse(m, {26, 22}),
                                         {.fill = Paint(Palette::Rose), .outline = Palette::Ink, .outlineWidth = 6, .shadow = {}});
                                })});
  for (const char* coat : {"mud", "ice", "slime"}) data->AddSlot(coat, "torso");
  data->AddSlot("glasses", "eyes");

  auto ease = KeyCurve::EaseInOut();
  for (const std::string& name : AnimationNames()) {
    bool overlay = false;
    for (const OverlayAnimation& o : OverlayAnimations()) overlay = overlay || o.Name == name;
    Animation& a = data->AddAnimation(name);
    if (overlay) {
      a.AlphaKeys(name == "scubaglasses" ? "glasses" : name.rfind("bubble", 0) == 0 ? "mud" : name,
                  {{0, 0, ease}, {0.3f, 1}});
      a.Duration = 0.3f;
      continue;
    }
    a.ScaleKeys("body", {{0, {1, 1}, ease}, {0.5f, {1.03f, 0.97f}, ease}, {1, {1, 1}}});
    a.RotateKeys("head", {{0, 0, ease}, {0.5f, 4, ease}, {1, 0}});
    a.AttachmentKeys("mouth", {{0, name == "idle" || name == "lobby_idle" ? "smile" : "open"}});
    a.AttachmentKeys("eyes", {{0, "open"}, {0.8f, "closed"}, {0.9f, "open"}});
    a.Duration = 1;
  }
  return data;
}

SkeletonDataAssetPtr Make(const Look& look) {
  auto asset = SkeletonDataAsset::Create(BuildCharacter(look));
  asset->SetDefaultMix(0.2f);
  return asset;
}
}  // namespace

const std::vector<std::string>& AnimationNames() {
  static const std::vector<std::string> names = {
      "idle", "ok", "no", "laugh", "surprise", "surprise_idle", "cover", "hit", "dodge", "scare", "angry",
      "angry_idle", "cute", "cute2", "cute_idle", "dance1", "dance2", "dance3", "dance4", "dance5", "mud", "ice",
      "slime", "scubaglasses", "cold", "ice_throw", "ice_laugh", "ice_hit", "ice_dodge", "slime_idle", "slime_hit",
      "slime_dodge", "slime_disgust", "slime_dizzy", "slime_no", "face_water", "face_burned", "face_lemon",
      "fly_idle", "fly_surprise", "fly_fall", "space_idle", "space_surprise", "space_dizzy", "gold", "idle_worms",
      "lobby_idle", "lobby_jump", "bubble1", "bubble2", "bubble3", "bubble4"};
  return names;
}

const std::vector<std::string>& LoopingAnimationNames() {
  static const std::vector<std::string> names = {
      "idle", "surprise_idle", "angry_idle", "cute_idle", "dance1", "dance2", "dance3", "dance4", "dance5",
      "cold", "ice_laugh", "slime_idle", "slime_dizzy", "face_water", "face_burned", "face_lemon", "fly_idle",
      "space_idle", "space_dizzy", "gold", "idle_worms", "lobby_idle", "no", "mud", "ice", "slime", "scubaglasses"};
  return names;
}

const std::vector<OverlayAnimation>& OverlayAnimations() {
  static const std::vector<OverlayAnimation> overlays = {{"mud", 1},     {"ice", 1},     {"slime", 1},
                                                         {"scubaglasses", 2}, {"bubble1", 1}, {"bubble2", 1},
                                                         {"bubble3", 1}, {"bubble4", 1}};
  return overlays;
}

SkeletonDataAssetPtr Unicorn() {
  static const SkeletonDataAssetPtr asset = Make({"unicorn", Palette::White});
  return asset;
}
SkeletonDataAssetPtr Elephant() {
  static const SkeletonDataAssetPtr asset = Make({"elephant", Palette::Grey});
  return asset;
}
SkeletonDataAssetPtr Rabbit() {
  static const SkeletonDataAssetPtr asset = Make({"rabbit", Palette::Cream});
  return asset;
}

SkeletonDataAssetPtr GameLogo() {
  static const SkeletonDataAssetPtr asset = [] {
    auto data = std::make_shared<SkeletonData>("game-logo");
    data->AddBone("root");
    data->AddBone("badge", "root");
    data->AddSlot("badge", "badge", {.Picture = Draw(700, 260, "logo-badge", [](PictureCanvas& c, Vector2 m) {
                                       c.Draw(Shape::RoundedRect(m, {640, 200}, 100),
                                              Skin(Palette::Pink, {m.x, m.y - 100}, {m.x, m.y + 100}));
                                     })});
    auto ease = KeyCurve::EaseInOut();
    data->AddAnimation("in")
        .ScaleKeys("badge", {{0, {0.05f, 0.05f}, ease}, {0.5f, {1.15f, 1.15f}, ease}, {0.8f, {0.95f, 0.95f}, ease},
                             {1, {1, 1}}});
    data->AddAnimation("idle")
        .ScaleKeys("badge", {{0, {1, 1}, ease}, {1, {1.04f, 0.97f}, ease}, {2, {1, 1}}})
        .Duration = 2;
    auto result = SkeletonDataAsset::Create(data);
    result->SetDefaultMix(0.2f);
    return result;
  }();
  return asset;
}
}  // namespace Characters
