/*
 * Builds the objects that level scenes have in common by assembling components in code. The hand
 * and the win particles are templates kept in function-local statics, so the first call builds and
 * later calls return the same one; the Create functions make new objects each time. Components
 * with many settings are filled in as local values and then handed to AddComponent, so they have
 * their references from the start. One ladder of sorting orders ties the pieces together: button
 * pictures at 50, the red veil at 410, win particles at 420, touch particles at 430 and the hand
 * at 450, with the fade canvas at 900.
 */
#include "content/shell/LevelPieces.h"

#include <memory>

#include "content/art/BrandArt.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/shell/ShellArt.h"
#include "content/shell/ShellSounds.h"
#include "content/shell/StarBurst.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/AppDefaultButton.h"
#include "toolkit/fades/Fade.h"
#include "toolkit/fades/ProgressEffects.h"
#include "toolkit/hand/Hand.h"
#include "toolkit/hand/HintReturn.h"

namespace LevelPieces {
namespace {
// Drawn above the scene and its characters, below the interface.
constexpr int kEffectsOrder = 400;

// How far above its point the hand rests, and how much it shrinks when it presses.
constexpr float kLift = 0.28f;
// The clips "click", "in" and "out" share kLift and kPress, so a change here keeps their pressed
// poses equal.
constexpr float kPress = 0.88f;
}  // namespace

// Builds the bones, the slots and then the clips that refer to them by name, and keeps the asset
// for later calls. The bone "hand" and the ring are separate children of "root", so the ring stays
// on the touched point while the hand lifts away from it.
SkeletonDataAssetPtr HandSkeleton() {
  static SkeletonDataAssetPtr asset;
  if (asset) return asset;
  auto data = std::make_shared<SkeletonData>("tutorial-hand");
  data->AddBone("root");
  data->AddBone("ring", "root");
  // At rest the fingertip hovers kLift above the point; a press brings it down onto the point.
  data->AddBone("hand", "root", {.Y = kLift, .Rotation = 12});
  // The ring shows only while a tap lands.
  data->AddSlot("ring", "ring", {.Picture = ShellArt::TapRing(), .ScaleX = 0.55f, .ScaleY = 0.55f},
                Palette::WithAlpha(Palette::White, 0));
  data->AddSlot("hand", "hand", {.Picture = ShellArt::TutorialHand(), .ScaleX = 0.58f, .ScaleY = 0.58f});
  // In "click" the hand comes down by 0.28 at 0.16 s, is up again at 0.4 s and rests until 0.7 s.
  // The ring's alpha is stepped, so it stays at 0 until the touch and then jumps to 1; from there
  // it grows from 0.3 to 1.4 and is gone at 0.6 s.
  const auto ease = KeyCurve::EaseInOut();
  const auto out = KeyCurve::Bezier(0.2f, 0.8f, 0.4f, 1.0f);
  // Translation keys are offsets from the resting pose: -kLift touches the point.
  data->AddAnimation("click")
      .TranslateKeys("hand", {{0, {0, 0}, ease}, {0.16f, {0, -kLift}, out}, {0.4f, {0, 0}, ease}, {0.7f, {0, 0}}})
      .ScaleKeys("hand", {{0, {1, 1}, ease}, {0.16f, {kPress, kPress}, out}, {0.4f, {1, 1}}})
      .ScaleKeys("ring", {{0, {0.3f, 0.3f}}, {0.16f, {0.3f, 0.3f}, out}, {0.6f, {1.4f, 1.4f}}})
      .AlphaKeys("ring", {{0, 0, KeyCurve::Stepped()}, {0.16f, 1}, {0.6f, 0}})
      .Duration = 0.7f;
  // Ends in the pose that "out" starts from, 0.28 down and at 0.88 size, so a hold can be let go
  // without a jump. The single alpha key keeps the ring hidden throughout.
  data->AddAnimation("in")
      .TranslateKeys("hand", {{0, {0, 0}, ease}, {0.22f, {0, -kLift}}})
      .ScaleKeys("hand", {{0, {1, 1}, ease}, {0.22f, {kPress, kPress}}})
      .AlphaKeys("ring", {{0, 0}})
      .Duration = 0.3f;
  data->AddAnimation("out")
      .TranslateKeys("hand", {{0, {0, -kLift}, out}, {0.25f, {0, 0}}})
      .ScaleKeys("hand", {{0, {kPress, kPress}, out}, {0.25f, {1, 1}}})
      .AlphaKeys("ring", {{0, 0}})
      .Duration = 0.3f;
  asset = SkeletonDataAsset::Create(data);
  asset->SetDefaultMix(0.08f);
  return asset;
}

// The Ref decides whether to build: while it still refers to a template that one is returned,
// otherwise a new one is made and remembered.
GameObject* HandTemplate() {
  static Ref<GameObject> made;
  if (made) return made.get();
  GameObject* root = GameObject::CreateTemplate("Hand");
  GameObject* skeleton = GameObject::Create("HandSkeleton", root->transform());
  auto* animation = skeleton->AddComponent<SkeletonAnimation>(HandSkeleton());
  // A new hand begins with the letting-go clip, which ends in the resting pose with the ring
  // hidden.
  animation->AnimationName = "out";
  animation->sortingOrder = kEffectsOrder + 50;
  root->AddComponent<Hand>();
  // It steps aside at a touch and comes back when the child hesitates.
  root->AddComponent<HintReturn>();
  made = root;
  return root;
}

GameObject* WinParticlesTemplate() {
  static Ref<GameObject> made;
  if (made) return made.get();
  GameObject* root = StarBurstTemplate(
      "WinParticles", {.lifetime = {1.1f, 1.9f}, .speed = {4, 9.5f}, .size = {0.22f, 0.48f},
                       .colours = ParticleStartColor({Palette::Yellow, Palette::Pink, Palette::Sky, Palette::Lime,
                                                      Palette::Lilac, Palette::Orange, Palette::White}),
                       .gravity = 0.9f, .maxParticles = 600, .shape = ParticleSystemShapeType::Cone, .radius = 0.25f,
                       .angle = 40, .endSize = 0.35f, .order = kEffectsOrder + 20});
  made = root;
  return root;
}

// The veil starts with alpha 0, so it is invisible until the effects raise it, to 0.35 at most by
// the setting below. At 0.04 units a pixel, its scale of 900 makes it 36 units wide.
ProgressEffects* CreateProgressEffects(Transform* parent) {
  GameObject* go = GameObject::Create("ProgressEffects", parent);
  GameObject* overlay = GameObject::Create("WrongOverlay", go->transform());
  auto* veil = overlay->AddComponent<SpriteRenderer>();
  veil->sprite = BrandArt::WhitePixel();
  veil->color = Palette::WithAlpha(Palette::Red, 0);
  veil->sortingOrder = kEffectsOrder + 10;
  // The white pixel picture is 0.04 units wide: this covers every screen shape the camera shows.
  overlay->transform()->SetLocalScale({900, 400, 1});
  ProgressEffects effects;
  effects._winParticleSystemPF = WinParticlesTemplate();
  effects._winParticlesSoundFX = WinBurstSound();
  effects._wrongOverlay = veil;
  effects._maxOverlayAlpha = 0.35f;
  effects._wrongSoundFX = WrongMoveSound();
  return go->AddComponent<ProgressEffects>(effects);
}

// Both images cover the screen for as long as the canvas exists, so they start clear and take no
// raycasts; otherwise they would catch the touches meant for what lies under them. The additive
// one can only brighten the scene, while the standard one can also cover it.
Fade* CreateFade() {
  Canvas* canvas = CommonObjects::OverlayCanvas("FadeCanvas", 900);
  Image* standard = CommonObjects::FullScreenImage("FadeStandard", canvas->transform(), Color::clear());
  standard->raycastTarget = false;
  Image* additive = CommonObjects::FullScreenImage("FadeAdditive", canvas->transform(), Color::clear());
  additive->raycastTarget = false;
  additive->blend = BlendMode::Additive;
  Fade fade;
  fade.imageStandard = standard;
  fade.imageAdditive = additive;
  return canvas->gameObject()->AddComponent<Fade>(fade);
}

ParticleSystem* AddTouchParticles(GameObject* button) {
  GameObject* go = GameObject::Create("TouchParticles", button->transform());
  ParticleSystem proto;
  ParticleSystem* ps = &proto;  // set up before it is added: an active emitter decides to play when added
  GameObject* host = go;
  ps->main.duration = 0.3f;
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = {0.35f, 0.65f};
  ps->main.startSpeed = {1.8f, 3.6f};
  ps->main.startSize = {0.14f, 0.3f};
  ps->main.startColor = ParticleStartColor({Palette::White, Palette::Lighter(Palette::Yellow, 0.4f),
                                            Palette::Lighter(Palette::Pink, 0.4f)});
  // In world space the sparkles stay where they were emitted, even if the button moves or changes
  // size under them.
  ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
  ps->main.maxParticles = 40;
  // Nothing flows continuously: a play gives one burst of 14 at time 0. The limit of 40 leaves
  // room for two whole bursts and part of a third when clicks follow each other quickly.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0, 14}};
  ps->shape.shapeType = ParticleSystemShapeType::Circle;
  ps->shape.radius = 0.3f;
  ps->sizeOverLifetime = {.enabled = true, .start = 1, .end = 0.2f};
  ps->colorOverLifetime = {.enabled = true, .start = Color::white(), .end = Palette::WithAlpha(Palette::White, 0)};
  ps->texture = ShellArt::Sparkle();
  ps->sortingOrder = kEffectsOrder + 30;
  return host->AddComponent<ParticleSystem>(proto);
}

AudioClipPtr ClickSound() { return ShellSounds::ButtonClick(); }
AudioClipPtr WinBurstSound() { return ShellSounds::WinBurst(); }
AudioClipPtr WrongMoveSound() { return ShellSounds::WrongMove(); }

// The hit circle sits on the root and the picture on a child, so animating the child's scale
// leaves the touch area as it is. As a trigger the circle can be hit without pushing other bodies.
// The button component goes on last, when the collider, the picture and the particles are already
// in place.
AppDefaultButton* CreateButton(const char* name, PicturePtr picture, Transform* parent, float hitRadius) {
  GameObject* go = GameObject::Create(name, parent);
  auto* hit = go->AddComponent<CircleCollider2D>();
  hit->SetRadius(hitRadius);
  hit->SetIsTrigger(true);
  GameObject* sprite = GameObject::Create("Sprite", go->transform());
  auto* renderer = sprite->AddComponent<SpriteRenderer>();
  renderer->sprite = std::move(picture);
  renderer->sortingOrder = 50;
  AddTouchParticles(go);
  AppDefaultButton button;
  button._soundFX = ClickSound();
  return go->AddComponent<AppDefaultButton>(button);
}

}  // namespace LevelPieces
