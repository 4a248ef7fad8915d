#pragma once
// The engine's sound: keeps the list of live audio channels, advances what they play once per frame,
// and, when a device has opened the output, keeps the mixer's voices in step with them.
//
// Headless, nothing opens the output and nothing mixes: the channels' positions, clip ends and
// isPlaying still follow the frame clock. A desktop backend calls OpenOutput() and then, from its
// audio thread, Mix() on the mixer it got (it may keep that mixer after the engine is gone).

#include <memory>
#include <vector>

#include "platform/audio/ClipMaker.h"
#include "platform/audio/Mixer.h"
#include "platform/core/EngineSystem.h"

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  ~AudioSystem() override;

  void OnFrame(float dt) override;
  // After the systems that raise events which may start sounds.
  int Order() const override { return 100; }

  // Called by AudioSource while it is active and enabled.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // Starts mixing: every channel that plays now gets its voices at its current position.
  std::shared_ptr<Mixer> OpenOutput();
  // Stops every voice; the channels go on counting their positions as headless.
  void CloseOutput();
  // The mixer while the output is open, else null.
  Mixer* output() const { return outputOpen_ ? mixer_.get() : nullptr; }

  // Starts making the clips that wait for their samples on a background thread (see ClipMaker);
  // stopped when the engine goes. Calling it again changes nothing.
  void MakeWaitingClipsInBackground();
  const ClipMaker* clipMaker() const { return maker_.get(); }

  // The listener's volume over every channel (0 mutes all).
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

 private:
  std::vector<AudioSource*> sources_;
  std::shared_ptr<Mixer> mixer_;
  std::unique_ptr<ClipMaker> maker_;
  bool outputOpen_ = false;
  float listenerVolume_ = 1;
};
