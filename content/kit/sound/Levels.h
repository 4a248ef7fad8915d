#pragma once
// The game's sound levels, as RMS over a whole clip in dBFS. The music sits under the effects and
// voices; a sound that loops under play (a spray, a scrub) sits under the music, so a long drag never
// covers the tune. Every clip peaks at -1 dBFS at most.

inline constexpr float kMusicRmsDb = -20.0f;
inline constexpr float kEffectRmsDb = -16.0f;
inline constexpr float kEffectLoopRmsDb = -23.0f;

// The sound manager's channel volumes (set by content/ApplicationRoot.cpp), which bring a run of
// play to about -16 LUFS and leave room enough that overlapping sounds stay clear of the mixer's
// clipper. A channel of its own that plays an effect (a bath salt's plop) takes the effects volume.
inline constexpr float kEffectsVolume = 0.5f;
inline constexpr float kMusicVolume = 0.9f;
inline constexpr float kNarrationsVolume = 0.6f;
