#include "app/Main.h"

#include "app/ManagerScenes.h"
#include "app/ManagerSound.h"
#include "app/ManagerUser.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Platform.h"
#include "toolkit/AppServices.h"
#include "toolkit/level/Level.h"

Ref<Main> Main::_instance;

void Main::Awake() {
  // Only the first root ever created lives.
  if (_instance && _instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  _instance = this;
  DontDestroyOnLoad(gameObject());
  Log::Info("####### MAIN AWAKE #######");
  InstallServices();

  UserInfo = ManagerUser::DataLoad();
  // With adverts off the flag is held false from now on (written with the next save).
  if (!ads_enabled) UserInfo->Advertisement = false;
  // The sound manager exists already: it wakes before the root.
  if (UserInfo->Muted) ManagerSound::MuteMusic();
  ManagerScenes::Initialize();
  Platform::SetKeepScreenAwake(true);
  wrongColorStart = Color(wrongColor.r, wrongColor.g, wrongColor.b, 0);
}

void Main::OnDestroy() {
  if (_instance.get() == this) AppServices::Uninstall();
}

void Main::InstallServices() {
  AppServices::Hooks hooks;
  hooks.PlaySound = [](const AudioClipPtr& c, bool randomize) { ManagerSound::PlaySound(c, randomize); };
  hooks.PlayMusic = [](const AudioClipPtr& c, bool crossfade) { ManagerSound::PlayMusic(c, crossfade); };
  hooks.StopMusic = [](bool fadeOut) { ManagerSound::StopMusic(fadeOut); };
  hooks.PlayNarration = [](const AudioClipPtr& c, bool translate) { ManagerSound::PlayNarration(c, translate); };
  hooks.OnEndLevel = [](Level* level) {
    if (_instance) _instance->OnEndLevel(level);
  };
  hooks.wrongAnswer = [] { return _instance ? _instance->wrongAnswer : AudioClipPtr(); };
  hooks.wrongColor = [] { return _instance ? _instance->wrongColor : Color(1, 0, 0, 1); };
  hooks.wrongColorStart = [] { return _instance ? _instance->wrongColorStart : Color(1, 0, 0, 0); };
  AppServices::Install(std::move(hooks));
}

void Main::OnEndLevel(Level* level) {
  Log::Info("OnEndLevel");
  if (!level) return;
  Log::Info("OnEndLevel 2");
  if (level->victory) ManagerUser::DataSave();
  ManagerSound::StopNarration();
  // The finish screen opens on top of the level, which stays loaded beneath it.
  ManagerScenes::LoadSceneAdditive("FinishScreen");
}
