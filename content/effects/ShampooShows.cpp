// The shampoos' shows: the templates of the seven shows with their props (fish, worms, balls, the
// night sky and its rockets, the heart balloon, bats, ducks) and sounds, and one registry row per
// colour, in the colour enumeration's order.

#include <string>

#include "content/art/FadingEmitter.h"
#include "content/bath/BathArt.h"
#include "content/bath/BathProducts.h"
#include "content/bath/BathSounds.h"
#include "content/effects/ShampooShowArt.h"
#include "content/effects/ShampooShowRigs.h"
#include "content/effects/ShampooShowSounds.h"
#include "content/effects/ShowRegistry.h"
#include "content/effects/SpongeShowArt.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "effects/Duck.h"
#include "effects/FireWorkRocket.h"
#include "effects/LittleWorm.h"
#include "effects/RocketLauncher.h"
#include "effects/shampoo/ShampooAnimationBlue.h"
#include "effects/shampoo/ShampooAnimationGreen.h"
#include "effects/shampoo/ShampooAnimationOrange.h"
#include "effects/shampoo/ShampooAnimationRed.h"
#include "effects/shampoo/ShampooAnimationRose.h"
#include "effects/shampoo/ShampooAnimationViolet.h"
#include "effects/shampoo/ShampooAnimationYellow.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/motion/AdaptedBounceColliders.h"
#include "toolkit/motion/Bouncing.h"
#include "toolkit/motion/FloatingMovement.h"

namespace {
using Colour = BathItemColor;
using Look = FadingEmitterLook;
using CommonObjects::Sprite;

// Where the bath's pieces stand in the world (the show's root is placed at the origin): the water
// line in the tub, the tub's left and right ends, the character's head.
constexpr float kWaterY = -1.3f;
constexpr float kTubLeft = -2.2f, kTubRight = 3.4f;
constexpr Vector3 kHead{0.3f, 1.2f, 0};
// Depth of what can be touched in a show: nearer than a resting product's grab-anywhere box (0),
// farther than the buttons and showers, which keep their touches.
constexpr float kTouchDepth = -0.1f;
// Drawing orders: behind the bathroom's tub (the rockets), on the water behind the tub's front edge,
// in front of the tub, and bursts over everything but the products.
constexpr int kNightOrder = -95;
// The rocket show spreads around this value: smoke one below it, the rocket and its wick on it,
// the burst one above, all still over the night picture at -95.
constexpr int kBehindTub = -40;
constexpr int kOnWater = 11;
constexpr int kFrontOrder = 20;
// The default order of Emitter and Burst, so an effect that belongs at another depth has to pass
// its own.
constexpr int kOverOrder = 24;

GameObject* Root(const char* name) { return GameObject::CreateTemplate(name); }

// Puts the particle system on a child object of its own, so its place, which is local to the
// parent, can be set without moving anything else.
ParticleSystem* Emitter(const char* name, Transform* parent, Vector3 at, const Look& look, int order = kOverOrder) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return AddFadingEmitter(go, look, order);
}
// An emitter that throws `count` particles at once when played and is then done.
ParticleSystem* Burst(const char* name, Transform* parent, Vector3 at, Look look, int count, int order = kOverOrder) {
  // The look is a copy, so the caller's rate is untouched. With the steady rate at 0, the burst at
  // time 0 is the sole source of particles.
  look.rate = 0;
  ParticleSystem* ps = Emitter(name, parent, at, look, order);
  // If it looped, the burst would go off again every 0.1 seconds.
  ps->main.loop = false;
  ps->main.duration = 0.1f;
  ps->emission.bursts = {{0, count}};
  return ps;
}

// Four walls at the screen's edges that keep the balls and the ducks in view.
AdaptedBounceColliders* Walls(Transform* parent) {
  // The component is filled in as a local value first and then handed to AddComponent, which
  // returns the one that lives on the object; the shows and prefabs below are made the same way.
  GameObject* go = GameObject::Create("Walls", parent);
  AdaptedBounceColliders walls;
  // Thick walls (nothing fast gets through), each just outside its edge of the view: they stand at
  // the camera's plane, where they would take every touch over them.
  auto wall = [go](const char* name, Vector2 size, Vector2 outward) {
    GameObject* w = GameObject::Create(name, go->transform());
    auto* box = w->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    // Half the thickness outwards puts the inner face on the wall object's own position: WallUp, 4
    // thick with an offset of 2, covers y 0 to 4 above it. An object placed on a screen edge so
    // leaves the view free.
    box->SetOffset(outward);
    box->SetSharedMaterial({.friction = 0.2f, .bounciness = 0.4f});
    return w;
  };
  constexpr float kThick = 4;
  walls._bouncingUp = wall("WallUp", {40, kThick}, {0, kThick / 2});
  walls._bouncingDown = wall("WallDown", {40, kThick}, {0, -kThick / 2});
  walls._bouncingLeft = wall("WallLeft", {kThick, 30}, {-kThick / 2, 0});
  walls._bouncingRight = wall("WallRight", {kThick, 30}, {kThick / 2, 0});
  return go->AddComponent<AdaptedBounceColliders>(walls);
}

BathSaltAnimation* Blue() {
  GameObject* root = Root("ShampooShow_Blue");
  ShampooAnimationBlue show;
  for (int k = 0; k < 4; ++k) {
    // One fish of each colour, 0 to 3, drawn behind the tub's front edge.
    auto* fish = SkeletonAnimation::NewSkeletonAnimationGameObject(ShampooShowRigs::Fish(k), root->transform());
    fish->sortingOrder = kOnWater;
    show._fishes.emplace_back(fish);
  }
  // Four emitters, as many as there are fish, let splashes overlap without restarting each other.
  for (int k = 0; k < 4; ++k)
    show._splashParticles.push_back(
        Burst("Splash", root->transform(), {0, kWaterY, 0},
              {.picture = BathArt::Drop(), .colours = {Palette::White, Palette::Lighter(Palette::Sky, 0.4f)},
               .lifetime = {0.5f, 0.8f}, .speed = {2.5f, 4}, .size = {0.15f, 0.3f}, .gravity = 0.8f, .angle = 35},
              16, kFrontOrder));
  show._initialY = kWaterY;
  // The fish's body picture is 1.7 units tall, so at this scale it measures about 1.1.
  show._fishScale = 0.65f;
  show._waterSplashFX = ShampooShowSounds::FishSplash();
  return root->AddComponent<ShampooAnimationBlue>(show);
}

BathSaltAnimation* Green() {
  GameObject* root = Root("ShampooShow_Green");
  ShampooAnimationGreen show;
  show._bathType = Colour::GREEN;
  // Puffs start anywhere in a box 2.4 wide and 0.8 high around the head. At 7 a second and lives
  // of 1.2 to 1.8 seconds, about 8 to 13 are in the air at a time.
  show._smokeParticles = Emitter("Stink", root->transform(), kHead,
                                 {.picture = SpongeShowArt::FartPuff(), .colours = {Palette::Lime, Palette::Green},
                                  .rate = 7, .lifetime = {1.2f, 1.8f}, .speed = {0.4f, 0.8f}, .size = {0.35f, 0.6f},
                                  .shape = ParticleSystemShapeType::Box, .box = {2.4f, 0.8f, 0}});
  // Where the worms land: on the head, both shoulders and both ends of the tub's rim.
  const Vector3 spots[] = {{0.35f, 2.2f, kTouchDepth}, {-0.9f, 0.4f, kTouchDepth}, {1.6f, 0.4f, kTouchDepth},
                           {kTubLeft, -1.0f, kTouchDepth}, {kTubRight, -1.0f, kTouchDepth}};
  for (Vector3 spot : spots) {
    GameObject* go = GameObject::Create("LittleWorm", root->transform());
    go->transform()->SetLocalPosition(spot);
    auto* box = go->AddComponent<BoxCollider2D>();
    // A trigger can be touched without pushing other bodies.
    box->SetIsTrigger(true);
    box->SetSize({1.3f, 1.4f});
    // The box covers 0.1 below to 1.3 above the landing spot. The worm's art, scaled by 0.6 with
    // its pivot near the foot, reaches about 0.9 above it, so the touch area is a little larger
    // than the worm.
    box->SetOffset({0, 0.6f});
    GameObject* art = GameObject::Create("Art", go->transform());
    // The scale sits on a child, so the collider on the parent keeps its size in full units.
    art->transform()->SetLocalScale({0.6f, 0.6f, 1});
    auto* skeleton = art->AddComponent<SkeletonAnimation>(ShampooShowRigs::Worm());
    skeleton->sortingOrder = kFrontOrder;
    LittleWorm worm;
    worm._skeleton = skeleton;
    worm._collider = box;
    worm._fallSFX = ShampooShowSounds::WormFall();
    worm._impactSFX = ShampooShowSounds::WormImpact();
    worm._yieldSFX = ShampooShowSounds::WormYield();
    worm._exitSFX = ShampooShowSounds::WormExit();
    worm._hammerSFX = ShampooShowSounds::WormHammer();
    show._worms.emplace_back(go->AddComponent<LittleWorm>(worm));
  }
  auto* added = root->AddComponent<ShampooAnimationGreen>(show);
  // Has to wait until the show has been added: the local show ends with this function, and the
  // worms must point at the component on the root.
  for (const Ref<LittleWorm>& worm : added->_worms) worm->_parent = added;
  return added;
}

BathSaltAnimation* Orange() {
  GameObject* root = Root("ShampooShow_Orange");
  ShampooAnimationOrange show;
  show._bathType = Colour::ORANGE;
  Walls(root->transform());
  // Over the water line: a ball is seen only above it until it has popped out.
  GameObject* mask = GameObject::Create("AboveWater", root->transform());
  // The mask is 8 high and placed by its centre, hence the 4: it covers y -1.2 to 6.8, with its
  // lower edge 0.1 above the water line. Changing the height means changing the 4 as well.
  mask->transform()->SetLocalPosition({0, kWaterY + 0.1f + 4, 0});
  mask->AddComponent<SpriteMask>()->sprite = BathProducts::MaskPicture({22, 8});
  GameObject* balls = GameObject::Create("Balls", root->transform());
  show._ballParent = balls->transform();

  GameObject* ball = GameObject::CreateTemplate("Ball");
  // Scales the colliders too: the solid radius of 0.5 becomes 0.45 and the touch radius of 0.75
  // becomes 0.675.
  ball->transform()->SetLocalScale({0.9f, 0.9f, 1});
  auto* sprite = ball->AddComponent<SpriteRenderer>();
  sprite->sprite = ShampooShowArt::Ball();
  sprite->sortingOrder = kFrontOrder;
  sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->mass = 0.5f;
  body->gravityScale = 0.4f;
  auto* solid = ball->AddComponent<CircleCollider2D>();
  solid->SetRadius(0.5f);
  solid->SetSharedMaterial({.friction = 0.2f, .bounciness = 0.8f});
  // A touch area larger than the ball.
  auto* touch = ball->AddComponent<CircleCollider2D>();
  touch->SetRadius(0.75f);
  touch->SetIsTrigger(true);
  Bouncing bouncing;
  bouncing._rb2D = body;
  bouncing._sr = sprite;
  // Gets the solid collider, not the trigger; of the two, the solid one carries the bouncy
  // material.
  bouncing._collider = solid;
  bouncing._generalForce = 2.5f;
  bouncing.zPos = kTouchDepth;
  bouncing._creationSFX = ShampooShowSounds::BallPop();
  bouncing._bounceSFX = BathSounds::BasketBouncing();
  auto* channel = ball->AddComponent<AudioSource>();
  // Keeps the channel from sounding by itself as soon as a ball appears.
  channel->playOnAwake = false;
  bouncing._audio = channel;
  show._ballPrefab = ball->AddComponent<Bouncing>(bouncing);
  return root->AddComponent<ShampooAnimationOrange>(show);
}

FireWorkRocket* RocketTemplate() {
  GameObject* go = GameObject::CreateTemplate("Rocket");
  FireWorkRocket rocket;
  // All three colours go in as choices; Rocket(0) below is just the picture the template starts
  // with.
  for (int k = 0; k < 3; ++k) rocket._possibleSprites.push_back(ShampooShowArt::Rocket(k));
  rocket._rocketImage = Sprite("Image", ShampooShowArt::Rocket(0), {}, 0.8f, kBehindTub, go->transform());
  // The rocket's pivot is at pixel 45 and its body's tail at 24, so at a scale of 0.8 the tail is
  // 0.17 behind the origin; the wick at -0.2 sits right behind it and the smoke a little farther
  // back.
  rocket._wickParticles = Emitter("Wick", go->transform(), {-0.2f, 0, 0},
                                  {.picture = ShampooShowArt::Spark(), .colours = {Palette::Yellow, Palette::Orange},
                                   .rate = 40, .lifetime = {0.2f, 0.35f}, .speed = {0.5f, 1.2f}, .size = {0.12f, 0.22f},
                                   .angle = 30, .playOnAwake = true},
                                  kBehindTub);
  rocket._wickParticles->transform()->SetLocalRotation(Quaternion::Euler({0, 0, 180}));
  rocket._smokeParticles = Emitter("Smoke", go->transform(), {-0.25f, 0, 0},
                                   {.picture = ShampooShowArt::Smoke(), .colours = {Palette::White, Palette::Lilac},
                                    .rate = 18, .lifetime = {0.5f, 0.8f}, .speed = {0.1f, 0.3f}, .size = {0.25f, 0.45f},
                                    .playOnAwake = true},
                                   kBehindTub - 1);
  // The look itself is plain white; the pairs in _colors below bring the colour.
  rocket._explosionParticles = Burst("Burst", go->transform(), {0.3f, 0, 0},
                                     {.picture = ShampooShowArt::Spark(), .colours = {Palette::White}, .lifetime = {0.9f, 1.4f}, .speed = {2.5f, 4.5f},
                                      .size = {0.3f, 0.55f}, .gravity = 0.15f, .shape = ParticleSystemShapeType::Circle},
                                     90, kBehindTub + 1);
  // A tiny circle, so all 90 sparks seem to come from a single point.
  rocket._explosionParticles->shape.radius = 0.1f;
  rocket._colors = {ParticleStartColor{Palette::Pink, Palette::Rose}, ParticleStartColor{Palette::Yellow, Palette::Gold},
                    ParticleStartColor{Palette::Sky, Palette::Mint}, ParticleStartColor{Palette::Lime, Palette::Yellow},
                    ParticleStartColor{Palette::Lilac, Palette::Pink}};
  rocket._flyingSFX = ShampooShowSounds::RocketFly();
  rocket._explosionSFX = ShampooShowSounds::RocketBang();
  return go->AddComponent<FireWorkRocket>(rocket);
}

BathSaltAnimation* Red() {
  GameObject* root = Root("ShampooShow_Red");
  ShampooAnimationRed show;
  show._bathType = Colour::RED;
  // Pushed back to z 4 as well as given the lowest order, so it lies behind everything else in the
  // show.
  SpriteRenderer* night = Sprite("Night", ShampooShowArt::NightSky(), {0, 0, 4}, 1, kNightOrder, root->transform());
  // Starts out fully transparent; the show gets the renderer as _background, so the sky's alpha is
  // its to raise.
  night->color = Palette::WithAlpha(Palette::White, 0);
  show._background = night;
  GameObject* launcher = GameObject::Create("RocketLauncher", root->transform());
  // Rockets rise from below the tub and burst over the character's head.
  launcher->transform()->SetLocalPosition({0.6f, -4.2f, 0});
  RocketLauncher rockets;
  // The rocket is a template of its own and not a child of this root; the launcher refers to it.
  rockets._rocketPF = RocketTemplate();
  show._rocketLauncher = launcher->AddComponent<RocketLauncher>(rockets);
  return root->AddComponent<ShampooAnimationRed>(show);
}

BathSaltAnimation* Rose() {
  GameObject* root = Root("ShampooShow_Rose");
  ShampooAnimationRose show;
  show._bathType = Colour::ROSE;
  // Low on the right, clear of the showers above it.
  constexpr Vector3 kKnot{5.3f, -2.7f, 0};
  // The picture's pivot is the knot, so kKnot places the knot itself and the balloon stays fixed
  // there while it is scaled.
  show._bigHeart = Sprite("BigHeart", ShampooShowArt::HeartBalloon(), kKnot, 1, kFrontOrder, root->transform())->gameObject();
  // The heart's middle is drawn at y 160 and the knot at 312, which is 1.52 units apart, so 1.5
  // above the knot puts the burst in the middle of the heart.
  ParticleSystem* hearts = Burst("HeartBurst", root->transform(), kKnot + Vector3{0, 1.5f, 0},
                                 {.picture = BathArt::Heart(), .colours = {Palette::Pink, Palette::Rose, Palette::Red},
                                  .lifetime = {1, 1.6f}, .speed = {2, 4.5f}, .size = {0.3f, 0.6f}, .gravity = 0.25f,
                                  .shape = ParticleSystemShapeType::Circle},
                                 40);
  hearts->shape.radius = 0.6f;
  // A child of the heart burst and not handed to the show by itself: it depends on its parent
  // being played together with its children.
  ParticleSystem* sparkles = Burst("Sparkles", hearts->transform(), {},
                                   {.picture = BathArt::Sparkle(), .colours = {Palette::White, Palette::Pink},
                                    .lifetime = {0.6f, 1.1f}, .speed = {1, 3}, .size = {0.2f, 0.4f},
                                    .shape = ParticleSystemShapeType::Circle},
                                   30);
  sparkles->shape.radius = 1.0f;
  show._heartExplosionParticles = hearts;
  show._inflateBalloonSFX = ShampooShowSounds::InflateLoop();
  show._explodeSFX = ShampooShowSounds::HeartBang();
  show._magicSpellSFX = ShampooShowSounds::MagicSpell();
  return root->AddComponent<ShampooAnimationRose>(show);
}

BathSaltAnimation* Violet() {
  GameObject* root = Root("ShampooShow_Violet");
  ShampooAnimationViolet show;
  show._bathType = Colour::VIOLET;
  const Vector3 nests[] = {{-2.0f, -1.4f, 0}, {-0.9f, -1.6f, 0}, {0.4f, -1.5f, 0}, {1.6f, -1.6f, 0},
                           {2.8f, -1.4f, 0},  {-1.5f, -0.9f, 0}, {2.3f, -0.9f, 0}};
  for (size_t k = 0; k < std::size(nests); ++k) {
    GameObject* bat = GameObject::Create("Bat", root->transform());
    bat->transform()->SetLocalPosition(nests[k]);
    GameObject* art = GameObject::Create("Art", bat->transform());
    // Bats 0, 2, 4 and 6 are the larger ones, 1, 3 and 5 the smaller.
    const float size = k % 2 ? 0.6f : 0.75f;
    // Size goes on the art child, so the outer object, the one the show gets, keeps a scale of 1
    // and can be moved without regard to it.
    art->transform()->SetLocalScale({size, size, 1});
    art->AddComponent<SkeletonAnimation>(ShampooShowRigs::Bat())->sortingOrder = kFrontOrder;
    show._bats.emplace_back(bat);
  }
  show._werewolfhowlSFX = ShampooShowSounds::Howl();
  show._stringsSFX = ShampooShowSounds::Strings();
  show._batsFlySFX = ShampooShowSounds::BatWings();
  return root->AddComponent<ShampooAnimationViolet>(show);
}

Duck* DuckTemplate() {
  GameObject* go = GameObject::CreateTemplate("Duck");
  // The 0 counts inside the sorting group the duck is put under: in DucksBack it is drawn at the
  // group's 11, in DucksFront at 20, so one template serves both sides of the tub's edge.
  Sprite("Picture", BathProducts::DuckPicture(), {}, 0.7f, 0, go->transform());
  auto* body = go->AddComponent<Rigidbody2D>();
  body->mass = 0.1f;
  body->gravityScale = 0.6f;
  body->angularDrag = 1;
  auto* solid = go->AddComponent<CircleCollider2D>();
  solid->SetRadius(0.45f);
  solid->SetSharedMaterial({.friction = 0.3f, .bounciness = 0.5f});
  // A finger passing near it still flicks it.
  auto* touch = go->AddComponent<CircleCollider2D>();
  touch->SetRadius(0.7f);
  touch->SetIsTrigger(true);
  Duck duck;
  duck._depth = kTouchDepth;
  return go->AddComponent<Duck>(duck);
}

BathSaltAnimation* Yellow() {
  GameObject* root = Root("ShampooShow_Yellow");
  ShampooAnimationYellow show;
  show._adapted = Walls(root->transform());
  GameObject* back = GameObject::Create("DucksBack", root->transform());
  back->AddComponent<SortingGroup>()->sortingOrder = kOnWater;
  GameObject* front = GameObject::Create("DucksFront", root->transform());
  front->AddComponent<SortingGroup>()->sortingOrder = kFrontOrder;
  show._parentBack = back;
  show._parentFront = front;
  show._duckPrefab = DuckTemplate();
  for (Vector3 at : {Vector3{-1.7f, kWaterY + 0.1f, 0}, Vector3{1.2f, kWaterY, 0}, Vector3{3.0f, kWaterY + 0.1f, 0}}) {
    SpriteRenderer* duck = Sprite("FloatingDuck", BathProducts::DuckPicture(), at, 0.65f, kOnWater, root->transform());
    // Only the duck at 3.0 passes 2, so that one alone is mirrored.
    duck->flipX = at.x > 2;
    FloatingMovement floating;
    floating._xMaxAmplitude = 0.08f;
    floating._yMaxAmplitude = 0.06f;
    floating._xSpeed = floating._ySpeed = 0.04f;
    floating._canRotate = true;
    floating._maxRotation = 8;
    floating._rotationSpeed = 2;
    duck->gameObject()->AddComponent<FloatingMovement>(floating);
    show._ducks.emplace_back(duck->transform());
  }
  // A count of 0 leaves the burst empty, so playing this emitter throws no drops until a number is
  // set or drops are asked for directly.
  show._splash = Burst("Splash", root->transform(), {0, kWaterY, 0},
                       {.picture = BathArt::Drop(), .colours = {Palette::White, Palette::Lighter(Palette::Sky, 0.4f)},
                        .lifetime = {0.4f, 0.7f}, .speed = {2, 3.5f}, .size = {0.12f, 0.25f}, .gravity = 0.8f,
                        .angle = 40},
                       0, kFrontOrder);
  show._maxInstances = 6;
  show._waitingTime = {0.6f, 1.2f};
  return root->AddComponent<ShampooAnimationYellow>(show);
}

}  // namespace

namespace ShowRegistry {
namespace {
// The rows hold function addresses, so the table itself builds nothing; a show is made when its
// row's function is called, and each call makes a new root.
constexpr Row kRows[] = {
    {Colour::BLUE, &Blue},
    {Colour::GREEN, &Green},
    {Colour::ORANGE, &Orange},
    {Colour::RED, &Red},
    {Colour::ROSE, &Rose},
    {Colour::VIOLET, &Violet},
    {Colour::YELLOW, &Yellow},
};
}  // namespace

// The span points into a table that lasts for the whole run, so callers may keep it.
std::span<const Row> ShampooRows() { return kRows; }
}  // namespace ShowRegistry
