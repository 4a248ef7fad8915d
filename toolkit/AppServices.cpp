/*
 * Forwards sound and level-end calls to one replaceable set of functions. The set is a
 * function-local static, built empty on first use, and Install replaces it whole, so a hook left
 * empty in the new set is cleared.
 */
#include "toolkit/AppServices.h"

#include "platform/base/Log.h"

// Each call-through copies its hook first: a hook may reinstall the hooks while it runs.
namespace {
AppServices::Hooks& Installed() {
  static AppServices::Hooks hooks;
  return hooks;
}
}  // namespace

void AppServices::Install(Hooks hooks) { Installed() = std::move(hooks); }
void AppServices::Uninstall() { Installed() = Hooks{}; }
// The reference is to the live set: a later Install or Uninstall changes what it shows.
const AppServices::Hooks& AppServices::hooks() { return Installed(); }
// Only OnEndLevel counts: with just sound hooks installed this is false.
bool AppServices::HasRoot() { return static_cast<bool>(Installed().OnEndLevel); }

void AppServices::PlaySound(const AudioClipPtr& clip, bool randomize) {
  if (auto f = Installed().PlaySound) f(clip, randomize);
}
void AppServices::PlayMusic(const AudioClipPtr& clip, bool crossfade) {
  if (auto f = Installed().PlayMusic) f(clip, crossfade);
}
void AppServices::StopMusic(bool fadeOut) {
  if (auto f = Installed().StopMusic) f(fadeOut);
}
void AppServices::PlayNarration(const AudioClipPtr& clip, bool translate) {
  if (auto f = Installed().PlayNarration) f(clip, translate);
}
void AppServices::OnEndLevel(Level* level) {
  if (auto f = Installed().OnEndLevel) f(level);
  else Log::Error("Level end: no application root is installed to hand the level to");
}
