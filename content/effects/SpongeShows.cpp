// The sponges' shows with their props (moss, the fart cloud, bubble streams, the sun, steam, hearts,
// notes, lemons) and sounds, and the sponges' row of the show registry.

#include <string>

#include "content/art/FadingEmitter.h"
#include "content/bath/BathArt.h"
#include "content/bath/BathVoices.h"
#include "content/effects/SpongeShowArt.h"
#include "content/effects/ShowRegistry.h"
#include "content/effects/SpongeShowSounds.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "effects/sponge/SpongeAnimationBlue.h"
#include "effects/sponge/SpongeAnimationGreen.h"
#include "effects/sponge/SpongeAnimationOrange.h"
#include "effects/sponge/SpongeAnimationRed.h"
#include "effects/sponge/SpongeAnimationRose.h"
#include "effects/sponge/SpongeAnimationViolet.h"
#include "effects/sponge/SpongeAnimationYellow.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using Colour = BathItemColor;

// Where the bath's pieces stand in the world (the show's root is placed at the origin).
constexpr Vector3 kHead{0.3f, 0.7f, 0};
// The ears sit 0.75 to either side of kHead's x of 0.3, so the three values have to move together.
constexpr Vector3 kEars[] = {{-0.45f, 1.45f, 0}, {1.05f, 1.45f, 0}};
constexpr float kRimY = -1.05f;
// Sorting orders: moss is drawn at 16, emitters and lemons from 56 up.
constexpr int kPropOrder = 16;
constexpr int kOverOrder = 56;

using Look = FadingEmitterLook;

// Parents the emitter to the show so that it belongs to the template's tree. `at` is a local
// position, equal to the world position only while the root stays at the origin, unrotated and
// unscaled.
ParticleSystem* Emitter(const char* name, Transform* parent, Vector3 at, const Look& look) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  return AddFadingEmitter(go, look, kOverOrder);
}

using CommonObjects::Sprite;

// Each call makes a new template; nothing is cached here, because ShowRegistry::Template keeps the
// show it got and calls the maker again only when that one is gone.
GameObject* Root(const char* name) { return GameObject::CreateTemplate(name); }

// Like the makers below, fills a local show and hands it to AddComponent as the last step. The
// local ends with this function, so a field set on it after that call would be lost.
BathSaltAnimation* Green() {
  GameObject* root = Root("SpongeShow_Green");
  SpongeAnimationGreen show;
  // Two tufts behind the tub's front edge, two draped over it onto the tub's side.
  const Vector3 tufts[] = {{-1.9f, kRimY + 0.05f, 0}, {2.9f, kRimY + 0.05f, 0}, {-0.9f, kRimY - 0.3f, 0},
                           {1.9f, kRimY - 0.3f, 0}};
  // k picks both the picture and the spot, so the bound has to match the length of `tufts`. The
  // heights come to -1.0 behind the edge and -1.35 over the side.
  for (int k = 0; k < 4; ++k) {
    SpriteRenderer* moss = Sprite("Moss", SpongeShowArt::Moss(k), tufts[k], 0.7f, kPropOrder, root->transform());
    show._moss.push_back(moss->gameObject());
  }
  show._particle = Emitter("FartCloud", root->transform(), {0.4f, -1.2f, 0},
                           {.picture = SpongeShowArt::FartPuff(), .colours = {Palette::Lime, Palette::Green},
                            .rate = 30, .lifetime = {1.2f, 1.8f}, .speed = {0.6f, 1.4f}, .size = {0.35f, 0.7f},
                            .box = {1.2f, 0.2f, 0}, .angle = 35});
  show._greenBubbles = Emitter("GreenBubbles", root->transform(), {0.5f, kRimY, 0},
                               {.picture = BathArt::Bubble(), .colours = {Palette::Lime, Palette::Lighter(Palette::Green, 0.4f)},
                                .rate = 8, .lifetime = {2, 3}, .speed = {0.3f, 0.7f}, .size = {0.15f, 0.35f},
                                .shape = ParticleSystemShapeType::Box, .box = {4, 0.2f, 0}});
  // These clips come from ShowSound::Later, so taking the list does not synthesize them.
  show._fartSFXs = SpongeShowSounds::Farts();
  // Only the green and blue makers set this; the other shows keep the value their class starts
  // with.
  show._bathType = Colour::GREEN;
  return root->AddComponent<SpongeAnimationGreen>(show);
}

BathSaltAnimation* Blue() {
  GameObject* root = Root("SpongeShow_Blue");
  SpongeAnimationBlue show;
  // One emitter per point, all with the same look: two low ones 1.2 either side of x 0.3, and a
  // higher one between them.
  for (Vector3 at : {Vector3{-0.9f, -0.6f, 0}, Vector3{1.5f, -0.6f, 0}, Vector3{0.3f, 0.2f, 0}})
    show._bubbleParticleSystems.push_back(
        Emitter("BubbleStream", root->transform(), at,
                {.picture = BathArt::Bubble(), .colours = {Palette::White, Palette::Lighter(Palette::Sky, 0.5f)},
                 .rate = 14, .lifetime = {1.5f, 2.2f}, .speed = {1, 1.8f}, .size = {0.15f, 0.4f}, .angle = 20}));
  show._bathType = Colour::BLUE;
  return root->AddComponent<SpongeAnimationBlue>(show);
}

BathSaltAnimation* Orange() {
  GameObject* root = Root("SpongeShow_Orange");
  SpongeAnimationOrange show;
  SpriteRenderer* sun = Sprite("Sun", SpongeShowArt::BigSun(), {3.7f, 2.1f, 0}, 0, -90, root->transform());
  // At zero x and y the sun covers no area, so it stays unseen until its scale is raised; z stays
  // 1.
  sun->transform()->SetLocalScale({0, 0, 1});
  show._sun = sun->gameObject();
  // Comes to 0.575, which is 15% over a size of 0.5.
  show._scaleMultiply = 1.15f * 0.5f;  // the sun's pulse around its shown size
  show._calypsoMusic = SpongeShowSounds::Calypso();
  return root->AddComponent<SpongeAnimationOrange>(show);
}

BathSaltAnimation* Red() {
  GameObject* root = Root("SpongeShow_Red");
  SpongeAnimationRed show;
  show._particlesReaction.push_back(Emitter("Anger", root->transform(), kHead + Vector3{0, 0.6f, 0},
                                            {.picture = SpongeShowArt::AngerPuff(), .colours = {Palette::Red, Palette::Rose},
                                             .rate = 6, .lifetime = {0.6f, 0.9f}, .speed = {0.3f, 0.6f},
                                             .size = {0.3f, 0.45f}, .shape = ParticleSystemShapeType::Box,
                                             .box = {1.8f, 0.6f, 0}}));
  // Adding a point to kEars adds an emitter here.
  for (Vector3 ear : kEars)
    show._earParticles.push_back(Emitter("EarSteam", root->transform(), ear,
                                         {.picture = SpongeShowArt::Steam(), .colours = {Palette::White},
                                          .rate = 18, .lifetime = {0.8f, 1.2f}, .speed = {1.2f, 2}, .size = {0.25f, 0.5f},
                                          .angle = 12}));
  show._whistleSFX = SpongeShowSounds::Whistle();
  return root->AddComponent<SpongeAnimationRed>(show);
}

// Serves notes and sparkles as well as hearts: the caller picks picture and colours, while place,
// box, speed and lifetime are shared. Rose uses the default size and rate; Violet passes its own.
// The centre comes to (0.3, 1.0).
ParticleSystem* Hearts(Transform* parent, PicturePtr picture, ParticleStartColor colours, ParticleRange size = {0.25f, 0.4f},
                       float rate = 6) {
  return Emitter("Reaction", parent, kHead + Vector3{0, 0.3f, 0},
                 {.picture = std::move(picture), .colours = std::move(colours), .rate = rate, .lifetime = {1.2f, 1.6f},
                  .speed = {0.4f, 0.8f}, .size = size, .shape = ParticleSystemShapeType::Box,
                  .box = {2.2f, 0.8f, 0}});
}

BathSaltAnimation* Rose() {
  GameObject* root = Root("SpongeShow_Rose");
  SpongeAnimationRose show;
  show._particlesReaction.push_back(Hearts(root->transform(), BathArt::Heart(), {Palette::Pink, Palette::Rose}));
  return root->AddComponent<SpongeAnimationRose>(show);
}

BathSaltAnimation* Violet() {
  GameObject* root = Root("SpongeShow_Violet");
  SpongeAnimationViolet show;
  // Giggles: big bouncing notes and a few sparkles (small notes were lost against the tiles).
  show._particlesReaction.push_back(
      Hearts(root->transform(), BathArt::Note(), {Palette::Violet, Palette::Lilac}, {0.5f, 0.75f}, 7));
  // A second emitter over the same box as the notes: rates 7 and 5 give 12 together, twice Rose's
  // 6.
  show._particlesReaction.push_back(
      Hearts(root->transform(), BathArt::Sparkle(), {Palette::White, Palette::Lilac}, {0.35f, 0.55f}, 5));
  show._laughsSFX = BathVoices::Get().laughs;
  return root->AddComponent<SpongeAnimationViolet>(show);
}

BathSaltAnimation* Yellow() {
  GameObject* root = Root("SpongeShow_Yellow");
  SpongeAnimationYellow show;
  // fromRight goes with the side: the lemon at x 4.5 has it set, the one at -3.5 does not.
  const struct {
    Vector3 at;
    bool fromRight;
    float time;
  } spots[] = {{{-3.5f, -2.75f, 0}, false, 1.0f}, {{4.5f, -2.85f, 0}, true, 1.2f}};
  for (const auto& spot : spots) {
    Lemon lemon;
    // The shadow lies 0.5 below its lemon, at y -3.25 and -3.35. Both hang from the root rather
    // than from each other, so moving the fruit does not drag the shadow along.
    lemon._shadow = Sprite("LemonShadow", SpongeShowArt::LemonShadow(), spot.at + Vector3{0, -0.5f, 0}, 0.8f, kOverOrder,
                           root->transform())
                        ->transform();
    // One order above the shadow, 57 over 56, so the fruit covers it where they overlap.
    lemon._lemon =
        Sprite("Lemon", SpongeShowArt::LemonFruit(), spot.at, 0.8f, kOverOrder + 1, root->transform())->transform();
    lemon._fromRight = spot.fromRight;
    lemon._time = spot.time;
    show._lemons.push_back(lemon);
  }
  return root->AddComponent<SpongeAnimationYellow>(show);
}

}  // namespace

namespace ShowRegistry {
namespace {
// One row per sponge colour, in the colour enumeration's order.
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

// kRows has static storage, so the span stays valid after the return. For a colour left out of it,
// MakerOf finds no row here and the registry falls back to the plain show.
std::span<const Row> SpongeRows() { return kRows; }
}  // namespace ShowRegistry
