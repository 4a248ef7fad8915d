// "Washing": the bath. A cosy bathroom with a white clawfoot tub in the middle; the unicorn from the
// lobby sits in it, still muddy from its fall. On the left three round category buttons (bath salts,
// sponges, shampoos) open a frosted panel that slides in with the owned items of that kind; picking
// one brings its product into the bath, where it starts its show. A flask button at the top right
// leads back to the laboratory.
//
// The tub ("BathTub", which can float) hangs under "BathTubAnchor" at the origin; the character rests
// at world (-8.14, -4.82, 0.1) inside the tub, its drawing on a child placed where it sits in the water.

#include <memory>
#include <string>
#include <vector>

#include "bath/BathItem.h"
#include "bath/BathItemsDataSO.h"
#include "bath/BathManager.h"
#include "bath/BoneFollower.h"
#include "bath/Character.h"
#include "bath/Controller.h"
#include "bath/ScrollItemsClip.h"
#include "content/ApplicationRoot.h"
#include "content/art/FadingEmitter.h"
#include "content/bath/BathArt.h"
#include "content/bath/BathColours.h"
#include "content/bath/BathFoam.h"
#include "content/bath/BathProducts.h"
#include "content/bath/ShowerObjects.h"
#include "content/bath/BathSounds.h"
#include "content/bath/BathVoices.h"
#include "content/bath/DecorSounds.h"
#include "content/characters/Characters.h"
#include "content/items/BathingItems.h"
#include "content/items/ItemArt.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "inventory/Item.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/AppDefaultButton.h"
#include "toolkit/motion/FloatingMovement.h"
#include "toolkit/motion/TouchAnswer.h"
#include "toolkit/screen/ScreenResolution.h"
#include "toolkit/screen/ScrollController.h"

namespace {
using Colour = BathItemColor;

// Drawing order, back to front.
enum Order {
  kBackdrop = -100,
  kDecor = -99,
  kTubBack = -30,
  kWaterBack = -25,
  kShadowOrder = -22,
  kFoamBack = -20,
  kBackParticles = -18,
  kCharacterOrder = 0,
  kWaterFront = 10,
  kTubFront = 12,
  kTubFigure = 15,
  kFoamFront = 14,
  kFrontParticles = 16,
  kProduct = 30,
  kSnowBalls = 35,
  kConnector = 55,
  kButtons = 70,
  kPanelCanvas = 50,
};

// Where the tub's rim sits, where the character's drawing stands (its feet, hidden in the water),
// and the character's resting point.
constexpr Vector3 kRim{0.6f, -1.15f, 0};
// The tub's pictures are drawn large and shown at this scale.
constexpr float kTubScale = 0.82f;
constexpr Vector3 kCharacterRest{-8.14f, -4.82f, 0.1f};
constexpr Vector3 kBodyFeet{0.2f, -2.25f, 0};
constexpr float kCharacterScale = 0.95f;

// The category column and the panel.
constexpr float kButtonX = -5.58f;
constexpr float kButtonY[3] = {1.85f, 0.3f, -1.25f};
constexpr float kButtonRadius = 0.62f;
// The buttons lie nearer the camera than a resting product's grab-anywhere box, which covers them.
constexpr float kButtonDepth = -0.2f;
constexpr Vector3 kSubMenuAnchor{-3.88f, 0.05f, 0};
// World units per panel unit, the panel's size in its own units, and the items' scale in it.
constexpr float kPanelScale = 0.02f;
constexpr Vector2 kPanelSize{100, 330};
constexpr float kItemScale = 0.9f / kPanelScale;

using CommonObjects::Sprite;

RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
  auto* rect = go->GetComponent<RectTransform>();
  if (!rect) rect = go->AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->pivot = pivot;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

ParticleSystem* Emitter(const std::string& name, Transform* parent, const BathColours::EmitterLook& look) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(look.at);
  // Each colour's emitters wait switched off until the bath takes that colour, and play then.
  go->SetActive(false);
  return AddFadingEmitter(go,
                          {.picture = look.picture(), .colours = look.colours, .rate = look.rate, .lifetime = look.lifetime,
                           .speed = look.speed, .size = look.size, .rotation = look.rotation, .gravity = look.gravity,
                           .shape = ParticleSystemShapeType::Box, .box = look.box, .maxParticles = 120,
                           .playOnAwake = true},
                          kFrontParticles);
}

// The colour records with their emitters, one per row of the colour table, in its order.
std::vector<BathManager::BathEffect> ColourRecords(Transform* effects, Ref<ParticleSystem>& bubbles) {
  std::vector<BathManager::BathEffect> records;
  for (const BathColours::Row& row : BathColours::Rows()) {
    const bool plain = row.colour == Colour::DEFAULT;
    BathManager::BathEffect e;
    e._name = row.key;
    e._inAnimFront = BathFoam::BathIn(row.colour);
    e._idleAnimFront = BathFoam::BathIdle(row.colour);
    e._outAnimFront = BathFoam::BathOut(row.colour);
    e._soloFoamColor = row.spongeFoam;
    e._waterFront = BathArt::WaterFront(row.colour);
    e._waterBack = BathArt::WaterBack(row.colour);
    e._hasShadow = row.hasShadow;
    // Entry 0 of the default record is the bubble emitter.
    ParticleSystem* emitter = Emitter(plain ? std::string("Bubbles") : "Particles_" + row.key, effects, row.emitter);
    if (plain) bubbles = emitter;
    e._particles.push_back(emitter);
    // The bubbles of a sponge or shampoo in this colour.
    e._particlesMaterials.push_back(plain ? nullptr : BathArt::TintedBubble(row.colour));
    records.push_back(e);
  }
  return records;
}

SkeletonAnimation* Foam(const char* name, SkeletonDataAssetPtr asset, Vector3 at, int order, Transform* parent) {
  SkeletonAnimation* foam = SkeletonAnimation::NewSkeletonAnimationGameObject(std::move(asset), parent);
  foam->gameObject()->name = name;
  foam->transform()->SetLocalPosition(at);
  foam->sortingOrder = order;
  return foam;
}

// The tub's own little figure: a rubber duck that bobs on the rim.
SkeletonDataAssetPtr TubDuck() {
  static SkeletonDataAssetPtr asset;
  if (asset) return asset;
  auto data = std::make_shared<SkeletonData>("tub-duck");
  data->AddBone("root");
  data->AddBone("duck", "root");
  data->AddSlot("duck", "duck", {.Picture = BathProducts::DuckPicture(), .Y = 0.28f, .ScaleX = 0.5f, .ScaleY = 0.5f});
  const auto ease = KeyCurve::EaseInOut();
  data->AddAnimation("idle")
      .RotateKeys("duck", {{0, -6, ease}, {0.9f, 6, ease}, {1.8f, -6}})
      .ScaleKeys("duck", {{0, {1, 1}, ease}, {0.45f, {1.04f, 0.96f}, ease}, {0.9f, {1, 1}, ease}, {1.35f, {1.04f, 0.96f}, ease}, {1.8f, {1, 1}}})
      .Duration = 1.8f;
  asset = SkeletonDataAsset::Create(data);
  return asset;
}

// The snowball the character throws in the snow show: a ball with a little trail.
GameObject* SnowBallTemplate() {
  GameObject* ball = GameObject::CreateTemplate("SnowBall");
  auto* sprite = ball->AddComponent<SpriteRenderer>();
  sprite->sprite = BathArt::SnowBall();
  sprite->sortingOrder = kSnowBalls;
  GameObject* trailObject = GameObject::Create("Trail", ball->transform());
  auto* trail = trailObject->AddComponent<TrailRenderer>();
  trail->startWidth = 0.25f;
  trail->startColor = Palette::WithAlpha(Palette::White, 0.8f);
  trail->sortingOrder = kSnowBalls - 1;
  return ball;
}

// A piece of decor on the wall that wobbles and sounds when touched: its picture stands at `at`
// (world), its touch area is `area` around `centre` (relative to `at`).
GameObject* Decor(const char* name, PicturePtr picture, Vector3 at, Vector2 centre, Vector2 area, AudioClipPtr sound,
                  float squash, float rock) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(at);
  if (picture) Sprite("Picture", std::move(picture), {}, 1, kDecor, go->transform());
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetOffset(centre);
  box->SetSize(area);
  box->SetIsTrigger(true);
  TouchAnswer answer;
  answer._sounds = {std::move(sound)};
  answer._squash = squash;
  answer._rock = rock;
  go->AddComponent<TouchAnswer>(answer);
  return go;
}

// The window, the bottles, the duck and the plant on the wall; they stand where the bathroom's
// picture leaves room for them (on its shelf, in its window frame).
void WallDecor() {
  Decor("Window", BathArt::Window(), {4.0f, 2.34f, 4}, {0, -0.1f}, {3.0f, 2.2f}, DecorSounds::WindowSwish(), 0.03f, 1.5f);
  GameObject* bottles = Decor("Bottles", nullptr, {-2.91f, 2.19f, 4}, {0, 0.5f}, {1.7f, 1.2f}, DecorSounds::BottleTink(), 0.1f, 7);
  Sprite("TallBottle", BathArt::ShelfBottle(0), {-0.43f, 0, 0}, 1, kDecor, bottles->transform());
  Sprite("SmallBottle", BathArt::ShelfBottle(1), {0.43f, 0, 0}, 1, kDecor, bottles->transform());
  const std::vector<AudioClipPtr>& squeaks = BathSounds::DucksSound();
  Decor("ShelfDuck", BathArt::ShelfDuck(), {-1.09f, 2.22f, 4}, {0, 0.45f}, {0.95f, 1.1f}, squeaks.empty() ? nullptr : squeaks[0],
        0.14f, 10);
  Decor("Plant", BathArt::Plant(), {-0.14f, 2.12f, 4}, {0, 0.55f}, {0.95f, 1.2f}, DecorSounds::PlantRustle(), 0.08f, 6);
}

Item* CategoryItem(const char* name, Item::ItemType type, Transform* parent) {
  // A category button stands for its kind with an item of that type (only the type is read).
  GameObject* go = GameObject::Create(name, parent);
  Item item;
  item.Type = type;
  return go->AddComponent<Item>(item);
}
}  // namespace

void BuildWashingScene() {
  // A scene opened on its own holds the application root too (a later copy goes at once).
  ApplicationRoot::Create();
  BathingItems::Templates();
  Camera* camera = CommonObjects::MainCamera(Palette::Lighter(Palette::Mint, 0.4f));
  camera->gameObject()->AddComponent<ScreenResolution>();
  Sprite("Bathroom", BathArt::Bathroom(), {0, 0, 5}, 1, kBackdrop);
  Sprite("BathroomSurround", BathArt::BathroomSurround(), {0, 0, 6}, 1, kBackdrop - 1);
  WallDecor();

  LevelPieces::CreateProgressEffects();
  LevelPieces::CreateFade();

  // The tub and everything in it.
  GameObject* anchor = GameObject::Create("BathTubAnchor");
  GameObject* tub = GameObject::Create("BathTub", anchor->transform());
  FloatingMovement floating;
  floating.Enabled = false;
  floating._xMaxAmplitude = 0.12f;
  floating._yMaxAmplitude = 0.18f;
  floating._maxRotation = 6;
  tub->AddComponent<FloatingMovement>(floating);
  Sprite("TubBack", BathArt::TubBack(), kRim, kTubScale, kTubBack, tub->transform());
  SpriteRenderer* waterBack = Sprite("WaterBack", BathArt::WaterBack(Colour::DEFAULT), kRim + Vector3{0, -0.04f, 0}, kTubScale, kWaterBack, tub->transform());
  SpriteRenderer* shadow = Sprite("Shadow", BathArt::Shadow(), {kBodyFeet.x, kRim.y + 0.12f, 0}, 1.0f, kShadowOrder, tub->transform());
  SkeletonAnimation* backFoam = Foam("FoamBack", BathFoam::Back(), {kRim.x, kRim.y + 0.05f, 0}, kFoamBack, tub->transform());
  backFoam->transform()->SetLocalScale({0.8f, 0.6f, 1});
  SpriteRenderer* waterFront = Sprite("WaterFront", BathArt::WaterFront(Colour::DEFAULT), kRim + Vector3{0, -0.04f, 0}, kTubScale, kWaterFront, tub->transform());
  Sprite("TubFront", BathArt::TubFront(), kRim, kTubScale, kTubFront, tub->transform());
  SkeletonAnimation* frontFoam = Foam("FoamFront", BathFoam::Front(), {kRim.x, kRim.y - 0.44f, 0}, kFoamFront, tub->transform());
  frontFoam->transform()->SetLocalScale({0.86f, 0.62f, 1});

  GameObject* figure = GameObject::Create("TubFigure", tub->transform());
  figure->transform()->SetLocalPosition({kRim.x + 2.2f, kRim.y + 0.05f, 0});
  figure->AddComponent<SkeletonAnimation>(TubDuck())->sortingOrder = kTubFigure;
  figure->AddComponent<BathTubCharacter>();
  // The duck squeaks and wobbles when touched.
  auto* duckArea = figure->AddComponent<CircleCollider2D>();
  duckArea->SetOffset({0, 0.3f});
  duckArea->SetRadius(0.5f);
  duckArea->SetIsTrigger(true);
  TouchAnswer duckAnswer;
  duckAnswer._sounds = BathSounds::DucksSound();
  duckAnswer._squash = 0.16f;
  duckAnswer._rock = 12;
  figure->AddComponent<TouchAnswer>(duckAnswer);

  // The character: its object at the resting point, its drawing where it sits in the water.
  GameObject* characterObject = GameObject::Create("Character", tub->transform());
  characterObject->transform()->SetPosition(kCharacterRest);
  GameObject* body = GameObject::Create("Body", characterObject->transform());
  body->transform()->SetPosition(kBodyFeet);
  body->transform()->SetLocalScale({kCharacterScale, kCharacterScale, 1});
  auto* skeleton = body->AddComponent<SkeletonAnimation>(Characters::Unicorn());
  skeleton->sortingOrder = kCharacterOrder;
  auto* own = characterObject->AddComponent<CapsuleCollider2D>();
  own->SetOffset({kBodyFeet.x - kCharacterRest.x, 0.2f - kCharacterRest.y});
  own->SetSize({2.2f, 3.2f});
  own->SetIsTrigger(true);
  // The sponge's and the shampoo's ways onto the character ("Player"), live only for their kind.
  GameObject* spongeArea = GameObject::Create("SpongeArea", characterObject->transform());
  spongeArea->tag = "Player";
  spongeArea->transform()->SetPosition({kBodyFeet.x, 0.2f, 0});
  auto* spongeCollider = spongeArea->AddComponent<CapsuleCollider2D>();
  spongeCollider->SetSize({2.0f, 3.0f});
  spongeCollider->SetIsTrigger(true);
  spongeCollider->SetEnabled(false);
  GameObject* shampooArea = GameObject::Create("ShampooArea", characterObject->transform());
  shampooArea->tag = "Player";
  shampooArea->transform()->SetPosition({kBodyFeet.x, 1.55f, 0});
  auto* shampooCollider = shampooArea->AddComponent<BoxCollider2D>();
  shampooCollider->SetSize({2.4f, 1.6f});
  shampooCollider->SetIsTrigger(true);
  shampooCollider->SetEnabled(false);
  GameObject* face = GameObject::Create("Face", characterObject->transform());
  face->transform()->SetPosition({kBodyFeet.x, 0.5f, 0});
  face->AddComponent<CircleCollider2D>()->SetRadius(0.9f);
  FaceCollision faceCollision;
  faceCollision._impactSFX = BathSounds::FaceImpact();
  face->AddComponent<FaceCollision>(faceCollision);
  // Trails riding the hands (the ends of the arms), off unless a show switches them on.
  Character character;
  for (float side : {-1.0f, 1.0f}) {
    GameObject* hand = GameObject::Create(side < 0 ? "TrailLeft" : "TrailRight", body->transform());
    hand->transform()->SetLocalPosition({side * 0.95f, 1.55f, 0});
    BoneFollower follower;
    follower._skeleton = skeleton;
    follower._bone = side < 0 ? "arm_l" : "arm_r";
    follower._offset = {0, -0.62f};
    hand->AddComponent<BoneFollower>(follower);
    auto* trail = hand->AddComponent<TrailRenderer>();
    trail->startWidth = 0.22f;
    trail->startColor = Palette::WithAlpha(Palette::Lighter(Palette::Sky, 0.4f), 0.85f);
    trail->endColor = Palette::WithAlpha(Palette::White, 0);
    trail->sortingOrder = kFrontParticles;
    (side < 0 ? character._trailLeft : character._trailRight) = trail;
  }
  character._rangeTime = {1.5f, 3};
  character._prefab = SnowBallTemplate();
  character._throwBallHit = BathSounds::SnowballHit();
  const BathVoices::Sets& voices = BathVoices::Get();
  character._laughs = voices.laughs;
  character._sad = voices.sad;
  character._scare = voices.scare;
  character._yeahs = voices.yeahs;
  character._surprise = voices.surprise;
  character._ohs = voices.ohs;
  character._disgust = voices.disgust;
  character._rainbows = voices.rainbows;
  character._waws = voices.waws;
  character._glups = voices.glups;
  Character* bather = characterObject->AddComponent<Character>(character);
  // A touch nothing else claims makes the character giggle and wiggle; its face passes its touches on.
  TouchAnswer giggle;
  giggle._skeleton = skeleton;
  giggle._rest = "idle";
  giggle._reactions = {"laugh"};
  giggle._sounds = voices.laughs;
  giggle._wobble = body->transform();
  giggle._squash = 0.05f;
  giggle._rock = 3;
  TouchAnswer* giggling = characterObject->AddComponent<TouchAnswer>(giggle);
  TouchAnswer faceAnswer;
  faceAnswer._answerer = giggling;
  face->AddComponent<TouchAnswer>(faceAnswer);

  // The colours of the bath.
  GameObject* effects = GameObject::Create("BathEffects", tub->transform());
  effects->transform()->SetLocalPosition(kRim);
  BathManager manager;
  manager._waterFront = waterFront;
  manager._waterBack = waterBack;
  manager._shadow = shadow;
  manager._frontFoam = frontFoam;
  manager._backFoam = backFoam;
  manager._prewarm = true;
  manager._defaultParticle = BathArt::Bubble();
  Ref<ParticleSystem> bubbles;
  manager._bathEffect = ColourRecords(effects->transform(), bubbles);
  BathManager* bathManager = effects->AddComponent<BathManager>(manager);

  GameObject* snowBalls = GameObject::Create("SnowBalls");
  GameObject* explosionObject = GameObject::Create("ParticleExplosion");
  explosionObject->transform()->SetLocalPosition({kBodyFeet.x, 0.4f, 0});
  auto* explosion = explosionObject->AddComponent<ParticleSystem>();
  explosion->texture = BathArt::Bubble();
  explosion->main.playOnAwake = false;
  explosion->main.loop = false;
  explosion->main.duration = 0.5f;
  explosion->main.startLifetime = {0.5f, 0.9f};
  explosion->main.startSpeed = {2, 4};
  explosion->main.startSize = {0.15f, 0.35f};
  explosion->main.gravityModifier = 0.3f;
  explosion->emission.rateOverTime = 0;
  explosion->emission.bursts = {{0, 30}};
  explosion->shape.shapeType = ParticleSystemShapeType::Point;
  explosion->sortingOrder = kFrontParticles;

  // The category menu: three buttons on the left, their connectors, and the sliding panel.
  GameObject* menu = GameObject::Create("SubMenuRoot");
  GameObject* subMenuAnchor = GameObject::Create("SubMenuAnchor", menu->transform());
  subMenuAnchor->transform()->SetLocalPosition(kSubMenuAnchor);
  GameObject* panel = GameObject::Create("SubMenu", subMenuAnchor->transform());
  panel->transform()->SetLocalPosition({Washing::Controller::kSubMenuOut, 0, 0});
  panel->transform()->SetLocalScale({kPanelScale, kPanelScale, 1});
  auto* canvas = panel->AddComponent<Canvas>();
  canvas->renderMode = Canvas::RenderMode::WorldSpace;
  canvas->sortingOrder = kPanelCanvas;
  Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, kPanelSize);
  GameObject* board = GameObject::Create("Board", panel->transform());
  Place(board, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {10, 10});
  auto* boardImage = board->AddComponent<Image>();
  boardImage->sprite = BathArt::Panel();
  // The panel's pictures leave every press to the items lying on them.
  boardImage->raycastTarget = false;
  GameObject* viewport = GameObject::Create("Viewport", panel->transform());
  RectTransform* viewRect = Place(viewport, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-12, -24});
  (void)viewRect;
  auto* viewportBox = viewport->AddComponent<BoxCollider2D>();
  viewportBox->SetSize({kPanelSize.x - 12, kPanelSize.y - 24});
  viewportBox->SetIsTrigger(true);
  viewportBox->SetEnabled(false);
  GameObject* maskObject = GameObject::Create("ListMask", panel->transform());
  maskObject->transform()->SetLocalScale({1 / kPanelScale, 1 / kPanelScale, 1});
  maskObject->AddComponent<SpriteMask>()->sprite = BathProducts::MaskPicture({(kPanelSize.x - 12) * kPanelScale, (kPanelSize.y - 24) * kPanelScale});
  GameObject* content = GameObject::Create("Content", viewport->transform());
  RectTransform* contentRect = Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 300});
  auto* layout = content->AddComponent<VerticalLayoutGroup>();
  layout->padding.top = 42;
  layout->padding.bottom = 42;
  layout->childAlignment = TextAnchor::UpperCenter;
  layout->spacing = Washing::Controller::kItemSpacing;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  content->AddComponent<ScrollItemsClip>()->_viewport = viewportBox;
  content->SetActive(false);
  auto* scroll = panel->AddComponent<ScrollRect>();
  scroll->content = contentRect;
  scroll->viewport = viewport->GetComponent<RectTransform>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->acceptsWorldPresses = true;
  ScrollController list;
  list._contentContainer = contentRect;
  list._verticalLayoutGroup = layout;
  list._scaleMultiplier = kItemScale;
  auto* scrollController = panel->AddComponent<ScrollController>(list);

  struct Category {
    const char* name;
    Item::ItemType type;
    PicturePtr icon;
    Color pad;
  };
  const Category categories[3] = {
      {"BathSalts", Item::ItemType::WASHING_BATHSALT, ItemArt::BathSalt(Colour::ROSE), Palette::Sky},
      {"Sponges", Item::ItemType::WASHING_SPONGE, ItemArt::Sponge(Colour::YELLOW), Palette::Mint},
      {"Shampoos", Item::ItemType::WASHING_SHAMPOO, ItemArt::Shampoo(Colour::BLUE), Palette::Pink},
  };
  std::vector<Ref<Transform>> buttons;
  Ref<GameObject> connectors[3];
  std::vector<AppDefaultButton*> categoryButtons;
  for (int i = 0; i < 3; ++i) {
    const Category& c = categories[i];
    AppDefaultButton* button = LevelPieces::CreateButton(c.name, BathArt::ButtonPad(c.pad), menu->transform(), kButtonRadius);
    button->transform()->SetLocalPosition({kButtonX, kButtonY[i], kButtonDepth});
    SpriteRenderer* pad = button->GetComponentInChildren<SpriteRenderer>(true);
    pad->sortingOrder = kButtons;
    pad->transform()->SetLocalScale({0.82f, 0.82f, 1});
    SpriteRenderer* icon = Sprite("Icon", c.icon, {0, 0.02f, 0}, 0.82f, kButtons + 1, pad->transform());
    (void)icon;
    buttons.push_back(button->transform());
    categoryButtons.push_back(button);
    SpriteRenderer* connector = Sprite("Connector", BathArt::Connector(), {kButtonX + 0.78f, kButtonY[i], 0}, 0.9f, kConnector, menu->transform());
    connector->gameObject()->SetActive(false);
    connectors[i] = connector->gameObject();
  }

  // The level.
  GameObject* level = GameObject::Create("Controller");
  Washing::Controller controller;
  controller.gameName = "Washing";
  controller.backgroundSound = BathSounds::Music();
  controller.playInstructionOnEnter = false;
  controller.ScrollController = scrollController;
  controller.BathItemsData = std::make_shared<BathItemsDataSO>();
  controller.BathManager = bathManager;
  controller.Character = bather;
  controller.ParentSnowBall = snowBalls->transform();
  controller.SubMenu = panel;
  controller._timeShowSubmenu = 0.3f;
  controller._bathsaltConnector = connectors[0];
  controller._spongeConnector = connectors[1];
  controller._shampooConnector = connectors[2];
  controller.ParticleExplosion = explosion;
  controller._characterCollider = spongeCollider;
  controller._shampooCollider = shampooCollider;
  controller.BubbleExplode = BathSounds::BubbleExplode();
  controller.BasketBouncing = BathSounds::BasketBouncing();
  controller.WaterSplash = BathSounds::WaterSplash();
  controller.DucksSound = BathSounds::DucksSound();
  controller.GenericSong = BathSounds::Music();
  controller.HandPrefab = LevelPieces::HandTemplate();
  controller._BtButtons = buttons;
  Washing::Controller* bath = level->AddComponent<Washing::Controller>(controller);
  // A change of show, and the snowball game, own the character.
  giggling->Claimed = [bath = Ref<Washing::Controller>(bath), bather = Ref<Character>(bather)] {
    return (bath && bath->IsChanging) || (bather && bather->_canHit);
  };
  for (int i = 0; i < 3; ++i) {
    Ref<Item> category = CategoryItem((std::string("Category_") + categories[i].name).c_str(), categories[i].type, level->transform());
    categoryButtons[static_cast<size_t>(i)]->OnClick.Add<Washing::Controller>(
        bath, std::function<void(Washing::Controller&)>([category](Washing::Controller& c) { c.LoadScrollItems(category.get()); }));
  }

  // Back to the laboratory, at the top right.
  AppDefaultButton* back = LevelPieces::CreateButton("BackToLab", BathArt::BackToLab(), nullptr, 0.6f);
  back->transform()->SetLocalPosition({5.55f, 2.75f, kButtonDepth});
  SpriteRenderer* backSprite = back->GetComponentInChildren<SpriteRenderer>(true);
  backSprite->sortingOrder = kButtons;
  backSprite->transform()->SetLocalScale({0.62f, 0.62f, 1});
  back->OnClick.Add(bath, &Washing::Controller::BackToLab);

  // Scrolling the list is not a pick: the listed items' buttons are off while a drag lasts (the end of
  // a drag comes after the release has reached the item under the finger).
  scrollController->_beginScrolling.Add<Washing::Controller>(
      bath, std::function<void(Washing::Controller&)>([](Washing::Controller& c) { c.ToogleButtons(false); }));
  scrollController->_endScrolling.Add<Washing::Controller>(
      bath, std::function<void(Washing::Controller&)>([](Washing::Controller& c) { c.ToogleButtons(true); }));

  // The shower heads beside the window.
  ShowerObjects::Create();

  // The products of the bath's catalogue, in the product table's order.
  BathProducts::Register();
}
