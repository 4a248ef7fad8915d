// "Lobby": the first playable scene. A sunny meadow with a mud puddle in front; the rabbit on the
// left and the elephant on the right play a bubble ball between their heads, the little unicorn at
// the back jumps at it, pops it with its horn and lands in the mud; the others laugh, the game's
// logo comes in with the theme jingle, and the lobby leads on by itself. "Menu" shows the same.

#include "app/Transition.h"
#include "content/ApplicationRoot.h"
#include "content/characters/Characters.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/GroundShadow.h"
#include "content/shell/LevelPieces.h"
#include "content/shell/LobbyArt.h"
#include "content/shell/LobbySounds.h"
#include "content/shell/ShellArt.h"
#include "content/characters/Voices.h"
#include "platform/physics/BoxCollider2D.h"
#include "toolkit/motion/TouchAnswer.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/AppDefaultButton.h"
#include "shell/LobbyController.h"
#include "toolkit/screen/ScreenResolution.h"
#include "platform/core/Camera.h"

namespace {
// Drawing order, back to front.
enum Order { kBackdrop = -100, kShadows = -20, kPuddleOrder = -10, kCharacters = 0, kUnicorn = 10, kBall = 30,
             kParticles = 40, kLogo = 60, kButton = 70 };

// Where the characters stand (their feet) and how big they are.
constexpr Vector3 kRabbitFeet{-3.68f, -3.05f, 0};
constexpr Vector3 kElephantFeet{3.0f, -3.25f, 0};
constexpr float kCharacterScale = 1.0f;
// The unicorn's anchor lives under a stage placed so that its final point (-6.67, -4.92) lands in
// the puddle at the front, halfway between the other two; it starts smaller, further back on the
// meadow right above the puddle, so that its jump comes forward and up at the ball.
constexpr Vector3 kUnicornStage{6.33f, 1.5f, 0};
constexpr Vector3 kUnicornStart{-6.67f, -3.1f, 0};
// A little smaller than at the front, for the distance, but of the others' height class.
constexpr float kUnicornStartScale = 0.92f;
constexpr Vector3 kPuddle{-0.34f, -3.55f, 0};

using CommonObjects::Sprite;

SkeletonAnimation* Character(const char* name, SkeletonDataAssetPtr asset, Vector3 feet, float scale, int order,
                             Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(feet);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* skeleton = go->AddComponent<SkeletonAnimation>(std::move(asset));
  skeleton->AnimationName = "lobby_idle";
  skeleton->loop = true;
  skeleton->sortingOrder = order;
  return skeleton;
}

ParticleSystem* MudSplash(Vector3 at) {
  GameObject* go = GameObject::Create("MudParticles");
  go->transform()->SetLocalPosition(at);
  ParticleSystem ps;
  ps.main.duration = 0.3f;
  ps.main.loop = false;
  ps.main.playOnAwake = false;
  ps.main.startLifetime = {0.7f, 1.2f};
  ps.main.startSpeed = {3.5f, 7};
  ps.main.startSize = {0.2f, 0.5f};
  ps.main.startRotation = {0, 360};
  ps.main.startColor = ParticleStartColor({Color::white(), Palette::Lighter(Color::white(), -0.15f)});
  ps.main.gravityModifier = 1.4f;
  ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps.main.maxParticles = 120;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, 36}, {0.12f, 14}};
  ps.shape.shapeType = ParticleSystemShapeType::Cone;
  ps.shape.angle = 55;
  ps.shape.radius = 0.9f;
  ps.sizeOverLifetime = {.enabled = true, .start = 1, .end = 0.6f};
  ps.texture = LobbyArt::MudBlob();
  ps.sortingOrder = kParticles;
  return go->AddComponent<ParticleSystem>(ps);
}

ParticleSystem* BubbleBurst(Vector3 at) {
  GameObject* go = GameObject::Create("BalloonExplosionParticles");
  go->transform()->SetLocalPosition(at);
  ParticleSystem ps;
  ps.main.duration = 0.2f;
  ps.main.loop = false;
  ps.main.playOnAwake = false;
  ps.main.startLifetime = {0.5f, 1.0f};
  ps.main.startSpeed = {2.5f, 6};
  ps.main.startSize = {0.15f, 0.42f};
  ps.main.startColor = ParticleStartColor({Color::white(), Palette::Lighter(Palette::Pink, 0.5f),
                                           Palette::Lighter(Palette::Sky, 0.5f), Palette::Lighter(Palette::Yellow, 0.5f)});
  ps.main.gravityModifier = 0.3f;
  ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps.main.maxParticles = 80;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0, 40}};
  ps.shape.shapeType = ParticleSystemShapeType::Circle;
  ps.shape.radius = 0.35f;
  ps.sizeOverLifetime = {.enabled = true, .start = 1, .end = 0.3f};
  ps.colorOverLifetime = {.enabled = true, .start = Color::white(), .end = Palette::WithAlpha(Palette::White, 0)};
  ps.texture = LobbyArt::Droplet();
  ps.sortingOrder = kParticles;
  return go->AddComponent<ParticleSystem>(ps);
}

// Once the gag is over a touch on a character makes it giggle and wiggle, from the pose the gag
// left it in.
void Giggles(SkeletonAnimation* character, const char* rest, std::vector<AudioClipPtr> voice, Vector2 area,
             LobbyController* lobby) {
  auto* box = character->gameObject()->AddComponent<BoxCollider2D>();
  box->SetSize(area);
  box->SetOffset({0, area.y * 0.5f});
  box->SetIsTrigger(true);
  TouchAnswer answer;
  answer._skeleton = character;
  answer._rest = rest;
  answer._reactions = {"laugh"};
  answer._sounds = std::move(voice);
  answer._squash = 0.05f;
  answer._rock = 3;
  answer.Claimed = [lobby = Ref<LobbyController>(lobby)] { return !lobby || !lobby->GagOver(); };
  character->gameObject()->AddComponent<TouchAnswer>(answer);
}

GameObject* PlayButtonHolder() {
  GameObject* holder = GameObject::Create("PlayButtonAnchor");
  holder->transform()->SetLocalPosition({6.3f, -3.2f, 0});
  AppDefaultButton* button = LevelPieces::CreateButton("PlayButton", ShellArt::PlayButton(), holder->transform(), 1.1f);
  button->transform()->SetLocalScale({0.7f, 0.7f, 1});
  if (auto* sprite = button->GetComponentInChildren<SpriteRenderer>(true)) sprite->sortingOrder = kButton;
  button->OnClick.Add([] { Transition::Load(LobbyController::NextScene()); });
  return holder;
}

SkeletonAnimation* Logo() {
  GameObject* go = GameObject::Create("AppLogo");
  go->transform()->SetLocalPosition({0, 2.3f, 0});
  auto* logo = go->AddComponent<SkeletonAnimation>(Characters::GameLogo());
  logo->sortingOrder = kLogo;
  return logo;
}
}  // namespace

void BuildLobbyScene() {
  // The root the splash made lives on; this copy (for a start from this scene) goes at once if so.
  ApplicationRoot::Create();
  Camera* camera = CommonObjects::MainCamera(Palette::Lighter(Palette::Sky, 0.3f));
  // The meadow at 16:9 as drawn; other shapes see the whole gag and the logo.
  ScreenResolution fit;
  fit._designHalfHeight = 5;
  fit._designHalfWidth = 0;
  fit._playArea = {5.0f, 4.5f};
  camera->gameObject()->AddComponent<ScreenResolution>(fit);
  Sprite("Meadow", LobbyArt::Meadow(), {0, 0, 0}, 1, kBackdrop);
  Sprite("MeadowSurround", LobbyArt::MeadowSurround(), {0, 0, 1}, 1, kBackdrop - 1);
  Sprite("MudPuddle", LobbyArt::MudPuddle(), kPuddle, 0.85f, kPuddleOrder);
  Sprite("MudPuddleFront", LobbyArt::MudPuddleFront(), kPuddle, 0.85f, kUnicorn + 1);
  Sprite("RabbitShadow", LobbyArt::GroundShadow(), kRabbitFeet, 0.9f, kShadows);
  Sprite("ElephantShadow", LobbyArt::GroundShadow(), kElephantFeet, 1.1f, kShadows);

  SkeletonAnimation* rabbit = Character("Rabbit", Characters::Rabbit(), kRabbitFeet, kCharacterScale, kCharacters);
  SkeletonAnimation* elephant = Character("Elephant", Characters::Elephant(), kElephantFeet, kCharacterScale, kCharacters);
  GameObject* stage = GameObject::Create("UnicornStage");
  stage->transform()->SetLocalPosition(kUnicornStage);
  GameObject* anchor = GameObject::Create("UnicornAnchor", stage->transform());
  anchor->transform()->SetLocalPosition(kUnicornStart);
  anchor->transform()->SetLocalScale({kUnicornStartScale, kUnicornStartScale, 1});
  // The unicorn's shadow stays on the meadow while it jumps.
  SpriteRenderer* unicornShadow = Sprite("UnicornShadow", LobbyArt::GroundShadow(), {0, 0, 0}, 0.8f, kShadows);
  GroundShadow shadow;
  shadow.target = anchor->transform();
  shadow.farScale = kUnicornStartScale;
  shadow.farGroundY = kUnicornStage.y + kUnicornStart.y;
  shadow.nearScale = 1;
  shadow.nearGroundY = kUnicornStage.y + LobbyController()._unicornFinalPosition.y;
  unicornShadow->gameObject()->AddComponent<GroundShadow>(shadow);
  SkeletonAnimation* unicorn = Character("Unicorn", Characters::Unicorn(), {0, 0, 0}, kCharacterScale, kUnicorn, anchor->transform());

  SpriteRenderer* ball = Sprite("Ball", LobbyArt::BubbleBall(), LobbyController::kBallStart, 0.9f, kBall);
  ball->gameObject()->tag = "Ball";

  LobbyController lobby;
  lobby._unicorn = unicorn;
  lobby._elephant = elephant;
  lobby._rabbit = rabbit;
  lobby._appLogo = Logo();
  lobby._mainMusic = LobbySounds::Music();
  lobby._touchBubbleSFX = LobbySounds::TouchBubble();
  lobby._boingSFX = LobbySounds::Boing();
  lobby._explodeSFX = LobbySounds::Explode();
  lobby._unicornJumpSFX = LobbySounds::UnicornJump();
  lobby._mudFallSFX = LobbySounds::MudFall();
  lobby._ohnoSFX = LobbySounds::OhNo();
  lobby._yeahSFX = LobbySounds::Yeah();
  lobby._laugh1SFX = LobbySounds::Laugh1();
  lobby._laugh2SFX = LobbySounds::Laugh2();
  lobby._flumbitsThemeSFX = LobbySounds::Theme();
  lobby._playButtonAnchor = PlayButtonHolder();
  lobby._ball = ball->gameObject();
  lobby._mudParticles = MudSplash(kPuddle + Vector3{0, 0.1f, 0});
  lobby._ballonExplosionParticles = BubbleBurst({0, LobbyController::maxBallY - 0.5f, 0});
  LobbyController* controller = GameObject::Create("LobbyController")->AddComponent<LobbyController>(lobby);
  Giggles(rabbit, "cute_idle", {LobbySounds::Laugh1()}, {2.4f, 3.6f}, controller);
  Giggles(elephant, "face_water", {LobbySounds::Laugh2()}, {2.8f, 3.4f}, controller);
  Giggles(unicorn, "no", Voices::Set("laughs"), {2.2f, 3.0f}, controller);
}

void BuildMenuScene() { BuildLobbyScene(); }
