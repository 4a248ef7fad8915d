/*
 * Builds the object trees of five bath-salt shows, each with its props, touch boxes and sounds,
 * and hands back the show component on the root. A builder makes the root and its component first,
 * because the later steps hang props under the root's transform and bind touch handlers to the
 * component. Sprites, skeletons, emitters and clips then go into the component's fields, which is
 * how the show class reaches what it drives. The builders only assemble and place things; timing
 * and reactions belong to the show classes. The functions at the end give the builders their
 * outside names.
 */
#include "content/effects/FlyerShows.h"

#include <string>

#include "content/art/FadingEmitter.h"
#include "content/bath/BathArt.h"
#include "content/effects/DanceShowArt.h"
#include "content/effects/FlyerShowArt.h"
#include "content/effects/FlyerShowRigs.h"
#include "content/effects/FlyerShowSounds.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "effects/bathsalt/BathSaltAnimationBlue.h"
#include "effects/bathsalt/BathSaltAnimationGlitter.h"
#include "effects/bathsalt/BathSaltAnimationRainbow.h"
#include "effects/bathsalt/BathSaltAnimationRed.h"
#include "effects/bathsalt/BathSaltAnimationViolet.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/motion/TouchInteraction.h"

namespace {
using CommonObjects::Sprite;

// Drawing orders among the bath's own (backdrop -100, tub back -30, character 0, tub front 12, foam 14,
// buttons 70).
enum Order {
  // Lower numbers are drawn further back. The tub values are tight: -35 falls behind the tub's
  // back (-30), -29 just over it, and 13 fits between the tub's front (12) and the foam (14).
  // Small offsets are added to these at the call sites, so check those before moving a value.
  kBackdrop = -95,
  kFarProps = -60,
  kBehindTub = -35,
  kOverTubBack = -29,
  kOverTubFront = 13,
  kFront = 20,
  kParticles = 40,
};
// Where the bath's pieces stand in the world (the show's root is at the origin): the tub's rim and
// pictures, the character's middle and head.
constexpr Vector3 kRim{0.6f, -1.15f, 0};
// The golden show lays gilded tub pictures at kRim with this scale, right over the bath's own.
// Both values must agree with the bath's tub, or the plain tub shows round the edges.
constexpr float kTubScale = 0.82f;
constexpr Vector3 kCharacter{0.25f, 0.0f, 0};
constexpr Vector3 kHead{0.3f, 0.7f, 0};
// Touch boxes lie a little nearer the camera than the character's own colliders.
constexpr float kTouchDepth = -0.1f;

// Each show hangs from a root made as a template; the props are ordinary objects made beneath it.
GameObject* Root(const char* name) { return GameObject::CreateTemplate(name); }

// The position is relative to the parent. Directly under a root, which stands at the origin, it
// can be read as a world position; under the rocket's space object or a bird's anchor it is an
// offset.
GameObject* Child(const char* name, Transform* parent, Vector3 at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return go;
}

// Makes a skeleton under `parent` and sets its place, scale and drawing order. `wakeWith` names
// the animation it starts on, such as "idle" for the clouds or "hidden" for the balloons; callers
// that leave it out leave the choice to the show.
SkeletonAnimation* Skeleton(const char* name, SkeletonDataAssetPtr asset, Vector3 at, float scale, int order, Transform* parent,
                            const char* wakeWith = "", bool loop = true) {
  SkeletonAnimation* s = SkeletonAnimation::NewSkeletonAnimationGameObject(std::move(asset), parent);
  s->gameObject()->name = name;
  s->transform()->SetLocalPosition(at);
  s->transform()->SetLocalScale({scale, scale, 1});
  s->sortingOrder = order;
  s->AnimationName = wakeWith;
  s->loop = loop;
  return s;
}

// Gives each emitter an object of its own, so it can be placed, turned or carried along alone. All
// share order 40, above the frontmost props (the speakers, at 25) and below the buttons at 70.
ParticleSystem* Emitter(const char* name, Transform* parent, Vector3 at, const FadingEmitterLook& look) {
  return AddFadingEmitter(Child(name, parent, at), look, kParticles);
}

// A burst of `count` particles, once each time it is started.
ParticleSystem* Burst(const char* name, Transform* parent, Vector3 at, PicturePtr picture, ParticleStartColor colours, int count,
                      float gravity) {
  // The steady rate is zero, so particles come from the burst set below and nowhere else. The
  // limit leaves ten to spare over one burst: 24 coins get room for 34.
  ParticleSystem* p = Emitter(name, parent, at,
                              {.picture = std::move(picture), .colours = std::move(colours), .rate = 0, .lifetime = {0.7f, 1.1f},
                               .speed = {2.5f, 4.5f}, .size = {0.25f, 0.45f}, .rotation = {0, 360}, .gravity = gravity,
                               .shape = ParticleSystemShapeType::Circle, .maxParticles = count + 10});
  // One short pass with everything let out at time 0. The particles live up to 1.1 s and so
  // outlast the 0.3 s duration, and without looping nothing more comes until the show starts the
  // system again.
  p->main.loop = false;
  p->main.duration = 0.3f;
  p->emission.rateOverTime = 0;
  p->emission.bursts = {{0, count}};
  return p;
}

// A touch box that calls `touched` on the show when pressed; on the character unless placed elsewhere.
template <class Show>
GameObject* TouchBox(const char* name, Transform* parent, Vector3 at, Vector2 size, Show* show, void (Show::*touched)()) {
  // The depth is added to the caller's z, so a box asked for at z 0 ends up at -0.1. The handler
  // must be a member of the show that takes no arguments, and `show` is kept as a plain pointer;
  // here it sits on the root that also holds the box.
  GameObject* go = Child(name, parent, at + Vector3{0, 0, kTouchDepth});
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  // As a trigger the box can be touched without pushing other bodies about.
  box->SetIsTrigger(true);
  TouchInteraction touch;
  touch._col = box;
  touch._timeToReactiveCollider = 0.5f;
  // The interaction is filled in completely, collider and listener included, before it is handed
  // to AddComponent below.
  touch._eventDown.Add(show, touched);
  go->AddComponent<TouchInteraction>(touch);
  return go;
}

// ---- The plane ----------------------------------------------------------------------------------

BathSaltAnimation* Blue() {
  // What has to move with the tub goes into _bathTubChildren as well as under the root; the sky,
  // the clouds and the birds are left out of that list and keep their own places.
  GameObject* root = Root("BathSaltShow_Blue");
  auto* show = root->AddComponent<BathSaltAnimationBlue>();
  Transform* r = root->transform();
  Sprite("Sky", FlyerShowArt::Sky(), {0, 0, 6}, 1, kBackdrop, r);
  Skeleton("Clouds", FlyerShowRigs::Clouds(), {0, 0, 5}, 1, kBackdrop + 2, r, "idle");
  // An empty object with nothing to draw; the show gets just its transform.
  show->_planeMovementDummy = Child("PlaneGuide", r, {})->transform();

  // The plane's parts, which ride on the tub.
  auto part = [&](Transform* t) { show->_bathTubChildren.emplace_back(t); };
  // The wing and tail (-35 and -34) go behind the tub's back, while the nose (13) goes over its
  // front, so the tub itself reads as the middle of the plane.
  part(Sprite("Wing", FlyerShowArt::Wing(), {0.7f, -2.0f, 0}, 0.85f, kBehindTub, r)->transform());
  part(Sprite("Tail", FlyerShowArt::Tail(), {-3.2f, -1.0f, 0}, 0.95f, kBehindTub + 1, r)->transform());
  part(Sprite("Nose", FlyerShowArt::Nose(), {4.55f, -2.3f, 0}, 0.95f, kOverTubFront, r)->transform());
  // The propeller shares the nose's position and is one order higher, so it turns in front of it.
  // It is stored twice: in _helix to be animated, and among the parts to be carried with the tub.
  SkeletonAnimation* helix = Skeleton("Propeller", FlyerShowRigs::Propeller(), {4.55f, -2.3f, 0}, 1, kOverTubFront + 1, r);
  show->_helix = helix;
  part(helix->transform());
  // The sparks and the smoke start from this one point. The second spark burst is shifted by (0.2,
  // -0.3), which puts it at (4.4, -2.0).
  const Vector3 exhaust{4.2f, -1.7f, 0};
  for (int k = 0; k < 2; ++k) {
    ParticleSystem* sparks = Burst("EngineSparks", r, exhaust + Vector3{0.2f * k, -0.3f * k, 0}, FlyerShowArt::Spark(),
                                   ParticleStartColor{Palette::Yellow, Palette::Orange}, 14, 0.6f);
    show->_engineSparks.emplace_back(sparks);
    part(sparks->transform());
  }
  // Unlike the sparks this is a steady stream: 22 puffs a second, each living up to 1.4 s, keep
  // about 31 in the air at once.
  ParticleSystem* smoke = Emitter("EngineSmoke", r, exhaust,
                                  {.picture = FlyerShowArt::Smoke(), .colours = ParticleStartColor{Palette::Grey, Palette::White},
                                   .rate = 22, .lifetime = {0.9f, 1.4f}, .speed = {0.8f, 1.6f}, .size = {0.5f, 0.9f}, .angle = 30});
  // Turning the emitter turns the direction of the whole stream; the spread of 30 set above stays
  // as it is.
  smoke->transform()->SetLocalRotation(Quaternion::Euler({0, 0, 50}));
  show->_engineSmoke = smoke;
  part(smoke->transform());
  // The box covers x -3.4 to 4.6 and y -3.8 to 1.2, so pressing the character counts as touching
  // the plane. It is one of the parts and moves with them.
  part(TouchBox("PlaneTouch", r, {0.6f, -1.3f, 0}, {8.0f, 5.0f}, show, &BathSaltAnimationBlue::OnTouchPlane)->transform());

  // The birds, on the boxes they are touched by.
  const struct {
    bool green;
    Vector3 spot;
  } birds[] = {{true, {-3.4f, 2.4f, 0}}, {false, {4.8f, 1.1f, 0}}};
  // The one flag picks the handler, the rig and the fields together, so the two birds cannot get
  // crossed. The touch box is itself the anchor and the bird is its child, so moving the anchor
  // moves both.
  for (const auto& b : birds) {
    GameObject* anchor = b.green ? TouchBox("GreenBirdAnchor", r, b.spot, {1.7f, 1.5f}, show, &BathSaltAnimationBlue::OnTouchGreenBird)
                                 : TouchBox("PinkBirdAnchor", r, b.spot, {1.7f, 1.5f}, show, &BathSaltAnimationBlue::OnTouchPinkBird);
    // TouchBox has set the anchor at z -0.1. It is brought back to 0 so that the bird, standing at
    // the anchor's own origin, is level with the other props; the box comes back with it.
    anchor->transform()->SetLocalPosition({anchor->transform()->localPosition.x, anchor->transform()->localPosition.y, 0});
    SkeletonAnimation* bird = Skeleton(b.green ? "GreenBird" : "PinkBird", FlyerShowRigs::Bird(b.green), {}, 1, kFront, anchor->transform());
    bird->flipX = !b.green;  // the pink bird flies in from the right, facing left
    (b.green ? show->_greenBird : show->_pinkBird) = bird;
    (b.green ? show->_greenBirdAnchor : show->_pinkBirdAnchor) = anchor->transform();
  }

  show->_engineSound = FlyerShowSounds::EngineLoop();
  show->_engineFailureFX = FlyerShowSounds::EngineFailures();
  show->_fallingFX = FlyerShowSounds::Falling();
  show->_birdFX = FlyerShowSounds::BirdSquawk();
  return show;
}

// ---- The rocket ---------------------------------------------------------------------------------

BathSaltAnimation* Red() {
  GameObject* root = Root("BathSaltShow_Red");
  auto* show = root->AddComponent<BathSaltAnimationRed>();
  Transform* r = root->transform();
  // Space waits above the screen and comes down as the rocket comes back.
  GameObject* space = Child("Space", r, {0, BathSaltAnimationRed::kTravel, 6});
  Sprite("DeepSpace", FlyerShowArt::Space(), {}, 1, kBackdrop, space->transform());
  Sprite("Nebula", FlyerShowArt::Nebula(), {0, 0, -0.1f}, 1, kBackdrop + 1, space->transform());
  show->_backgrounds = space;

  auto part = [&](Transform* t) { show->_bathTubChildren.emplace_back(t); };
  // Each side gets a booster, a fin and a small flame, mirrored about the rim's middle: x is 0.6 -
  // 3.55 = -2.95 on the left and 4.15 on the right. Their orders step back from -35 to -37, and
  // the big fire below takes -38.
  for (float side : {-1.0f, 1.0f}) {
    const float x = kRim.x + side * 3.55f;
    part(Sprite("Booster", FlyerShowArt::Booster(), {x, -2.1f, 0}, 0.8f, kBehindTub, r)->transform());
    SpriteRenderer* fin = Sprite("Fin", FlyerShowArt::Fin(), {x + side * 0.45f, -3.2f, 0}, 0.75f, kBehindTub - 1, r);
    // Multiplying by the side flips the left fin and keeps the size that Sprite gave it.
    fin->transform()->SetLocalScale({fin->transform()->localScale.x * side, fin->transform()->localScale.y, fin->transform()->localScale.z});
    part(fin->transform());
    part(Skeleton("BoosterFlame", FlyerShowRigs::RocketFlame(), {x, -3.85f, 0}, 0.45f, kBehindTub - 2, r, "idle")->transform());
  }
  SkeletonAnimation* fire = Skeleton("RocketFire", FlyerShowRigs::RocketFlame(), {kRim.x, -4.2f, 0}, 1, kBehindTub - 3, r, "idle");
  show->_rocketFire = fire;
  part(fire->transform());
  // This box is listed as a part and goes along with the tub; the golden, rainbow and disco shows
  // leave theirs on the root.
  part(TouchBox("CharacterTouch", r, kCharacter, {3.4f, 4.2f}, show, &BathSaltAnimationRed::OnTouchCharacter)->transform());

  show->_planets = Skeleton("Planets", FlyerShowRigs::Planets(), {}, 1, kFarProps, r);
  // One row for each planet, read by the same index as PlanetSpot below. There must be at least
  // kPlanetCount rows, or the loop reads past the end.
  const ParticleStartColor colours[] = {{Palette::Orange, Palette::Yellow}, {Palette::Mint, Palette::White}, {Palette::Rose, Palette::Pink},
                                        {Palette::Lilac, Palette::Sky}};
  for (int k = 0; k < FlyerShowRigs::kPlanetCount; ++k)
    show->_particlesPlanet.emplace_back(Burst("PlanetBurst", r, FlyerShowRigs::PlanetSpot(k), FlyerShowArt::Star(), colours[k], 16, 0));
  show->_sfxcountdown = FlyerShowSounds::Countdown();
  show->_sfxrocketlaunch = FlyerShowSounds::Launch();
  show->_pinballSounds = FlyerShowSounds::PinballHits();
  show->_startPinballSound = FlyerShowSounds::PinballStart();
  show->_endPinballSound = FlyerShowSounds::PinballEnd();
  show->_music = FlyerShowSounds::SpaceTune();
  return show;
}

// ---- The golden show ----------------------------------------------------------------------------

BathSaltAnimation* Glitter() {
  GameObject* root = Root("BathSaltShow_Glitter");
  auto* show = root->AddComponent<BathSaltAnimationGlitter>();
  Transform* r = root->transform();
  show->_background = Sprite("GoldRoom", DanceShowArt::GoldRoom(), {0, 0, 6}, 1, kBackdrop, r);
  // The gilded back (-29) and front (13) each lie one step over the plain picture they cover, so
  // the character at 0 still sits between them and the foam at 14 stays on top.
  show->_backgroundBackTub = Sprite("GoldTubBack", DanceShowArt::Golden(BathArt::TubBack(), "gold-tub-back"), kRim, kTubScale, kOverTubBack, r);
  show->_backgroundTub = Sprite("GoldTubFront", DanceShowArt::Golden(BathArt::TubFront(), "gold-tub-front"), kRim, kTubScale, kOverTubFront, r);
  SpriteRenderer* rays = Sprite("Rays", DanceShowArt::Rays(), kHead + Vector3{0, -0.3f, 1}, 1.0f, kFarProps, r);
  // This replaces the scale of 1 passed to Sprite, so the rays end up at 0.85.
  rays->transform()->SetLocalScale({0.85f, 0.85f, 1});
  show->_backrays = rays->transform();
  show->_particles.emplace_back(Emitter("Glitter", r, {0, 0.6f, 0},
                                        {.picture = BathArt::Sparkle(), .colours = ParticleStartColor{Palette::White, Palette::Lighter(Palette::Yellow, 0.4f)},
                                         .rate = 14, .lifetime = {0.8f, 1.5f}, .speed = {0.05f, 0.3f}, .size = {0.2f, 0.5f},
                                         .shape = ParticleSystemShapeType::Box, .box = {13, 7, 0}, .playOnAwake = true}));
  // The speeds are negative so that the coins go down from their strip above the screen. Over a
  // life of 4 to 5 s, speed alone carries them between 2.4 and 6 units.
  show->_particles.emplace_back(Emitter("CoinRain", r, {0, 4.3f, 0},
                                        {.picture = DanceShowArt::Coin(), .colours = Color::white(), .rate = 3, .lifetime = {4, 5},
                                         .speed = {-1.2f, -0.6f}, .size = {0.35f, 0.5f}, .rotation = {0, 360},
                                         .shape = ParticleSystemShapeType::Box, .box = {13, 0.2f, 0}, .playOnAwake = true}));
  show->_particlesOnTouch = Burst("CoinBurst", r, kHead, DanceShowArt::Coin(), Color::white(), 24, 0.8f);
  TouchBox("CharacterTouch", r, kCharacter, {3.4f, 4.2f}, show, &BathSaltAnimationGlitter::onTouchCharacter);
  show->_coinSounds = FlyerShowSounds::Coins();
  return show;
}

// ---- The rainbow --------------------------------------------------------------------------------

BathSaltAnimation* Rainbow() {
  GameObject* root = Root("BathSaltShow_Rainbow");
  auto* show = root->AddComponent<BathSaltAnimationRainbow>();
  Transform* r = root->transform();
  show->_background = Sprite("RainbowSky", DanceShowArt::RainbowSky(), {0, 0, 6}, 1, kBackdrop, r);
  // The rainbow comes in two halves: the back one (-60) passes behind the tub and character, the
  // front one (20) before them, so they seem to sit inside it.
  show->_rainbowBack = Skeleton("RainbowBack", FlyerShowRigs::RainbowBack(), {kRim.x, -1.5f, 0}, 0.8f, kFarProps, r, "hidden");
  show->_rainbowFront = Skeleton("RainbowFront", FlyerShowRigs::RainbowFront(), {kRim.x, -1.7f, 0}, 0.8f, kFront, r, "hidden");
  // The index picks both the spot here and the balloon's rig, so a new balloon needs a row here, a
  // higher loop bound and a rig for its number.
  const Vector3 balloons[] = {{-4.3f, 1.5f, 0}, {3.5f, 2.0f, 0}, {-1.7f, 2.3f, 0}, {-2.9f, 1.9f, 0}};
  for (int k = 0; k < 4; ++k)
    show->_balloons.emplace_back(Skeleton("Balloon", FlyerShowRigs::Balloon(k), balloons[k], 1, kFront - 2, r, "hidden"));
  show->_particlesRainbow.emplace_back(Emitter("Twinkles", r, {kRim.x, 1.2f, 0},
                                               {.picture = DanceShowArt::TwinkleStar(), .colours = ParticleStartColor{Palette::White, Palette::Lighter(Palette::Yellow, 0.5f)},
                                                .rate = 8, .lifetime = {1, 1.6f}, .speed = {0.1f, 0.4f}, .size = {0.2f, 0.45f},
                                                .shape = ParticleSystemShapeType::Box, .box = {9, 4.5f, 0}, .playOnAwake = true}));
  // Six tints of the rainbow's colours. Bubbles leave a narrow strip just under the rim and rise
  // 1.5 to 3.85 units before they fade.
  show->_particlesRainbow.emplace_back(Emitter("RainbowBubbles", r, {kRim.x, -1.3f, 0},
                                               {.picture = BathArt::Bubble(),
                                                .colours = ParticleStartColor{Palette::Lighter(Palette::Red, 0.3f), Palette::Lighter(Palette::Orange, 0.3f),
                                                                              Palette::Lighter(Palette::Yellow, 0.2f), Palette::Lighter(Palette::Green, 0.3f),
                                                                              Palette::Lighter(Palette::Blue, 0.3f), Palette::Lighter(Palette::Violet, 0.3f)},
                                                .rate = 6, .lifetime = {2.5f, 3.5f}, .speed = {0.6f, 1.1f}, .size = {0.3f, 0.55f},
                                                .shape = ParticleSystemShapeType::Box, .box = {5, 0.2f, 0}, .playOnAwake = true}));
  TouchBox("CharacterTouch", r, kCharacter, {3.4f, 4.2f}, show, &BathSaltAnimationRainbow::OnTouchCharacter);
  show->_sparkles = FlyerShowSounds::Twinkle();
  return show;
}

// ---- The disco ----------------------------------------------------------------------------------

BathSaltAnimation* Violet() {
  GameObject* root = Root("BathSaltShow_Violet");
  auto* show = root->AddComponent<BathSaltAnimationViolet>();
  Transform* r = root->transform();
  show->_background.emplace_back(Sprite("DiscoRoom", DanceShowArt::DiscoRoom(), {0, 0, 6}, 1, kBackdrop, r));
  // The room, floor, lights and equalizer stack from -95 through -90 and -85 to -60, all of them
  // behind the tub's back.
  show->_floor = Skeleton("DanceFloor", FlyerShowRigs::DanceFloor(), {kRim.x, -3.2f, 0}, 1, kBackdrop + 5, r);
  show->_backLights = Skeleton("StageLights", FlyerShowRigs::StageLights(), {0, 3.9f, 0}, 1, kBackdrop + 10, r);
  show->_equalizer = Skeleton("Equalizer", FlyerShowRigs::Equalizer(), {kRim.x, -1.3f, 0}, 1, kFarProps, r, "hidden");
  show->_lights = Sprite("LightBar", DanceShowArt::LightBar(), {kRim.x, 3.35f, 0}, 1, kFront, r)->transform();
  // The big ball is kept as a skeleton in _colorball and again as the first of _balls, which holds
  // the transforms of all three.
  SkeletonAnimation* ball = Skeleton("MirrorBall", FlyerShowRigs::MirrorBall(), {kRim.x, 3.6f, 0}, 0.55f, kFront - 1, r);
  show->_colorball = ball;
  show->_balls.emplace_back(ball->transform());
  // The small balls hang 4.2 units either side of the rim's middle at 0.6, and are still pictures,
  // not skeletons.
  for (float x : {-3.6f, 4.8f}) {
    SpriteRenderer* small = Sprite("DiscoBall", DanceShowArt::MirrorBall(1), {x, 3.2f, 0}, 0.3f, kFront - 1, r);
    show->_balls.emplace_back(small->transform());
  }
  // Both lists are filled in the same turn, so an index means the same speaker in each: 0 is the
  // left one (on stage at -6, off at -12), 1 the right.
  for (float side : {-1.0f, 1.0f}) {
    show->_speakers.emplace_back(Skeleton("Speaker", FlyerShowRigs::Speaker(), {side * 6.0f, -2.8f, 0}, 0.62f, kFront + 5, r));
    // Off stage on their own side, a world x as they come and a viewport x as they go.
    show->_viewSpeakersPosition.push_back({side * 12, 0});
  }
  show->_micro = Sprite("Microphone", DanceShowArt::Microphone(), {-3.1f, -3.75f, 0}, 0.62f, kFront + 2, r)->transform();
  // The notes start 0.9 above each speaker's position and share its x, so the two loops need to
  // change together.
  for (float side : {-1.0f, 1.0f})
    show->_particles.emplace_back(Emitter("Notes", r, {side * 6.0f, -1.9f, 0},
                                          {.picture = BathArt::Note(), .colours = ParticleStartColor{Palette::Pink, Palette::Sky, Palette::Yellow},
                                           .rate = 3, .lifetime = {1.6f, 2.2f}, .speed = {0.8f, 1.3f}, .size = {0.35f, 0.55f},
                                           .angle = 20, .playOnAwake = true}));
  show->_particles.emplace_back(Emitter("Sparkles", r, {0, 1.5f, 0},
                                        {.picture = BathArt::Sparkle(), .colours = ParticleStartColor{Palette::White, Palette::Pink, Palette::Sky},
                                         .rate = 10, .lifetime = {0.6f, 1.0f}, .speed = {0.05f, 0.2f}, .size = {0.2f, 0.4f},
                                         .shape = ParticleSystemShapeType::Box, .box = {13, 6, 0}, .playOnAwake = true}));
  TouchBox("CharacterTouch", r, kCharacter, {3.4f, 4.2f}, show, &BathSaltAnimationViolet::OnTouchCharacter);
  show->_music = FlyerShowSounds::DiscoTune();
  return show;
}

}  // namespace

namespace FlyerShows {
BathSaltAnimation* Plane() { return Blue(); }
BathSaltAnimation* Rocket() { return Red(); }
BathSaltAnimation* Golden() { return Glitter(); }
// The leading :: is needed: a plain Rainbow() would find this very function and call itself
// without end.
BathSaltAnimation* Rainbow() { return ::Rainbow(); }
BathSaltAnimation* Disco() { return Violet(); }
}  // namespace FlyerShows
