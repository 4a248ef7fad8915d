#pragma once
// The services of the application frame that toolkit behaviours call: the sound manager and the
// application root. The toolkit sits below the application frame, so it cannot include it; the
// root installs these hooks when it starts (app/ links the toolkit, never the other way).
//
//   AppServices::Hooks hooks;
//   hooks.PlaySound = [](const AudioClipPtr& c, bool r) { ManagerSound::PlaySound(c, r); };
//   ...
//   AppServices::Install(std::move(hooks));
//
// Every call-through below does nothing when its hook is not installed, except where noted, so
// a toolkit behaviour can run in a scene (or a test) without the application frame.

#include <functional>

#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"

class Level;

class AppServices {
 public:
  struct Hooks {
    // The sound manager.
    std::function<void(const AudioClipPtr& clip, bool randomize)> PlaySound;
    std::function<void(const AudioClipPtr& clip, bool crossfade)> PlayMusic;
    std::function<void(bool fadeOut)> StopMusic;
    std::function<void(const AudioClipPtr& clip, bool translate)> PlayNarration;
    // The application root: the end of a level, and its wrong-answer clip and colours.
    std::function<void(Level* level)> OnEndLevel;
    std::function<AudioClipPtr()> wrongAnswer;
    std::function<Color()> wrongColor;
    std::function<Color()> wrongColorStart;
  };

  static void Install(Hooks hooks);
  // Removes every hook (tests, shutdown).
  static void Uninstall();
  static const Hooks& hooks();
  // True once the application root has installed its hooks.
  static bool HasRoot();

  static void PlaySound(const AudioClipPtr& clip, bool randomize = false);
  static void PlayMusic(const AudioClipPtr& clip, bool crossfade = false);
  static void StopMusic(bool fadeOut = false);
  static void PlayNarration(const AudioClipPtr& clip, bool translate = true);
  // Logs an error when no root is installed.
  static void OnEndLevel(Level* level);
};
