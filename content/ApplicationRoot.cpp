#include "content/ApplicationRoot.h"

#include "app/Main.h"
#include "app/ManagerSound.h"
#include "content/audio/BrandSounds.h"
#include "content/audio/MusicAhead.h"
#include "content/items/BathingItems.h"
#include "content/kit/sound/Levels.h"
#include "content/shell/WalletObject.h"
#include "content/shop/AdvertsObject.h"
#include "platform/core/GameObject.h"
#include "toolkit/tween/CodeAnimation.h"

namespace ApplicationRoot {

GameObject* Create() {
  GameObject* root = GameObject::Create("Main");
  // Order matters: the sound manager must exist before the root wakes and mutes the music.
  ManagerSound* sound = root->AddComponent<ManagerSound>();
  // The mix: clips are made at their own levels, the channels' volumes balance them (Levels.h).
  sound->_volumeEffects = kEffectsVolume;
  sound->_volumeMusic = kMusicVolume;
  sound->_volumeNarrations = kNarrationsVolume;
  root->AddComponent<CodeAnimation>();
  Main* main = root->AddComponent<Main>();
  main->wrongAnswer = BrandSounds::WrongAnswer();
  main->Inventory = BathingItems::MakeInventory();
  // The wallet lives as long as the root (it keeps itself across loads when it wakes).
  WalletObject::Create();
  // The advertising manager and the cross-promotion component live with the root as well.
  AdvertsObject::Create(root->transform());
  MusicAhead::List();
  return root;
}

}  // namespace ApplicationRoot
