// "Transition": the cover that every change of main scene goes through.

#include "app/LoadingGif.h"
#include "app/Transition.h"
#include "content/art/BrandArt.h"
#include "content/audio/BrandSounds.h"
#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

// Cover, logo and ring all hang under one canvas, and the Transition component on that canvas
// receives the group, the ring's object and the logo's transform.
void BuildTransitionScene() {
  // Above every other interface while it covers the screen.
  Canvas* canvas = CommonObjects::OverlayCanvas("Transition", 1000);
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  // The group's alpha multiplies into everything under the canvas, so zero hides cover, logo and
  // ring together while their objects stay active.
  group->alpha = 0;
  CommonObjects::FullScreenImage("Cover", canvas->transform(), Palette::Lilac);

  Image* logo = CommonObjects::CentredImage("Logo", canvas->transform(), {540, 450}, {0, 60});
  logo->sprite = BrandArt::BubbleLogo();
  Image* ring = CommonObjects::CentredImage("LoadingGif", canvas->transform(), {128, 128}, {0, -330});
  ring->sprite = BrandArt::LoadingRing();
  ring->gameObject()->AddComponent<LoadingGif>();

  Transition transition;
  transition.fadeImage = group;
  transition.loadingGif = ring->gameObject();
  transition.logo = logo->transform();
  // At this scale the 540 by 450 logo measures 324 by 270; the logo's own transform is left
  // untouched here.
  transition.logoInitialScale = {0.6f, 0.6f, 1};
  transition._transitionSFX = BrandSounds::TransitionSwoosh();
  canvas->gameObject()->AddComponent<Transition>(transition);
}
