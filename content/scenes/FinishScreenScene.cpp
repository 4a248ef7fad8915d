// "FinishScreen": the "well done" overlay over a level that has ended. No words: a big smiling
// star pops in with a cheer, three little stars follow, confetti stars fly out, and a big green
// button closes it.

#include <cmath>

#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "content/shell/ShellArt.h"
#include "content/shell/ShellSounds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/AppDefaultButton.h"
#include "shell/FinishScreen.h"

namespace {
// Above the level and its interface, below the fades and the transition.
constexpr int kCanvasOrder = 850;

Image* PictureImage(const char* name, Transform* parent, PicturePtr picture, Vector2 size, Vector2 at) {
  Image* image = CommonObjects::CentredImage(name, parent, size, at);
  image->sprite = std::move(picture);
  image->preserveAspect = true;
  return image;
}
}  // namespace

void BuildFinishScreenScene() {
  Canvas* canvas = CommonObjects::OverlayCanvas("FinishScreen", kCanvasOrder);
  Transform* ui = canvas->transform();
  // The tint takes every touch, so the level underneath waits.
  CommonObjects::FullScreenImage("Tint", ui, Palette::WithAlpha(Palette::Ink, 0.5f));
  Image* glow = PictureImage("Glow", ui, ShellArt::Glow(), {1000, 1000}, {0, 60});
  glow->blend = BlendMode::Additive;
  glow->color = Palette::WithAlpha(Palette::Gold, 0.7f);

  FinishScreen finish;
  for (int i = 0; i < 14; ++i) {
    const float a = static_cast<float>(i) / 14 * 360.0f * kDeg2Rad;
    const float r = 560.0f + 120.0f * static_cast<float>(i % 3);
    Image* piece = PictureImage("Confetti", ui, ShellArt::Star(i), {70.0f + 12.0f * static_cast<float>(i % 3), 70.0f + 12.0f * static_cast<float>(i % 3)},
                           {std::cos(a) * r, 60 + std::sin(a) * r * 0.75f});
    finish._confetti.push_back(piece->transform());
  }
  finish._bigStar = PictureImage("BigStar", ui, ShellArt::BigStar(), {560, 560}, {0, 60})->transform();
  const Vector2 smallAt[] = {{-330, 360}, {0, 420}, {330, 360}};
  for (int i = 0; i < 3; ++i)
    finish._smallStars.push_back(PictureImage("SmallStar", ui, ShellArt::Star(0), {170, 170}, smallAt[i])->transform());

  Image* buttonImage = PictureImage("CloseButton", ui, ShellArt::PlayButton(), {260, 260}, {0, -380});
  buttonImage->raycastTarget = true;
  AppDefaultButton button;
  button._soundFX = LevelPieces::ClickSound();
  button._showParticles = false;
  finish._closeButton = buttonImage->gameObject()->AddComponent<AppDefaultButton>(button);
  finish._cheer = ShellSounds::Cheer();
  finish._starSound = ShellSounds::CountTick();
  canvas->gameObject()->AddComponent<FinishScreen>(finish);
}
