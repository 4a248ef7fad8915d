#pragma once
// Mixes the sounding voices into the signal an audio device plays: interleaved stereo floats at 48 kHz.
//
// The game thread starts, updates and stops voices; the device's audio thread calls Mix. Both sides
// meet under one mutex, held for one call at a time. Mix never allocates or frees: voices that end
// are only marked, and the game thread drops them (and the clips they hold) in ReleaseFinished.
//
// Each voice reads its clip at `pitch` times the clip's own rate (linear interpolation between
// sample frames, so a pitch or a clip rate other than 48 kHz is a resampling), loops without a seam
// when asked, and follows changes of its volume with a short slope so that fades have no steps.
// A stopped voice fades out over a few milliseconds instead of ending with a click. The sum passes
// a soft clipper: unchanged up to 0.8, then bent smoothly so that it never exceeds 1.

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/base/AudioClip.h"

struct VoiceParams {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool paused = false;
};

class Mixer {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;
  // Length of the slope that follows volume changes and ends stopped voices (5 ms).
  static constexpr int kSlopeFrames = 240;
  // Level up to which the soft clipper leaves the signal unchanged.
  static constexpr float kClipKnee = 0.8f;

  using VoiceId = uint64_t;

  // Starts the clip `startSeconds` into it; returns the new voice's id (never 0), or 0 for no clip.
  VoiceId Start(AudioClipPtr clip, double startSeconds, const VoiceParams& params);
  // Unknown or ended voices are ignored.
  void Update(VoiceId id, const VoiceParams& params);
  void Seek(VoiceId id, double seconds);
  void Stop(VoiceId id);
  void StopAll();
  // The listener's volume over the whole mix.
  void SetMasterVolume(float volume);

  // Fills `out` with `frames` stereo frames (2 * frames floats). Called from the audio thread.
  void Mix(float* out, int frames);

  // Drops the voices that have ended; called from the game thread.
  void ReleaseFinished();
  // Voices that still sound (or are paused).
  int activeVoiceCount() const;
  bool IsActive(VoiceId id) const;
  // Where a voice is in its clip, in seconds; -1 when it has ended.
  double PositionOf(VoiceId id) const;

  // The soft clipper on its own.
  static float SoftClip(float x);

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    double position = 0;  // in the clip's sample frames
    VoiceParams params;
    float gain = 0;       // the volume now applied; slides towards the target
    bool stopping = false;
    bool done = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  static void Render(Voice& v, float* out, int frames);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1;
  float masterGain_ = 1;
};
