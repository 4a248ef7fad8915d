#pragma once
// The application root: the first root created lives for the whole run (later copies destroy
// themselves). When it wakes it loads the profile, applies the build settings, mutes the music if the
// profile says so, initialises the scene manager and keeps the screen awake. At the end of a level
// it saves after a win and opens the finish screen.

#include <memory>

#include "app/BuildSettings.h"
#include "app/User.h"
#include "platform/base/AudioClip.h"
#include "platform/base/Math.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class InventorySO;
class Level;

class Main : public Behaviour {
  COMPONENT(Main)

 public:
  static constexpr bool Free = BuildSettings::Free;
  static constexpr bool ads_enabled = BuildSettings::ads_enabled;
  static constexpr std::string_view GameName = BuildSettings::GameName;
  static constexpr auto& Languages = BuildSettings::Languages;

  // The live root, null until the first root wakes.
  static Ref<Main> _instance;

  // Played by a level on a wrong answer.
  AudioClipPtr wrongAnswer;
  // End colour of the wrong-answer flash; wrongColorStart is the same colour fully transparent.
  Color wrongColor{1, 0, 0, 1};
  Color wrongColorStart{1, 0, 0, 0};
  // The profile, the same object as ManagerUser::UserInfo.
  std::shared_ptr<User> UserInfo;
  // The shared inventory of bath items (its type sits above the root; content fills it in).
  std::shared_ptr<InventorySO> Inventory;

  void Awake() override;
  void OnDestroy() override;

  // Called by a level when it ends: saves after a win, stops the narration, opens "FinishScreen".
  void OnEndLevel(Level* level);

 private:
  void InstallServices();
};
