/*
 * Builds the three shower heads and the manager that holds them. Create makes each head with its
 * picture, skeleton, touch area, spray and bubbles, then collects the heads and their particle
 * systems into a ShowerManager, adds the hidden slime and snow decorations, and attaches the
 * manager last. Pictures and skeletons are kept in static slots by head index, so building the
 * showers again reuses them. The index 0 to 2 ties together a head's colour, position, cached art
 * and place in the manager's lists.
 */
#include "content/bath/ShowerObjects.h"

#include <memory>
#include <mutex>
#include <string>

#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "content/bath/BathArt.h"
#include "content/bath/BathColours.h"
#include "content/bath/ShowerSounds.h"
#include "content/kit/MadeOnce.h"
#include "content/kit/picture/Palette.h"
#include "content/kit/picture/PictureCanvas.h"
#include "content/kit/picture/Shape.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonData.h"
#include "toolkit/drag/DragObject.h"

namespace {
constexpr int kOrder = 40;  // in front of the tub and the character, behind the interface
// This and kHeadX are indexed by head number, and the caches and loops below also count to three,
// so adding a head means changing them together.
constexpr Color kHeadColours[] = {Palette::Sky, Palette::Mint, Palette::Pink};
constexpr float kHeadX[] = {3.2f, 4.4f, 5.6f};
constexpr float kHeadY = 1.2f;
constexpr float kHeadScale = 0.5f;

using Kit::Once;

// A round shower head seen from the front, tilted down a little: the rose with its holes, a collar
// and a short handle to hold it by.
PicturePtr Head(int i) {
  static PicturePtr pictures[3];
  return Once(pictures[i], [i] {
    PictureCanvas c(220, 260);
    const Color colour = kHeadColours[i];
    const Style soft{.fill = Paint::Linear({0, 20}, {0, 240}, Palette::Lighter(colour, 0.55f), colour),
                     .outline = Palette::Ink,
                     .outlineWidth = 8,
                     .shadow = Shadow{{5, 8}, 12, Color(0.15f, 0.05f, 0.25f, 0.25f)}};
    c.Draw(Shape::RoundedRect({110, 52}, {46, 92}, 22), soft);  // the handle
    c.Draw(Shape::RoundedRect({110, 112}, {96, 34}, 16), soft);  // the collar
    c.Draw(Shape::Ellipse({110, 176}, {92, 64}), soft);          // the rose
    c.Fill(Shape::Ellipse({110, 188}, {70, 40}), Paint(Palette::Lighter(colour, 0.75f)));
    // The middle row is shifted by 12, half the spacing of 24, so its holes sit between those of
    // its neighbours. The last row loses its two outer holes to follow the curve of the plate,
    // giving 5 + 5 + 3 = 13 holes.
    for (int row = 0; row < 3; ++row)
      for (int col = -2; col <= 2; ++col) {
        if (row == 2 && (col == -2 || col == 2)) continue;
        c.Fill(Shape::Circle({110.0f + col * 24 + (row % 2) * 12 - 6, 168.0f + row * 18}, 5.5f),
               Paint(Palette::WithAlpha(Palette::Ink, 0.65f)));
      }
    c.Fill(Shape::Ellipse({78, 146}, {20, 9}), Paint(Palette::WithAlpha(Palette::White, 0.7f)));
    return std::make_shared<Picture>(c.ToPicture(100, {0.5f, 0.62f}, "shower-head-" + std::to_string(i)));
  });
}

// A head of its own bone, so that "up" and "down" can tilt it.
SkeletonDataAssetPtr HeadSkeleton(int i) {
  static SkeletonDataAssetPtr assets[3];
  return Once(assets[i], [i] {
    auto data = std::make_shared<SkeletonData>("shower-" + std::to_string(i));
    data->AddBone("root");
    data->AddBone("head", "root");
    data->AddSlot("head", "head", {.Picture = Head(i)});
    // The animations share their meeting poses: "up" ends at 20 degrees and {-0.1, 0.14}, exactly
    // where "down" begins, and "down" ends at the rest pose where "up" begins. Change these keys
    // in pairs, or the head jumps when one follows the other.
    auto ease = KeyCurve::EaseInOut();
    // Up: the head rises and turns its spray towards the character, with a little overshoot.
    data->AddAnimation("up")
        .RotateKeys("head", {{0, 0, ease}, {0.15f, -8, ease}, {0.4f, 26, ease}, {0.55f, 20}})
        .TranslateKeys("head", {{0, {0, 0}, ease}, {0.4f, {-0.12f, 0.18f}, ease}, {0.55f, {-0.1f, 0.14f}}})
        .Duration = 0.55f;
    // Down: back to hanging, settling with a small bob.
    data->AddAnimation("down")
        .RotateKeys("head", {{0, 20, ease}, {0.35f, -6, ease}, {0.55f, 0}})
        .TranslateKeys("head", {{0, {-0.1f, 0.14f}, ease}, {0.35f, {0, -0.04f}, ease}, {0.55f, {0, 0}}})
        .Duration = 0.55f;
    auto asset = SkeletonDataAsset::Create(data);
    asset->SetDefaultMix(0.1f);
    return asset;
  });
}

ParticleSystem* Spray(Transform* parent) {
  GameObject* go = GameObject::Create("Water", parent);
  go->transform()->SetLocalPosition({0, -0.4f, 0});
  go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 180));  // the cone opens downwards
  ParticleSystem ps;
  ps.texture = BathArt::Drop();
  // The spray stays off until something plays it, so a new shower starts dry.
  ps.main.playOnAwake = false;
  ps.main.loop = true;
  ps.main.startLifetime = {0.7f, 0.9f};
  ps.main.startSpeed = {3.5f, 4.5f};
  ps.main.startSize = {0.2f, 0.32f};  // drops big enough to read as a shower from across the room
  ps.main.startColor = ParticleStartColor{Palette::Lighter(Palette::Sky, 0.3f), Palette::White};
  // Gravity, speed and rate come from ShowerManager's own constants, so a new spray starts with
  // the manager's default values rather than a second set kept here.
  ps.main.gravityModifier = ShowerManager::_gravityDefaultValue;
  ps.main.simulationSpeed = ShowerManager::_simulatedSpeedDefault;
  // In world space, drops already falling keep their path when the head is dragged, instead of
  // swinging along with it.
  ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps.main.maxParticles = 200;
  ps.emission.rateOverTime = ShowerManager::_quantity;
  ps.shape.shapeType = ParticleSystemShapeType::Cone;
  ps.shape.angle = 14;
  ps.sortingOrder = kOrder - 1;
  return go->AddComponent<ParticleSystem>(ps);
}

Shower* MakeShower(int i, Transform* parent) {
  GameObject* holder = GameObject::Create("ShowerHolder" + std::to_string(i), parent);
  GameObject* go = GameObject::Create("Shower" + std::to_string(i), holder->transform());
  go->transform()->SetLocalPosition({kHeadX[i], kHeadY, -0.3f});
  // The touch area is larger than the head: small fingers miss.
  auto* touch = go->AddComponent<BoxCollider2D>();
  // The heads hang 1.2 apart and each area is 1.15 wide, which leaves a gap of 0.05 between
  // neighbours at rest. A wider area would overlap the next head and make a press there ambiguous.
  touch->SetSize({1.15f, 1.6f});
  touch->SetOffset({0, 0.1f});
  go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  DragObject drag;
  drag._hasDrop = false;
  drag._returnToStartTime = 0.5f;
  go->AddComponent<DragObject>(drag);

  GameObject* art = GameObject::Create("Head", go->transform());
  // The scale sits on this child rather than on the shower itself, so the collider, spray and
  // bubbles keep the sizes given here.
  art->transform()->SetLocalScale({kHeadScale, kHeadScale, 1});
  auto* skeleton = art->AddComponent<SkeletonAnimation>();
  skeleton->skeletonDataAsset = HeadSkeleton(i);
  skeleton->sortingOrder = kOrder;

  // The links are gathered in a local Shower and handed over in one go by AddComponent below, so
  // the component starts out with them already set.
  Shower data;
  data._index = i;
  data._col = touch;
  data._sound = ShowerSounds::Spray();
  data._particle = Spray(go->transform());
  if (i == 2) data._skeleton = skeleton;
  const Vector3 bubbles[] = {{-0.38f, -0.25f, -0.05f}, {0.36f, -0.1f, -0.05f}, {0.04f, -0.52f, -0.05f}};
  const float sizes[] = {0.34f, 0.26f, 0.22f};
  // Index b pairs a position with a size, and _bubbles keeps the same order. The sprites are
  // sorted one step above the head, so the foam is seen on top of it.
  for (int b = 0; b < 3; ++b) {
    GameObject* bubble = GameObject::Create("Bubble", go->transform());
    bubble->transform()->SetLocalPosition(bubbles[b]);
    // The bubbles pop to scale 0 and come back to scale 1: their size is in their picture holder.
    GameObject* look = GameObject::Create("Look", bubble->transform());
    look->transform()->SetLocalScale({sizes[b], sizes[b], 1});
    auto* sprite = look->AddComponent<SpriteRenderer>();
    sprite->sprite = BathArt::Bubble();
    sprite->sortingOrder = kOrder + 1;
    data._bubbles.push_back(bubble);
  }
  GameObject* sprayArea = GameObject::Create("SprayArea", go->transform());
  // The area is centred at -1.5 and 2.2 high, so it runs from -0.4, where the spray leaves the
  // head, down to -2.6. As a child of the shower it moves with the drag, and as a trigger it
  // detects overlaps without pushing anything.
  sprayArea->transform()->SetLocalPosition({0, -1.5f, 0});
  auto* area = sprayArea->AddComponent<BoxCollider2D>();
  area->SetIsTrigger(true);
  area->SetSize({1.2f, 2.2f});
  data._colDucha = area;
  Shower* shower = go->AddComponent<Shower>(data);
  // This comes after the Shower is added because it needs the pointer to the finished component,
  // which links the spray area back to its head.
  sprayArea->AddComponent<ShowerSpray>()->shower = shower;
  return shower;
}
}  // namespace

namespace ShowerObjects {
ShowerManager* Create(Transform* parent) {
  GameObject* go = GameObject::Create("Showers", parent);
  ShowerManager data;
  for (int i = 0; i < 3; ++i) {
    Shower* shower = MakeShower(i, go->transform());
    data._showers.push_back(shower);
    // Both lists grow in the same pass, so one index means the same head in each.
    data._showersParticles.push_back(shower->_particle);
  }
  data._defaultMat = {BathArt::Drop()};
  data._iceMat = BathArt::Snowflake();
  // Slime bubbles and snowflakes that sit on the heads in those looks.
  for (int i = 0; i < 3; ++i) {
    Transform* head = data._showers[i]->transform();
    GameObject* slime = GameObject::Create("SlimeBubble", head);
    slime->transform()->SetLocalPosition({0.3f, 0.35f, -0.06f});
    slime->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* slimeSprite = slime->AddComponent<SpriteRenderer>();
    slimeSprite->sprite = BathArt::SlimeDrop();
    slimeSprite->sortingOrder = kOrder + 2;
    slime->SetActive(false);
    data._slimeEffectBubbles.push_back(slime);
    GameObject* snow = GameObject::Create("SnowCap", head);
    snow->transform()->SetLocalPosition({-0.25f, 0.4f, -0.06f});
    snow->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* snowSprite = snow->AddComponent<SpriteRenderer>();
    snowSprite->sprite = BathArt::Snowflake();
    snowSprite->sortingOrder = kOrder + 2;
    snow->SetActive(false);
    data._snowEffectBubbles.push_back(snow);
  }
  data._looks = BathColours::ShowerLooks();
  // The manager is added last, once its lists, pictures and looks are complete; changes made to
  // the local data after this would not reach it.
  return go->AddComponent<ShowerManager>(data);
}
}  // namespace ShowerObjects
