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
// a soft clipper: unchanged up to 0.8, then bent smoothly so that it never exceeds 1. The mixer
// counts how often the clipper had to bend the sum (a balanced mix almost never makes it).

#include <cstdint>
#include <mutex>
#include <string>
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

  // What has been mixed since the mixer was made. A second is counted from the first frame mixed:
  // frames 0 to 47999 are the first second, and so on.
  struct Stats {
    uint64_t frames = 0;         // stereo frames mixed
    uint64_t clippedFrames = 0;  // frames in which the clipper bent either side
    uint64_t seconds = 0;        // seconds begun
    uint64_t clippedSeconds = 0; // seconds in which the clipper bent at least one frame
    // Looping voices are watched in windows of kLoopWindowFrames while they sound: a window in which
    // the clip itself (before the voice's volume) stays below kQuietLoopLevel RMS is a hole in a
    // loop that should run on without one (a bad seam, a gap in a tune).
    uint64_t loopWindows = 0;
    uint64_t quietLoopWindows = 0;
    std::vector<std::string> quietLoops;  // names of the clips that had such a window
  };
  Stats stats() const;
  static constexpr int kLoopWindowFrames = kSampleRate / 100;  // 10 ms
  static constexpr float kQuietLoopLevel = 0.001f;              // -60 dBFS

 private:
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    double position = 0;  // in the clip's sample frames
    VoiceParams params;
    float gain = 0;       // the volume now applied; slides towards the target
    bool stopping = false;
    bool done = false;
    // The window being watched while the voice loops (see Stats).
    double windowSum = 0;
    int windowFrames = 0;
    uint64_t quietWindows = 0;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void Render(Voice& v, float* out, int frames);
  void NoteQuietLoop(const Voice& v);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1;
  float masterGain_ = 1;
  Stats stats_;
  uint64_t lastClippedSecond_ = UINT64_MAX;
};
