/*
 * Connects the game-side channels to the mixer. Each frame first advances the registered channels
 * by the unscaled clock; if the output is open, it then pushes their settings to the mixer's
 * voices, applies the listener's volume and drops ended voices. The list holds raw pointers that
 * are followed every frame, so a channel has to be unregistered before it is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

void AudioSystem::MakeWaitingClipsInBackground() {
  if (!maker_) maker_ = std::make_unique<ClipMaker>();
}

AudioSystem::~AudioSystem() {
  maker_.reset();  // the clip in progress is finished first
  // The engine drops its objects before its systems; any channel still listed lets go of us here.
  for (AudioSource* s : sources_) s->system_ = nullptr;
  // The backend may share this mixer and go on calling Mix, so the voices are told to fade out.
  if (mixer_) mixer_->StopAll();
}

void AudioSystem::Register(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
  source->system_ = this;
}

void AudioSystem::Unregister(AudioSource* source) {
  std::erase(sources_, source);
  if (source->system_ == this) source->system_ = nullptr;
}

void AudioSystem::OnFrame(float /*dt*/) {
  // Sound keeps real time (see AudioSource): the positions follow the unscaled clock.
  const double now = Engine::current().clock().unscaledTime;
  for (AudioSource* s : sources_) s->Advance(now);
  if (Mixer* m = output()) {
    for (AudioSource* s : sources_) s->PushParams();
    m->SetMasterVolume(listenerVolume_);
    m->ReleaseFinished();
  }
}

std::shared_ptr<Mixer> AudioSystem::OpenOutput() {
  if (!mixer_) mixer_ = std::make_shared<Mixer>();
  mixer_->SetMasterVolume(listenerVolume_);
  if (!outputOpen_) {
    // Set before the push, because output() returns null until the flag is true.
    outputOpen_ = true;
    for (AudioSource* s : sources_) s->PushParams();
  }
  return mixer_;
}

void AudioSystem::CloseOutput() {
  if (!outputOpen_) return;
  mixer_->StopAll();
  outputOpen_ = false;
  for (AudioSource* s : sources_) {
    // Voice ids are never 0, so 0 marks a channel without a voice, and a later OpenOutput can
    // start new ones.
    s->voice_ = 0;
    for (auto& shot : s->oneShots_) shot.voice = 0;
  }
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (Mixer* m = output()) m->SetMasterVolume(listenerVolume_);
}

namespace AudioListener {
float volume() {
  Engine* e = Engine::currentOrNull();
  return e ? e->GetSystem<AudioSystem>().listenerVolume() : 1.0f;
}
void SetVolume(float volume) {
  if (Engine* e = Engine::currentOrNull()) e->GetSystem<AudioSystem>().SetListenerVolume(volume);
}
}  // namespace AudioListener
