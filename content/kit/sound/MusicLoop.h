#pragma once
// Looping background music: a melody, a bass line and soft percussion that join seamlessly where the
// loop starts again (whatever rings past the end is folded back onto the start).

#include <cstdint>
#include <vector>

#include "content/kit/sound/Drums.h"
#include "content/kit/sound/Notes.h"

struct DrumHit {
  Drum drum = Drum::Kick;
  float beat = 0;
  float velocity = 1;
};

struct LoopScore {
  float bpm = 112;
  int beats = 16;  // the loop's length
  std::vector<Note> melody, bass, chords;  // starts and lengths in beats
  std::vector<DrumHit> drums;
  Instrument lead = Instrument::Marimba();
  Instrument bassVoice = Instrument::Bass();
  Instrument chordVoice = Instrument::Pad();
  float drumGain = 0.35f;
};

// Exactly `beats` long, peaking at 0.8; playing it again and again sounds like one endless piece.
Sound RenderLoop(const LoopScore& score);

enum class Mood { Happy, Playful, Dreamy, Silly };

struct LoopStyle {
  Mood mood = Mood::Happy;
  float rootPitch = 60;  // the key's tonic
  float bpm = 0;         // 0 picks one that fits the mood
  int bars = 4;          // of four beats
};

// Writes a cheerful tune for the style; every seed gives another tune, the same seed the same tune.
LoopScore ComposeLoop(const LoopStyle& style, uint64_t seed);
