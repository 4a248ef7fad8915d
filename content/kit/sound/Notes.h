#pragma once
// Notes and instruments: melodies, jingles and arpeggios from note lists.
// Pitches are MIDI note numbers (60 is middle C, 69 is A at 440 Hz; fractions bend the pitch).

#include <vector>

#include "content/kit/sound/Adsr.h"
#include "content/kit/sound/Oscillator.h"
#include "content/kit/sound/Sound.h"

float MidiToHz(float midi);
float HzToMidi(float hz);

struct Instrument {
  Waveform wave = Waveform::Triangle;
  Adsr envelope{0.005f, 0.12f, 0.5f, 0.18f};
  float gain = 0.4f;
  float softness = 0.3f;     // 0 bright .. 1 mellow, see Tone
  float detuneCents = 0;     // a second voice this many cents sharp, for warmth
  float vibratoHz = 0;
  float vibratoCents = 0;    // reached after the first 0.15 s of a note
  float bell = 0;            // 0..1: fast-fading inharmonic overtones, for bells, music boxes, marimbas
  float pitchDropCents = 0;  // a quick fall into the pitch at the start of a note: plucks, blips

  static Instrument MusicBox();
  static Instrument Marimba();
  static Instrument Flute();
  static Instrument Pluck();
  static Instrument SoftSquare();  // a gentle chiptune lead
  static Instrument Bass();
  static Instrument Pad();
};

struct Note {
  float pitch = 60;  // MIDI note number
  float start = 0;   // when it starts (seconds or beats, as the call says)
  float length = 1;  // how long it is held; the release sounds after it
  float velocity = 1;
};

// One note of `held` seconds, release included in the returned sound.
Sound PlayNote(const Instrument& instrument, float pitch, float held, float velocity = 1);
// Notes placed by their start and length in beats at the given tempo.
Sound PlaySequence(const std::vector<Note>& notes, const Instrument& instrument, float bpm);
// Pitches one after another, each `noteSeconds` apart and held that long; the last one rings longer.
Sound Jingle(const std::vector<float>& pitches, float noteSeconds, const Instrument& instrument);
// A chord broken into single notes: root + each interval (semitones), over `octaves` octaves, ending on the root above.
Sound Arpeggio(float rootPitch, const std::vector<int>& intervals, float noteSeconds, const Instrument& instrument,
               int octaves = 1);
