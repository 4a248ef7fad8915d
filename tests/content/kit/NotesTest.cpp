/*
 * Checks the path from pitch numbers to played notes, then to sequences, jingles and arpeggios.
 * Expected lengths are worked out as the last note's start plus its envelope's duration, and
 * pitches are read back from the samples.
 */
#include "content/kit/sound/Notes.h"

#include <gtest/gtest.h>

#include "SoundProbes.h"

using namespace SoundProbes;

TEST(Notes, MidiNumbersAndHertzConvertBothWays) {
  EXPECT_NEAR(MidiToHz(69), 440, 1e-3);
  EXPECT_NEAR(MidiToHz(60), 261.626f, 1e-2);
  // Twelve semitones above 69 is one octave, so the frequency doubles.
  EXPECT_NEAR(MidiToHz(81), 880, 1e-2);
  EXPECT_NEAR(HzToMidi(MidiToHz(63.5f)), 63.5f, 1e-4);
}

TEST(Notes, EveryInstrumentPlaysItsNoteCleanly) {
  struct Preset {
    const char* name;
    Instrument instrument;
  };
  const Preset presets[] = {{"music box", Instrument::MusicBox()}, {"marimba", Instrument::Marimba()},
                            {"flute", Instrument::Flute()},        {"pluck", Instrument::Pluck()},
                            {"soft square", Instrument::SoftSquare()}, {"bass", Instrument::Bass()},
                            {"pad", Instrument::Pad()}};
  for (const Preset& p : presets) {
    SCOPED_TRACE(p.name);
    Sound note = PlayNote(p.instrument, 69, 0.4f);
    // The envelope's duration for a 0.4 s hold sets the length, so the release is included.
    EXPECT_EQ(note.size(), Sound::SamplesFor(p.instrument.envelope.Duration(0.4f)));
    EXPECT_GT(note.Peak(), 0.05f);
    EXPECT_LT(note.Peak(), 1.0f);
    EXPECT_LT(std::fabs(note[0]), 0.01f);
    EXPECT_LT(std::fabs(note[note.size() - 1]), 1e-4f);
    // The pitch is the note's, whatever the timbre (read while every preset still sounds).
    EXPECT_NEAR(RepeatHz(note.samples(), 0.05f, 0.2f), 440, 440 * 0.01f);
  }
}

TEST(Notes, SequencesPlaceNotesOnTheirBeats) {
  Instrument pluck = Instrument::Pluck();
  // At 120 bpm a beat is 0.5 s: notes on beats 0 and 2, silence on beat 1.
  Sound s = PlaySequence({{72, 0, 0.25f}, {76, 2, 0.25f}}, pluck, 120);
  // The last note starts at beat 2, which is 1.0 s, and its quarter beat is held for 0.125 s.
  EXPECT_EQ(s.size(), Sound::SamplesFor(1.0f + pluck.envelope.Duration(0.125f)));
  EXPECT_GT(Rms(s.samples(), 0.0f, 0.1f), 0.05f);
  EXPECT_LT(Rms(s.samples(), 0.6f, 0.99f), 0.001f);
  EXPECT_GT(Rms(s.samples(), 1.0f, 1.1f), 0.05f);
  Sound soft = PlaySequence({{72, 0, 0.25f, 0.25f}}, pluck, 120);
  // The fourth field of a note scales its level; left out, it counts as 1.
  EXPECT_NEAR(soft.Peak(), 0.25f * PlaySequence({{72, 0, 0.25f}}, pluck, 120).Peak(), 1e-4);
}

TEST(Notes, JinglesAndArpeggiosPlayEveryPitchInTurn) {
  Instrument flute = Instrument::Flute();
  Sound jingle = Jingle({60, 64, 67}, 0.2f, flute);
  // The last note rings longer than the others.
  EXPECT_EQ(jingle.size(), Sound::SamplesFor(0.4f + flute.envelope.Duration(0.5f)));
  Sound filtered = jingle;
  filtered.LowPass(600).LowPass(600);
  // Each window lies inside one note's 0.2 s slot, clear of the changes; the filtering leaves
  // mainly the fundamental for the zero crossings to count.
  EXPECT_NEAR(ZeroCrossingHz(filtered.samples(), 0.06f, 0.18f), MidiToHz(60), 5);
  EXPECT_NEAR(ZeroCrossingHz(filtered.samples(), 0.26f, 0.38f), MidiToHz(64), 5);
  EXPECT_NEAR(ZeroCrossingHz(filtered.samples(), 0.46f, 0.7f), MidiToHz(67), 5);

  Sound arpeggio = Arpeggio(60, {0, 4, 7}, 0.1f, Instrument::Pluck(), 2);  // 6 notes and the top root
  // Three steps over two octaves make six notes, so the closing root starts at 6 * 0.1 = 0.6 s.
  EXPECT_EQ(arpeggio.size(), Sound::SamplesFor(0.6f + Instrument::Pluck().envelope.Duration(0.25f)));
}
