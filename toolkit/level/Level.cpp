#include "toolkit/level/Level.h"

#include "platform/base/Log.h"
#include "toolkit/AppServices.h"
#include "toolkit/fades/Fade.h"

namespace {
// The wrong-answer flash: a quick rise to the root's colour, no hold, and back.
constexpr float kWrongFlashRaise = 0.05f;
constexpr float kWrongFlashHold = 0.0f;
}  // namespace

void Level::Start() {
  score = 0;
  currentLevel = 0;
  currentGap = 0;
  if (backgroundSound) {
    // Stopping clears the clip, so the music starts again from the beginning even if it was playing.
    AppServices::StopMusic(false);
    AppServices::PlayMusic(backgroundSound, false);
  }
  if (playInstructionOnEnter) AppServices::PlayNarration(instructionSound, true);
  Start2();
}

void Level::Update() {
  if (!gameFinished) Update2();
}

void Level::Next() {
  if (currentLevel == iterations) {
    End(true);
    return;
  }
  ++currentLevel;
  Next2();
}

void Level::End(bool won) {
  victory = won;
  gameFinished = true;
  End2();
  AppServices::OnEndLevel(this);
}

void Level::Restart() {
  score = 0;
  currentLevel = 0;
  currentGap = 0;
  gameFinished = false;
  Restart2();
}

void Level::Answer(bool good) {
  if (good) return;
  const auto& hooks = AppServices::hooks();
  if (!hooks.wrongAnswer || !hooks.wrongColor || !hooks.wrongColorStart) {
    Log::Error("Level.Answer: no application root is installed for the wrong-answer signal");
    return;
  }
  AppServices::PlaySound(hooks.wrongAnswer(), false);
  Fade* fade = Fade::_instance.get();
  if (!fade) {
    Log::Error("Level.Answer: no Fade object in the scene for the wrong-answer flash");
    return;
  }
  fade->FadeTo(hooks.wrongColorStart(), hooks.wrongColor(), Fade::Option::Standard, kWrongFlashRaise, kWrongFlashHold);
}
