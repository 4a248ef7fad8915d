// "Lab": the laboratory. The balloon machine stands in a lilac room with the elephant and the rabbit.
// A lever springs out of the machine and pulses until it is pulled; the view swoops down to the maze;
// when the balloon is through, it comes out of the machine's pipe, is presented big with light and
// confetti, and is handed to the elephant, who blows it up with every touch until it bursts into
// bath items. Then the bath ("Washing") follows.

#include "content/ApplicationRoot.h"
#include "content/art/BrandArt.h"
#include "content/characters/Characters.h"
#include "content/items/BathingItems.h"
#include "content/kit/picture/Palette.h"
#include "content/lab/LabArt.h"
#include "content/lab/LabSounds.h"
#include "content/lab/MazeContent.h"
#include "content/shell/LobbySounds.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "lab/CharacterReaction.h"
#include "lab/Lab.h"
#include "lab/LabReward.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/AppDefaultButton.h"
#include "toolkit/screen/ScreenResolution.h"
#include "toolkit/motion/TouchAnswer.h"

namespace {
using Laboratory::CharacterReaction;
using Laboratory::Lab;
using Laboratory::LabReward;

// Drawing order, back to front.
constexpr int kBackdropOrder = 0;
constexpr int kLeverHiddenOrder = 6;
constexpr int kMachineOrder = 10;
constexpr int kGlowOrder = 12;
// The characters stand above the dimming veil, so that they stay bright while it is up.
constexpr int kCharacterOrder = 45;
constexpr int kSmallBalloonOrder = 14;
constexpr int kOverlayOrder = 40;
constexpr int kPresentationOrder = 60;
constexpr int kRewardOrder = 88;

// Where things stand in the room (world units; the view is 17.8 x 10 around the origin).
constexpr Vector3 kMachineAt{-5.3f, -0.6f, 0};
constexpr float kMachineScale = 0.85f;
constexpr Vector3 kLeverAt{-4.7f, -0.9f, 0};
constexpr Vector3 kElephantAt{0.2f, -4.1f, 0};
constexpr Vector3 kRabbitAt{4.5f, -4.1f, 0};
constexpr Vector3 kPipeEnd{-1.4f, 2.1f, 0};
constexpr Vector3 kPresentationAt{1.9f, 0.7f, 0};
// What must be seen whole and kept off the window's edges, around the view's centre, in the room
// and at the maze: the machine and its lever, the characters, the maze's board with its frame.
constexpr Vector2 kPlayArea{7.9f, 4.5f};
// At the balloon on the elephant's trunk.
constexpr Vector3 kRewardAt{1.7f, -0.9f, 0};

GameObject* SpriteObject(const char* name, Transform* parent, PicturePtr picture, Vector3 at, int order, float alpha = 1) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = std::move(picture);
  sprite->sortingOrder = order;
  sprite->color.a = alpha;
  return go;
}

SpriteRenderer* SpriteOf(GameObject* go) { return go->GetComponent<SpriteRenderer>(); }

SkeletonAnimation* Character(const char* name, SkeletonDataAssetPtr asset, Vector3 at, float scale) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* skeleton = go->AddComponent<SkeletonAnimation>(std::move(asset));
  skeleton->AnimationName = "lobby_idle";
  skeleton->loop = true;
  skeleton->sortingOrder = kCharacterOrder;
  return skeleton;
}

ParticleSystem* Confetti(const char* name, Transform* parent, Vector3 at, float angle) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalEulerAngles({0, 0, angle});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->main.duration = 1.5f;
  ps->main.loop = true;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = {1.6f, 2.4f};
  ps->main.startSpeed = {5, 8};
  ps->main.startSize = {0.18f, 0.32f};
  ps->main.startRotation = {0, 360};
  ps->main.startColor = ParticleStartColor{Palette::Pink, Palette::Yellow, Palette::Sky, Palette::Mint, Palette::Lilac, Palette::Orange};
  ps->main.gravityModifier = 0.6f;
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.maxParticles = 160;
  ps->emission.rateOverTime = 50;
  ps->shape.shapeType = ParticleSystemShapeType::Cone;
  ps->shape.radius = 0.3f;
  ps->shape.angle = 20;
  ps->texture = LabArt::Confetti();
  ps->sortingOrder = kPresentationOrder + 4;
  return ps;
}

LabReward* BuildReward() {
  GameObject* go = GameObject::Create("Reward");
  go->transform()->SetLocalPosition(kRewardAt);
  LabReward reward;
  reward._demo = false;
  reward._maxRewards = 6;
  // The light behind the burst: its centre is the balloon's.
  reward._bgs.emplace_back(SpriteOf(SpriteObject("BurstLight", go->transform(), LabArt::Glow(Palette::Yellow), {0, 0, 0}, kRewardOrder, 0)));
  GameObject* rays = SpriteObject("BurstRays", go->transform(), LabArt::SunRays(), {0, 0, 0}, kRewardOrder + 1, 0);
  rays->transform()->SetLocalScale({0.5f, 0.5f, 1});
  reward._bgs.emplace_back(SpriteOf(rays));
  GameObject* light = reward._bgs[0]->gameObject();
  light->transform()->SetLocalScale({2.2f, 2.2f, 1});
  // Scraps of balloon laid out around the centre; they gather there and fly back out when it bursts.
  const Vector3 scraps[] = {{-1.2f, 0.7f, 0}, {1.1f, 0.9f, 0}, {1.4f, -0.5f, 0}, {-1.3f, -0.6f, 0}, {0.1f, 1.3f, 0}, {0.2f, -1.2f, 0}};
  for (int i = 0; i < 6; ++i) {
    GameObject* scrap = SpriteObject("Scrap", go->transform(), LabArt::BalloonScrap(Palette::Pink, i), scraps[i], kRewardOrder + 3, 0);
    scrap->transform()->SetLocalEulerAngles({0, 0, i * 57.0f});
    reward._baloonPieces.emplace_back(SpriteOf(scrap));
  }
  GameObject* burst = SpriteObject("Explosion", go->transform(), LabArt::Burst(), {0, 0, 0}, kRewardOrder + 2, 0);
  burst->transform()->SetLocalScale({0, 0, 1});
  reward._explosion = SpriteOf(burst);
  GameObject* spawn = GameObject::Create("ItemSpawn", go->transform());
  spawn->transform()->SetLocalPosition({0, -0.4f, 0});
  reward._itemSpawn = spawn;
  reward._itemSound = LabSounds::ItemSound();
  reward._music = LabSounds::RewardTune();
  return go->AddComponent<LabReward>(reward);
}
}  // namespace

void BuildLabScene() {
  ApplicationRoot::Create();
  // Make sure the item templates exist before the reward clones them.
  BathingItems::Templates();
  LevelPieces::CreateProgressEffects();
  LevelPieces::CreateFade();

  // The laboratory's view: the camera rides on it when it moves to the maze and back.
  GameObject* view = GameObject::Create("Laboratory");
  Camera* camera = CommonObjects::MainCamera(Palette::Lighter(Palette::Lilac, 0.4f));
  camera->transform()->SetParent(view->transform(), false);
  camera->transform()->SetLocalPosition({0, 0, -10});
  // The room at 16:9 as drawn; other shapes see the room, and the maze below it, whole.
  ScreenResolution fit;
  fit._designHalfHeight = 5;
  fit._designHalfWidth = 0;
  fit._playArea = kPlayArea;
  camera->gameObject()->AddComponent<ScreenResolution>(fit);

  // The room and its machine.
  GameObject* room = SpriteObject("Room", nullptr, LabArt::Backdrop(), {0, 0, 0}, kBackdropOrder);
  SpriteObject("RoomSurround", nullptr, LabArt::BackdropSurround(), {0, 0, 1}, kBackdropOrder - 1);
  GameObject* machine = SpriteObject("Machine", nullptr, LabArt::Machine(), kMachineAt, kMachineOrder);
  machine->transform()->SetLocalScale({kMachineScale, kMachineScale, 1});
  (void)room;
  const Vector3 mouth = kMachineAt + Vector3(LabArt::PipeMouth().x, LabArt::PipeMouth().y, 0) * kMachineScale;
  GameObject* pipeEnd = GameObject::Create("EndPipePos");
  pipeEnd->transform()->SetLocalPosition(kPipeEnd);
  GameObject* brightness = SpriteObject("Brightness", nullptr, LabArt::Glow(Palette::Yellow), kPipeEnd, kGlowOrder);
  brightness->transform()->SetLocalScale({1.4f, 1.4f, 1});
  brightness->SetActive(false);
  GameObject* smallBalloon = SpriteObject("BalloonNeeded", nullptr, LabArt::Balloon(Palette::Pink, 0.8f), mouth, kSmallBalloonOrder);
  smallBalloon->SetActive(false);

  // The lever, hidden in the machine until it springs out.
  GameObject* lever = GameObject::Create("Palanca");
  lever->transform()->SetLocalPosition(kLeverAt);
  lever->transform()->SetLocalScale({0.3f, 0.3f, 1});
  auto* leverArea = lever->AddComponent<BoxCollider2D>();
  leverArea->SetSize({1.5f, 2.3f});
  leverArea->SetOffset({0, 1.0f});
  leverArea->SetIsTrigger(true);
  SpriteObject("LeverPicture", lever->transform(), LabArt::Lever(), {0, 0, 0}, kLeverHiddenOrder);
  LevelPieces::AddTouchParticles(lever);
  AppDefaultButton leverButton;
  leverButton._soundFX = LevelPieces::ClickSound();
  auto* pull = lever->AddComponent<AppDefaultButton>(leverButton);
  lever->SetActive(false);

  // The dimming veil over the room.
  GameObject* overlay = SpriteObject("Overlay", nullptr, BrandArt::WhitePixel(), {0, 0, 0}, kOverlayOrder, 0.55f);
  overlay->transform()->SetLocalScale({6000, 6000, 1});
  SpriteOf(overlay)->color = Palette::WithAlpha(Palette::Ink, 0.55f);
  overlay->SetActive(false);

  // The characters: the elephant blows the balloon, the rabbit cheers.
  SkeletonAnimation* elephant = Character("Elephant", Characters::Elephant(), kElephantAt, 1.3f);
  auto* blowArea = elephant->gameObject()->AddComponent<BoxCollider2D>();
  blowArea->SetSize({2.8f, 3.6f});
  blowArea->SetOffset({0, 1.8f});
  blowArea->SetIsTrigger(true);
  CharacterReaction blowing;
  blowing._character = elephant;
  auto* elephantReaction = elephant->gameObject()->AddComponent<CharacterReaction>(blowing);
  // Before the balloon is handed over, a touch makes the elephant giggle and wiggle; a little
  // further from the camera than the blowing area, which takes the touches once it is on.
  GameObject* giggleArea = GameObject::Create("TouchArea", elephant->transform());
  giggleArea->transform()->SetLocalPosition({0, 0, 0.01f});
  auto* giggleBox = giggleArea->AddComponent<BoxCollider2D>();
  giggleBox->SetSize(blowArea->size());
  giggleBox->SetOffset(blowArea->offset());
  giggleBox->SetIsTrigger(true);
  TouchAnswer giggle;
  giggle._skeleton = elephant;
  giggle._rest = "lobby_idle";
  giggle._reactions = {"laugh"};
  giggle._sounds = {LobbySounds::Laugh2()};
  giggle._wobble = elephant->transform();
  giggle._squash = 0.05f;
  giggle._rock = 3;
  TouchAnswer* elephantGiggle = giggleArea->AddComponent<TouchAnswer>(giggle);

  SkeletonAnimation* rabbit = Character("Rabbit", Characters::Rabbit(), kRabbitAt, 1.2f);
  auto* rabbitArea = rabbit->gameObject()->AddComponent<BoxCollider2D>();
  rabbitArea->SetSize({2.4f, 3.8f});
  rabbitArea->SetOffset({0, 1.9f});
  rabbitArea->SetIsTrigger(true);
  CharacterReaction cheering;
  cheering._character = rabbit;
  cheering._autoReaction = true;
  cheering._timeAnim = 4;
  cheering._animsNames = {"laugh", "ok", "cute", "cute2", "surprise"};
  auto* rabbitReaction = rabbit->gameObject()->AddComponent<CharacterReaction>(cheering);
  rabbitReaction->Event.Add(rabbitReaction, &CharacterReaction::RandomReact);

  // The big balloon's presentation.
  GameObject* presentation = GameObject::Create("EndBalloon");
  presentation->transform()->SetLocalPosition(kPresentationAt);
  GameObject* fondo2 = SpriteObject("Rays", presentation->transform(), LabArt::SunRays(), {0, 0, 0}, kPresentationOrder, 0);
  GameObject* fondo1 = SpriteObject("Light", presentation->transform(), LabArt::LightDisc(), {0, 0, 0}, kPresentationOrder + 1, 0);
  GameObject* sparkles = SpriteObject("Sparkles", presentation->transform(), LabArt::SparkleRing(), {0, 0, 0}, kPresentationOrder + 2, 0);
  GameObject* bigBalloon = SpriteObject("BigBalloon", presentation->transform(), LabArt::Balloon(Palette::Pink, 3.4f), {0, -0.3f, 0}, kPresentationOrder + 5);
  bigBalloon->transform()->SetLocalScale({0, 0, 1});
  bigBalloon->SetActive(false);
  ParticleSystem* confettiLeft = Confetti("ConfettiLeft", presentation->transform(), {-3.5f, -3.5f, 0}, 25);
  ParticleSystem* confettiRight = Confetti("ConfettiRight", presentation->transform(), {3.5f, -3.5f, 0}, -25);
  presentation->SetActive(false);

  LabReward* reward = BuildReward();
  GameObject* minigames = GameObject::Create("Minigames");

  Lab lab;
  lab.GameName = "Washing";
  lab.MinigamesLab = {{"Washing", MazeContent::MazeTemplate()}};
  lab._labReward = reward;
  lab._overlay = overlay;
  lab._palancaCollider = leverArea;
  lab._loadPrefabPos = {0, MazeContent::kMazeY, 0};
  lab._maxTimeMovement = 1.2f;
  lab._minigamesParent = minigames;
  lab._brightness = brightness;
  lab.EndPipePos = pipeEnd;
  lab._parentEndBalloon = presentation;
  lab._bigBalloon = bigBalloon;
  lab._sparkles = SpriteOf(sparkles);
  lab._fondo1 = SpriteOf(fondo1);
  lab._fondo2 = SpriteOf(fondo2);
  lab._particles = {confettiLeft, confettiRight};
  lab._balloonNeeded = smallBalloon;
  lab._yeeis = LabSounds::Yeahs();
  lab._surprise = LabSounds::Surprise();
  lab._fanfare = LabSounds::Fanfare();
  lab._zoom = LabSounds::Zoom();
  lab._blowUp = LabSounds::BlowUp();
  lab._blowExplode = LabSounds::BlowExplode();
  lab._magic = LabSounds::Magic();
  lab._spring = LabSounds::Spring();
  lab.Bubbles = LabSounds::Bubbles();
  lab._rabbit = rabbit;
  lab._elephant = elephant;
  lab._characterCollider = blowArea;
  lab._maxTimesBlowUpBalloon = 4;
  lab._handPrefab = LevelPieces::HandTemplate();
  lab.backgroundSound = LabSounds::Music();
  lab.gameName = "Lab";
  Lab* laboratory = view->AddComponent<Lab>(lab);

  pull->OnClick.Add(laboratory, &Lab::NextStep);
  elephantGiggle->Claimed = [lab = Ref<Lab>(laboratory)] { return !lab || lab->MiniGameEnded(); };
  elephantReaction->Event.Add(laboratory, &Lab::BlowUpBalloon);
}
