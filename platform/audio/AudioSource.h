#pragma once
// An audio channel on an object: one clip played (and possibly looped) at a time, plus any number of
// overlapping one-shots that leave the main clip alone.
//
// What the game sees (isPlaying, time) is kept on the game side and advanced by the engine's
// AudioSystem with the real frame time: sound runs in real time, as a device plays it, at `pitch`
// times its speed. So clip ends are the same in a window, headless and in tests stepped with chosen
// frame times. When a device is open, the mixer follows these commands; it never steers them.
//
// A channel plays only while its object is active and the component enabled; disabling it stops
// everything it plays. Changing `clip` while it plays stops the old clip (Play starts the new one).

#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/base/AudioClip.h"
#include "platform/core/Behaviour.h"

class AudioSystem;

class AudioSource : public Behaviour {
  COMPONENT(AudioSource)

 public:
  AudioSource() { receivesUpdates_ = false; }
  // A copy takes the settings, not what the original is playing.
  AudioSource(const AudioSource& o);
  ~AudioSource() override;

  AudioClipPtr clip;
  bool loop = false;
  // 0..1 (values outside are clamped when applied).
  float volume = 1;
  // Speed factor: 2 plays an octave up in half the time. Negative values count as 0.
  float pitch = 1;
  bool mute = false;
  // Start `clip` each time the channel becomes active and enabled.
  bool playOnAwake = true;

  // Starts `clip` from the beginning (or from the position set with SetTime while stopped).
  // Restarts it if it was playing or paused.
  void Play();
  // Plays `clip` over whatever sounds, at volume × volumeScale; it ends by itself at its clip's end.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  // Stops the clip and every one-shot; the position goes back to 0.
  void Stop();
  // Holds the clip and the one-shots where they are.
  void Pause();
  // Goes on from where Pause held them; nothing happens when not paused.
  void UnPause();

  // True while the clip or a one-shot sounds (not while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Playback position of the clip, in seconds (0 when stopped).
  float time() const { return static_cast<float>(position_); }
  // Moves the clip's position (clamped into the clip); kept for the next Play when stopped.
  void SetTime(float seconds);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    AudioClipPtr clip;
    double position = 0;
    float volumeScale = 1;
    Mixer::VoiceId voice = 0;
  };

  bool CanPlay(const char* operation);
  // Brings the positions up to the current frame's time; ends what has reached its end.
  void Advance(double now);
  // Sends the current volume, pitch, loop and pause to the mixer's voices, starting those that the
  // mixer does not have yet (the output was opened while they played).
  void PushParams();
  VoiceParams MainParams() const;
  VoiceParams OneShotParams(const OneShot& shot) const;
  void StopMain();
  void StopOneShots();
  static double Now();

  // Playback state; a copy starts without any.
  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;  // seconds into playingClip_
  double syncTime_ = 0;  // clock time up to which the positions are counted
  AudioClipPtr playingClip_;
  Mixer::VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
  AudioSystem* system_ = nullptr;  // set while registered
};
