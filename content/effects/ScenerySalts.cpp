/*
 * Builds the object trees of the scenery shows. Each maker creates a template root, puts the
 * show's component on it, hangs pictures, skeletons, emitters and touch areas underneath, and
 * stores pointers to them in the show's fields before returning the show. The layout lives here,
 * while the moving and playing is left to the components that receive those pointers. Shared
 * helpers make skeletons, emitters, press boxes and the ball game, so a new prop normally needs
 * only a position, a scale and a drawing order. Those orders are relative to the constants at the
 * top, which have to stay in step with the bath's own.
 */
#include "content/effects/ScenerySalts.h"

#include <string>

#include "content/art/FadingEmitter.h"
#include "content/effects/CoatingArt.h"
#include "content/effects/GroveArt.h"
#include "content/effects/JungleArt.h"
#include "content/effects/SceneryCritters.h"
#include "content/effects/ScenerySounds.h"
#include "content/effects/SpongeShowArt.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "effects/Guacamole.h"
#include "effects/LittleLemon.h"
#include "effects/ThrowBalls.h"
#include "effects/Worm.h"
#include "effects/bathsalt/BathSaltAnimationIce.h"
#include "effects/bathsalt/BathSaltAnimationOrange.h"
#include "effects/bathsalt/BathSaltAnimationRose.h"
#include "effects/bathsalt/BathSaltAnimationSlimer.h"
#include "effects/bathsalt/BathSaltAnimationYellow.h"
#include "effects/bathsalt/BathSaltanimationGreen.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "toolkit/motion/TouchInteraction.h"

namespace ScenerySalts {
namespace {
using Colour = BathManager::BathItemColor;
using CommonObjects::Sprite;
using Look = FadingEmitterLook;

// Drawing orders around the bath's own (backdrop -100, tub back -30, character 0, tub front 12,
// front particles 16, products 30, the character's snowballs 35, buttons 70).
constexpr int kBackdrop = -95;
// Above the backdrop and its clouds (-95 and -94) but under kBehindTub, for scenery that the
// nearer props may cover.
constexpr int kFar = -70;
// Leaves room below the tub's back at -30 for small steps upwards: the toucan uses +2 (-43) and
// the little lemons +5 (-40). A step of 15 or more would no longer stay behind the tub.
constexpr int kBehindTub = -45;
// Over the tub's front (12) and the front particles (16), yet under the products (30).
constexpr int kBeside = 18;
// Used with a step either way: the rolling lemons' shadows at 23, the bee at 25. Both stay under
// the products at 30.
constexpr int kFront = 24;
// Over the character's own snowballs (35) and under the buttons (70), so a flying ball never hides
// a button.
constexpr int kBall = 40;
// The view at 16:9 is 13.3 x 7.5 units (x within 6.66, y within 3.75); narrower screens see more
// height (up to 5), wider ones more width. The buttons stand at the left (x -5.7), the showers at the
// top right (x 3.3 to 5.7, y 1), the tub from x -2.5 to 3.75 and down to y -3.4.
// The character's face, where a hitting ball lands, and its body, where a touch stings.
constexpr Vector3 kFace{0.2f, 0.55f, 0};
constexpr Vector3 kBody{0.2f, 0.2f, 0};
// Touch areas sit a little in front of the character (z 0.1) and behind the buttons (z -0.2).
constexpr float kTouchDepth = 0.05f;
// A backdrop picture covers the whole view (18.5 x 10.4 units).
constexpr Vector3 kBackdropAt{0, 0, 4};

// The lemon trees' base on the floor, and their size.
constexpr float kTreeBase = -3.9f;
// MakeGrove also divides by this to undo it for the lemons, so it must not be zero.
constexpr float kTreeScale = 0.85f;

GameObject* Root(const char* name) { return GameObject::CreateTemplate(name); }

// Places one critter in a show. The asset is shared between shows, so position, size and drawing
// order go on the new object and its component, never on the asset. The scale is applied to x and
// y alone; z stays 1, which keeps the depth of touch areas hung underneath as written.
SkeletonAnimation* Skeleton(const char* name, SkeletonDataAssetPtr asset, Vector3 at, float scale, int order, Transform* parent,
                            const char* first = "idle") {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* s = go->AddComponent<SkeletonAnimation>(SkeletonAnimation(std::move(asset)));
  s->sortingOrder = order;
  s->AnimationName = first;
  s->loop = true;
  return s;
}

ParticleSystem* Emitter(const char* name, Transform* parent, Vector3 at, const Look& look, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return AddFadingEmitter(go, look, order);
}

// A burst emitter: still until something makes it emit.
ParticleSystem* Burst(const char* name, Transform* parent, PicturePtr picture, ParticleStartColor colours, float gravity,
                      int order) {
  // A rate of 0 stops the steady flow, while the other figures still shape whatever is emitted on
  // request. The emitter sits at its parent's origin. Callers tell their splashes apart by
  // picture, colours and gravity: 0.9 for lemon juice, 0.8 for slime, 0.5 for snow. The cap of 320
  // leaves room for bursts that overlap, as a particle can live 1.1 seconds.
  return Emitter(name, parent, {}, {.picture = std::move(picture), .colours = std::move(colours), .rate = 0,
                                    .lifetime = {0.6f, 1.1f}, .speed = {2, 4.5f}, .size = {0.12f, 0.3f},
                                    .rotation = {0, 360}, .gravity = gravity, .shape = ParticleSystemShapeType::Circle,
                                    .box = {0.3f, 0.3f, 0}, .maxParticles = 320},
                 order);
}

// A box that calls `action` on the show when it is pressed.
template <class Show>
void TouchBox(GameObject* go, Vector2 size, Vector2 offset, Show* show, void (Show::*action)()) {
  // Show is deduced from both the pointer and the method, so the method has to be declared in
  // exactly the class `show` points to; an inherited one does not compile.
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  // As a trigger the box notices presses without being solid, so nothing that falls can land on
  // it.
  box->SetIsTrigger(true);
  TouchInteraction touch;
  touch._col = box;
  touch._timeToReactiveCollider = 0;
  touch._eventDown.Add(show, action);
  go->AddComponent<TouchInteraction>(touch);
}

// The ball game of the slime and snow shows: a touch anywhere on the scene throws a ball.
ThrowBalls* Thrower(Transform* show, bool slime) {
  GameObject* go = GameObject::Create(slime ? "SlimeThrower" : "SnowThrower", show);
  // The depth matters because the area fills the whole scene: nearer than the buttons at z -0.2,
  // it would take their presses and throw a ball instead.
  go->transform()->SetLocalPosition({0, 0, kTouchDepth});
  auto* area = go->AddComponent<BoxCollider2D>();
  // Wider than the backdrop (18.5) and taller than the tallest view, which reaches y 5 both ways
  // and so needs 10 units. No visible spot is left without a throw.
  area->SetSize({19, 11});
  area->SetIsTrigger(true);

  // The ball is a template of its own, not a child of the show; the thrower receives it as the
  // prefab for its balls.
  GameObject* ball = GameObject::CreateTemplate(slime ? "SlimeBall" : "PlayerSnowBall");
  Sprite("Picture", slime ? CoatingArt::SlimeBall() : CoatingArt::Snowball(), {}, 0.5f, kBall, ball->transform());

  GameObject* landed = GameObject::Create("LandedBalls", go->transform());
  GameObject* destination = GameObject::Create("Destination", go->transform());
  // The thrower's object sits at x 0 and y 0 of the show, so the face's coordinates can be used
  // unchanged. If that object is moved sideways, the balls' target moves with it.
  destination->transform()->SetLocalPosition({kFace.x, kFace.y, 0});
  ParticleSystem* splash =
      slime ? Burst("BallSplash", go->transform(), CoatingArt::SlimeDrop(), {Palette::Lime, Palette::Lighter(Palette::Lime, 0.4f)}, 0.8f, 0)
            : Burst("BallSplash", go->transform(), CoatingArt::SnowPuff(), {Palette::White, Palette::Ice}, 0.5f, 0);
  // The group decides where the splash is drawn among the scene's other pictures, which is why
  // Burst was given a plain 0. The thrower gets the group as well as the particles.
  auto* group = splash->gameObject()->AddComponent<SortingGroup>();

  ThrowBalls thrower;
  thrower._collisionParticles = splash;
  thrower._sortingGroupParticles = group;
  thrower._ballPrefab = ball;
  thrower._destination = destination->transform();
  thrower._thorwTime = {0.6f, 0.8f};
  thrower._parent = landed->transform();
  // One component serves both games; this flag goes with the picture, splash and landing sound
  // chosen above, and they should be changed together.
  thrower._isSlime = slime;
  thrower._throwing = ScenerySounds::BallThrow();
  thrower._hit = slime ? ScenerySounds::SlimeSplat() : ScenerySounds::SnowballSplat();
  return go->AddComponent<ThrowBalls>(thrower);
}

// Leaves, toucan and snake are all skeletons handed to the show. The two animals also carry a
// press box each, wired straight to the show's reaction methods, so they need no script of their
// own.
BathSaltAnimation* MakeJungle() {
  GameObject* root = Root("BathSaltShow_Green");
  auto* show = root->AddComponent<BathSaltanimationGreen>();
  show->_background = Sprite("Jungle", JungleArt::Backdrop(), kBackdropAt, 1, kBackdrop, root->transform());
  // Leaves grow in from the four corners, the bottom ones in front of everything but the buttons.
  const struct {
    Vector3 at;
    // Degrees around z. The top clumps are turned close to half a circle (200 and 150), which puts
    // them roughly the other way up from the bottom ones (25 and -30).
    float turn;
    int shape;
    int order;
  } clumps[] = {{{-6.9f, 4.1f, 0}, 200, 0, kFar}, {{7.0f, 4.0f, 0}, 150, 1, kFar},
                {{-6.9f, -4.1f, 0}, 25, 1, kBeside - 3}, {{7.0f, -4.2f, 0}, -30, 0, kBeside - 3}};
  for (const auto& clump : clumps) {
    SkeletonAnimation* leaves = Skeleton("Leaves", SceneryCritters::Leaves(clump.shape), clump.at, 1.1f, clump.order, root->transform(), "");
    // Skeleton() sets only position and scale, so the turn has to be added afterwards.
    leaves->transform()->SetLocalRotation(Quaternion::Euler({0, 0, clump.turn}));
    show->_leaves.push_back(leaves);
  }
  // The toucan on its branch above the left of the tub, facing the character.
  Sprite("Branch", JungleArt::Branch(), {-3.3f, 1.45f, 0}, 0.8f, kBehindTub, root->transform());
  // Two steps above the branch, so the bird stands in front of it, and still behind the tub.
  SkeletonAnimation* toucan = Skeleton("Toucan", SceneryCritters::Toucan(), {-3.1f, 1.55f, 0}, 0.7f, kBehindTub + 2, root->transform(), "");
  GameObject* toucanSpot = GameObject::Create("ToucanTouch", toucan->transform());
  // These figures are in the toucan's own scaled space. At scale 0.7 the 2.2 x 2.8 box below
  // covers about 1.54 x 1.96 units of the show, centred near (-2.96, 2.46). The z of -0.05 puts it
  // before the character and behind the buttons.
  toucanSpot->transform()->SetLocalPosition({0.2f, 1.3f, -0.05f});
  TouchBox(toucanSpot, {2.2f, 2.8f}, {0, 0}, show, &BathSaltanimationGreen::ToucanReaction);
  show->_toucan = toucan;
  // The snake coiled on the floor right of the tub.
  SkeletonAnimation* snake = Skeleton("Snake", SceneryCritters::Snake(), {5.1f, -3.7f, 0}, 0.65f, kBeside, root->transform(), "");
  GameObject* snakeSpot = GameObject::Create("SnakeTouch", snake->transform());
  // Scaled by the snake's 0.65, so the box covers about 1.69 x 2.21 units centred near (4.97,
  // -2.66). Changing the snake's scale resizes its touch area too.
  snakeSpot->transform()->SetLocalPosition({-0.2f, 1.6f, -0.05f});
  TouchBox(snakeSpot, {2.6f, 3.4f}, {0, 0}, show, &BathSaltanimationGreen::SnakeReaction);
  show->_snake = snake;
  // Fetching the clips here does not synthesise them; that waits until they are first played or
  // made ahead in the background. Building the show therefore stays cheap.
  show->_toucanFlying = ScenerySounds::WingFlaps();
  show->_toucanBranchig = ScenerySounds::BranchCreak();
  show->_toucanScreaming = ScenerySounds::ToucanSquawk();
  show->_toucanBrushing = ScenerySounds::ToucanPreen();
  show->_toucanPeaking = ScenerySounds::ToucanPeck();
  show->_snakeHissing = ScenerySounds::SnakeHiss();
  show->_snakeGulping = ScenerySounds::SnakeGulp();
  show->_music = ScenerySounds::JungleTune();
  show->_bathType = Colour::GREEN;
  return show;
}

// Makes a lemon in its hanging state and gives the LittleLemon component what it needs for
// falling: both colliders, the gravity and mass, and the sounds. The caller supplies a parent
// whose scale is already undone, so the sizes here are show units.
LittleLemon* HangingLemon(Transform* tree, Vector3 at) {
  GameObject* go = GameObject::Create("LittleLemon", tree);
  go->transform()->SetLocalPosition(at);
  Sprite("Picture", GroveArt::LittleLemon(), {}, 0.75f, kBehindTub + 5, go->transform());
  auto* body = go->AddComponent<Rigidbody2D>();
  // A static body is not pulled down by gravity, so the lemon stays on its tree until the type is
  // changed.
  body->bodyType = RigidbodyType2D::Static;
  auto* touch = go->AddComponent<BoxCollider2D>();
  // Larger than the circle used for falling (1.3 across against 0.6), which makes the small fruit
  // easy to hit with a finger.
  touch->SetSize({1.3f, 1.3f});
  touch->SetIsTrigger(true);
  auto* fall = go->AddComponent<CircleCollider2D>();
  fall->SetRadius(0.3f);
  // Unlike the touch box this collider is solid, so that it can rest on the ground. It is off
  // while the lemon hangs; otherwise a lemon dropping from above would bump into it.
  fall->SetEnabled(false);
  LittleLemon lemon;
  lemon._touchCollider = touch;
  lemon._fallCollider = fall;
  lemon._gravity = 1;
  lemon._mass = 0.3f;
  lemon._collision = ScenerySounds::LemonBump();
  lemon._fall = ScenerySounds::LemonFall();
  lemon._explosion = ScenerySounds::LemonBurst();
  return go->AddComponent<LittleLemon>(lemon);
}

// Sets up the drifting sky, two trees with lemons to knock down, lemons rolling past the tub, and
// a bee tied to a touch on the character. The falling lemons depend on the ground collider made
// here.
BathSaltAnimation* MakeGrove() {
  GameObject* root = Root("BathSaltShow_Yellow");
  auto* show = root->AddComponent<BathSaltAnimationYellow>();
  show->_background = Sprite("Grove", GroveArt::Backdrop(), kBackdropAt, 1, kBackdrop, root->transform());
  // Clouds drift over the grove.
  GameObject* sky = GameObject::Create("Clouds", root->transform());
  // Spread from left to right with the middle one lower and larger: (-5, 3.0) at 0.7, (0, 2.6) at
  // 0.9, (5, 3.0) at 0.7. Depth 3 and one order step keep them before the backdrop.
  for (int k = 0; k < 3; ++k)
    Sprite("Cloud", GroveArt::Cloud(), {-5.0f + k * 5.0f, 3.0f - 0.4f * (k % 2), 3}, 0.7f + 0.2f * (k % 2), kBackdrop + 1,
           sky->transform());
  Parallax parallax;
  parallax._speedRanges = {0.15f, 0.4f};
  show->_parallax = sky->AddComponent<Parallax>(parallax);
  // The two lemon trees, each with its little lemons.
  const struct {
    float x;
    // Offsets from the foot of the tree in show units, not in units of the scaled picture. On the
    // left tree {0.2, 4.4} hangs at (-4.2, 0.5).
    Vector3 lemons[3];
  } trees[] = {{-4.4f, {{0.2f, 4.4f, 0}, {1.2f, 3.4f, 0}, {-0.2f, 2.6f, 0}}},
               {5.6f, {{-0.6f, 3.0f, 0}, {0.4f, 3.5f, 0}, {-0.1f, 2.2f, 0}}}};
  for (const auto& t : trees) {
    SpriteRenderer* tree = Sprite("LemonTree", GroveArt::LemonTree(), {t.x, kTreeBase, 0.5f}, kTreeScale, kBehindTub, root->transform());
    // The lemons stay their own size while the tree is scaled.
    GameObject* holder = GameObject::Create("Lemons", tree->transform());
    // 0.85 times 1/0.85 gives 1 again. Without this holder each lemon and its colliders would
    // shrink to 85 percent, and an offset of 4.4 would reach only 3.74 units up the tree.
    holder->transform()->SetLocalScale({1 / kTreeScale, 1 / kTreeScale, 1});
    // The lemons of both trees share one list, whereas the trees go to separate fields, chosen by
    // the sign of x. A tree must therefore stand clearly on one side of the middle.
    for (Vector3 at : t.lemons) show->_littleLemons.push_back(HangingLemon(holder->transform(), at));
    (t.x < 0 ? show->_leftTree : show->_rightTree) = tree->transform();
  }
  // A floor for the lemons that fall.
  GameObject* ground = GameObject::Create("Ground", root->transform());
  ground->transform()->SetLocalPosition({0, -4.1f, 0});
  // One unit high around y -4.1, so its upper edge is at -3.6 and a lemon of radius 0.3 comes to
  // rest with its centre at about -3.3. The width of 30 goes far beyond the view, so lemons that
  // roll aside do not drop off within sight.
  ground->AddComponent<BoxCollider2D>()->SetSize({30, 1});
  show->Explosion = Burst("LemonJuice", root->transform(), GroveArt::JuiceDrop(), {Palette::Yellow, Palette::Gold}, 0.9f, kFront);
  // Big lemons rolling across the floor in front of the tub.
  const struct {
    float y;
    bool fromRight;
    float time;
  } rolls[] = {{-3.2f, true, 3.2f}, {-3.5f, false, 3.8f}};
  for (const auto& roll : rolls) {
    Lemon lemon;
    // The shadow is a sibling of the lemon, not its child, so turning the lemon leaves the shadow
    // flat on the floor. It lies 0.35 lower and one order behind.
    lemon._shadow = Sprite("LemonShadow", SpongeShowArt::LemonShadow(), {0, roll.y - 0.35f, 0}, 0.6f, kFront - 1, root->transform())
                        ->transform();
    lemon._lemon = Sprite("Lemon", SpongeShowArt::LemonFruit(), {0, roll.y, 0}, 0.6f, kFront, root->transform())->transform();
    lemon._fromRight = roll.fromRight;
    lemon._time = roll.time;
    show->_lemons.push_back(lemon);
  }
  show->_bee = Skeleton("Bee", SceneryCritters::Bee(), {1.9f, 2.6f, 0}, 0.55f, kFront + 1, root->transform(), "");
  show->_beeSound = ScenerySounds::BeeSting();
  // A touch on the character gets it stung.
  GameObject* character = GameObject::Create("CharacterTouch", root->transform());
  // Nearer than the character, so the box gets the press first, but behind the buttons. Its 2.2 x
  // 3.0 units reach from x -0.9 to 1.3 and from y -1.3 to 1.7.
  character->transform()->SetLocalPosition({kBody.x, kBody.y, kTouchDepth});
  TouchBox(character, {2.2f, 3.0f}, {0, 0}, show, &BathSaltAnimationYellow::OnTouchCharacter);
  show->_music = ScenerySounds::GroveTune();
  show->_bathType = Colour::YELLOW;
  return show;
}

// Besides the trees and petals this assembles the worm game from three parts: the holes with their
// bushes, a worm template, and the Guacamole component that is given both. The component is added
// last, once its list of positions and its prefab are filled in.
BathSaltAnimation* MakeGarden() {
  GameObject* root = Root("BathSaltShow_Rose");
  auto* show = root->AddComponent<BathSaltAnimationRose>();
  show->_background = Sprite("Garden", GroveArt::GardenBackdrop(), kBackdropAt, 1, kBackdrop, root->transform());
  show->_leftTree = Sprite("LeftTree", GroveArt::BlossomTree(), {-5.4f, -3.6f, 0}, 0.8f, kFar, root->transform())->transform();
  show->_rightTree = Sprite("RightTree", GroveArt::BlossomTree(), {5.9f, -3.6f, 0}, 0.75f, kFar, root->transform())->transform();
  // Each emitter is 4 units wide, so petals start at x -6.5 to -2.5 and 2.5 to 6.5, just above the
  // usual view. The middle, where the character sits, stays clear.
  for (int k = 0; k < 2; ++k)
    show->_particles.push_back(Emitter("Petals", root->transform(), {k ? 4.5f : -4.5f, 4.0f, 0},
                                       {.picture = GroveArt::Petal(), .colours = {Palette::Pink, Palette::Rose},
                                        .rate = 4, .lifetime = {4, 6}, .speed = {0.2f, 0.5f}, .size = {0.15f, 0.28f},
                                        .rotation = {0, 360}, .gravity = 0.02f, .shape = ParticleSystemShapeType::Box,
                                        .box = {4, 0.2f, 0}, .playOnAwake = true},
                                       kBeside));

  // The worm game: holes in the lawn beside the tub, each behind a bush.
  GameObject* game = GameObject::Create("Guacamole", root->transform());
  GameObject* worms = GameObject::Create("Worms", root->transform());
  Guacamole guacamole;
  guacamole._parent = worms->transform();
  guacamole._timeBetweenInstance = {0.8f, 1.6f};
  // Back to front: a lower hole is drawn over a higher one.
  const Vector3 holes[] = {{-4.3f, -1.6f, 0}, {5.7f, -1.8f, 0}, {4.5f, -2.9f, 0}, {-5.3f, -3.0f, 0}, {-3.5f, -3.3f, 0}};
  // Each hole takes two orders, its own and the next one for its bush. Five holes use 20 to 29,
  // which just fits under the products at 30; a sixth would put its bush at 31, over them.
  int order = 20;
  for (Vector3 at : holes) {
    GameObject* hole = GameObject::Create("Hole", game->transform());
    hole->transform()->SetLocalPosition(at);
    hole->AddComponent<SortingGroup>()->sortingOrder = order;
    // The whole part of x, odd or even, picks the bush's shape: -4.3 gives 0, 5.7 gives 1, 4.5
    // gives 0, -5.3 and -3.5 give 1. The bush hangs under the root because inside the hole's
    // sorting group its order would no longer be compared with the rest of the scene.
    SpriteRenderer* bush = Sprite("Bush", GroveArt::Bush(static_cast<int>(at.x) & 1), at + Vector3{0, -1.3f, 0}, 0.8f,
                                  order + 1, root->transform());
    show->_bushes.push_back(bush->transform());
    guacamole._allPositions.push_back({._pos = hole->transform()});
    order += 2;
  }

  GameObject* worm = GameObject::CreateTemplate("Worm");
  // Keeps the body and the hit stars together as one layer, so no other picture can slip between
  // them.
  worm->AddComponent<SortingGroup>();
  auto* box = worm->AddComponent<BoxCollider2D>();
  box->SetSize({1.3f, 1.4f});
  // Shifted down so that the box spans y -1.15 to 0.25 around the worm's origin. The body's scale
  // of 0.6 does not affect it, since the box sits on the worm itself.
  box->SetOffset({0, -0.45f});
  box->SetIsTrigger(true);
  GameObject* body = GameObject::Create("Body", worm->transform());
  body->transform()->SetLocalScale({0.6f, 0.6f, 1});
  auto* skeleton = body->AddComponent<SkeletonAnimation>(SkeletonAnimation(SceneryCritters::Worm()));
  GameObject* burst = GameObject::Create("HitBurst", worm->transform());
  burst->transform()->SetLocalPosition({0, -0.3f, 0});
  ParticleSystem* stars = AddFadingEmitter(burst, {.picture = GroveArt::Star(), .colours = {Palette::Yellow, Palette::White},
                                                   .rate = 0, .lifetime = {0.4f, 0.7f}, .speed = {2, 3.5f},
                                                   .size = {0.15f, 0.3f}, .rotation = {0, 360},
                                                   .shape = ParticleSystemShapeType::Circle, .box = {0.3f, 0.3f, 0}},
                                           0);
  // With a rate of 0, the 14 stars released at time 0 are all that one play gives. If looping were
  // left on, the burst would come again every 0.2 seconds.
  stars->main.loop = false;
  stars->main.duration = 0.2f;
  stars->emission.bursts = {{0, 14}};
  Worm data;
  data._bodySkeleton = skeleton;
  data._hitWorm = stars;
  data._hit = ScenerySounds::WormWhack();
  data._wormYield = ScenerySounds::WormSqueak();
  data._bushShaken = ScenerySounds::BushRustle();
  // The prefab is the Worm component on the template, not the object, so it can be stored only
  // after the component has been added.
  guacamole._prefab = worm->AddComponent<Worm>(data);
  show->_guacamole = game->AddComponent<Guacamole>(guacamole);
  show->_bathType = Colour::ROSE;
  return show;
}

// Hanging blobs sit far behind the tub and floor blobs in front of it, with slime drops falling
// between the two layers and the ball game over everything.
BathSaltAnimation* MakeSlime() {
  GameObject* root = Root("BathSaltShow_Slime");
  auto* show = root->AddComponent<BathSaltAnimationSlimer>();
  const struct {
    Vector3 at;
    bool hanging;
    float scale;
    int order;
  } blobs[] = {{{-3.6f, 3.95f, 0}, true, 0.8f, kFar}, {{1.9f, 4.0f, 0}, true, 0.6f, kFar}, {{4.4f, 3.95f, 0}, true, 0.65f, kFar},
               {{-4.8f, -3.8f, 0}, false, 0.8f, kFront}, {{5.2f, -3.8f, 0}, false, 0.75f, kFront}};
  for (const auto& blob : blobs)
    show->_animatedSlimes.push_back(
        Skeleton("Slime", SceneryCritters::Slime(blob.hanging), blob.at, blob.scale, blob.order, root->transform(), ""));
  // The box is 12 wide around x 0.5, so drops start between x -5.5 and 6.5. At 5 a second living
  // at most 2.5 seconds, about 12 are in the air at once.
  show->_particle = Emitter("SlimeDrops", root->transform(), {0.5f, 3.6f, 0},
                            {.picture = CoatingArt::SlimeDrop(), .colours = {Palette::Lime, Palette::Lighter(Palette::Lime, 0.3f)},
                             .rate = 5, .lifetime = {2, 2.5f}, .speed = {0, 0.3f}, .size = {0.2f, 0.38f}, .gravity = 0.25f,
                             .shape = ParticleSystemShapeType::Box, .box = {12, 0.2f, 0}, .playOnAwake = true},
                            kBeside);
  show->_thrower = Thrower(root->transform(), true);
  show->_bathType = Colour::SLIME;
  return show;
}

// Snow on the floor and in heaps, steady snowfall, and the same ball game as the slime show with
// snowballs. The floor and heaps go to the show's fields so that it can work on them.
BathSaltAnimation* MakeSnow() {
  GameObject* root = Root("BathSaltShow_Ice");
  auto* show = root->AddComponent<BathSaltAnimationIce>();
  show->_dirtySnow = Sprite("SnowFloor", CoatingArt::SnowFloor(), {0, -4.6f, 0}, 1, kBehindTub, root->transform());
  const struct {
    Vector3 at;
    float scale;
    int shape;
    int order;
  } heaps[] = {{{-5.2f, -3.7f, 0}, 0.8f, 0, kFront}, {{-3.3f, -3.9f, 0}, 0.55f, 1, kFront}, {{4.8f, -3.7f, 0}, 0.85f, 1, kFront},
               {{6.2f, -3.0f, 0}, 0.6f, 0, kFar}, {{-6.2f, -2.8f, 0}, 0.55f, 1, kFar}};
  // The two heaps higher up the floor (y -3.0 and -2.8) are drawn far back, the three lower ones
  // in front. Keep that pairing when moving a heap, or the depth looks wrong.
  for (const auto& heap : heaps) {
    SpriteRenderer* s = Sprite("SnowHeap", CoatingArt::SnowHeap(heap.shape), heap.at, heap.scale, heap.order, root->transform());
    show->_snow.push_back(s->transform());
  }
  // No pointer is kept: the emitter starts by itself and the show is given no handle to it. At 9
  // flakes a second living up to 7 seconds, about 63 exist at once, and the 15 units of width
  // cover the 13.3 of a 16:9 view.
  Emitter("Snowflakes", root->transform(), {0, 4.2f, 0},
          {.picture = CoatingArt::Snowflake(), .colours = {Palette::White, Palette::Ice}, .rate = 9, .lifetime = {5, 7},
           .speed = {0.2f, 0.5f}, .size = {0.12f, 0.3f}, .rotation = {0, 360}, .gravity = 0.02f,
           .shape = ParticleSystemShapeType::Box, .box = {15, 0.2f, 0}, .playOnAwake = true},
          kBeside);
  show->_thrower = Thrower(root->transform(), false);
  show->_bathType = Colour::ICE;
  return show;
}

// The plainest of the shows: still pictures only, with no touch areas or ball game. The garland
// and the fruit all go into one list, so the show gets no separate handle for any of them.
BathSaltAnimation* MakeOrange() {
  GameObject* root = Root("BathSaltShow_Orange");
  auto* show = root->AddComponent<BathSaltAnimationOrange>();
  show->_sprites.push_back(Sprite("Garland", CoatingArt::OrangeGarland(), {-0.3f, 3.9f, 0}, 0.75f, kFar, root->transform()));
  const struct {
    // Chooses both the picture and the object's name: a cut slice when true, a whole orange when
    // false.
    bool slice;
    Vector3 at;
    float scale;
    int order;
  } pieces[] = {{true, {-4.3f, 2.0f, 0}, 0.6f, kFar},    {true, {5.9f, -0.9f, 0}, 0.55f, kFar},
                {false, {-5.0f, -3.0f, 0}, 0.7f, kFront}, {false, {4.9f, -3.1f, 0}, 0.65f, kFront},
                {true, {-3.5f, -3.4f, 0}, 0.45f, kFront}, {true, {6.0f, -2.5f, 0}, 0.4f, kFront}};
  for (const auto& p : pieces)
    show->_sprites.push_back(Sprite(p.slice ? "OrangeSlice" : "Orange", p.slice ? CoatingArt::OrangeSlice() : CoatingArt::WholeOrange(),
                                    p.at, p.scale, p.order, root->transform()));
  show->_bathType = Colour::ORANGE;
  return show;
}

}  // namespace

// These calls keep nothing: each one builds a complete new tree. Whoever calls them has to hold on
// to the result.
BathSaltAnimation* Jungle() { return MakeJungle(); }
BathSaltAnimation* Grove() { return MakeGrove(); }
BathSaltAnimation* Garden() { return MakeGarden(); }
BathSaltAnimation* Slime() { return MakeSlime(); }
BathSaltAnimation* Snow() { return MakeSnow(); }
BathSaltAnimation* Orange() { return MakeOrange(); }
}  // namespace ScenerySalts
