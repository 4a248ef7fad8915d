#pragma once
// What the sponge shows share: the bath's controller, its character and colours, and their emitters
// switched as one.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/Random.h"

#include "app/ManagerSound.h"
#include "bath/BathManager.h"
#include "bath/Character.h"
#include "bath/Controller.h"
#include "platform/core/Ref.h"
#include "platform/particles/ParticleSystem.h"

namespace SpongeShowParts {
inline Washing::Controller* Bath() { return Washing::Controller::controller.get(); }
inline Character* TheCharacter() {
  Washing::Controller* c = Bath();
  return c ? c->Character.get() : nullptr;
}
inline BathManager* Colours() {
  Washing::Controller* c = Bath();
  return c ? c->BathManager.get() : nullptr;
}
inline void SetReaction(const std::string& name, bool loop, int track = 0) {
  if (Character* c = TheCharacter()) c->SetReaction(name, loop, track);
}
inline void AddReaction(const std::string& name, bool loop, int delay = 0, int track = 0) {
  if (Character* c = TheCharacter()) c->AddReaction(name, loop, delay, track);
}
inline std::string CurrentReaction() {
  Character* c = TheCharacter();
  return c ? c->GetCurrentReaction() : std::string();
}
inline void ChangeWater(BathManager::BathItemColor colour) {
  if (BathManager* b = Colours()) b->ChangeEffect(colour);
}
inline void PlayAll(const std::vector<Ref<ParticleSystem>>& emitters) {
  for (const Ref<ParticleSystem>& e : emitters)
    if (e) e->Play();
}
inline void StopAll(const std::vector<Ref<ParticleSystem>>& emitters) {
  for (const Ref<ParticleSystem>& e : emitters)
    if (e) e->Stop();
}
// A sound the show owns: on a channel of its own (at a random pitch when asked, as the effects channel
// randomises), gone by itself at the clip's end, and stopped with the show (StopOwned) if the show goes
// first, so that nothing of a show sounds on after it (the next pick, a scene change).
inline void PlayOwned(std::vector<Ref<AudioSource>>& owned, const AudioClipPtr& clip, bool randomize) {
  if (!clip) return;
  std::erase_if(owned, [](const Ref<AudioSource>& s) { return !s; });
  AudioSource* source = ManagerSound::PlaySoundCustom(clip, false);
  if (!source) return;
  if (randomize) source->pitch = Random::Range(0.9f, 1.1f);
  Destroy(source->gameObject(), clip->length() / std::max(source->pitch, 0.5f));
  owned.emplace_back(source);
}
inline void StopOwned(std::vector<Ref<AudioSource>>& owned) {
  for (const Ref<AudioSource>& s : owned)
    if (s) {
      s->Stop();
      Destroy(s->gameObject());
    }
  owned.clear();
}
// One of the pleased reactions of the rose and violet shows, each as likely.
inline std::string PickPleasedReaction() {
  static const char* const kReactions[] = {"ok", "cute", "cute2", "laugh"};
  return kReactions[Random::Range(0, 4)];
}
}  // namespace SpongeShowParts
