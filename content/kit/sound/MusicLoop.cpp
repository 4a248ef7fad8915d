#include "content/kit/sound/MusicLoop.h"

#include <algorithm>
#include <cmath>

#include "content/kit/KitRandom.h"

namespace {
// Adds `part` to the loop, folding whatever runs past the loop's end back onto its start.
void FoldInto(std::vector<float>& loop, const Sound& part, float gain) {
  if (loop.empty()) return;
  const std::vector<float>& s = part.samples();
  for (size_t i = 0; i < s.size(); ++i) loop[i % loop.size()] += s[i] * gain;
}

struct Chord {
  int root;                // semitones above the key's tonic
  std::vector<int> tones;  // semitones above the tonic, lowest first
};

const std::vector<Chord>& ChordsOfKey() {
  static const std::vector<Chord> chords = {
      {0, {0, 4, 7}},    // I
      {2, {2, 5, 9}},    // ii
      {5, {5, 9, 12}},   // IV
      {7, {7, 11, 14}},  // V
      {9, {9, 12, 16}},  // vi
  };
  return chords;
}

// Progressions as indices into ChordsOfKey; all start at home and lean back towards it.
const std::vector<std::vector<int>>& Progressions() {
  static const std::vector<std::vector<int>> progressions = {
      {0, 3, 4, 2}, {0, 2, 3, 0}, {0, 4, 2, 3}, {0, 2, 0, 3}, {0, 1, 3, 0}, {0, 3, 2, 3}};
  return progressions;
}

// Rhythms of one bar of four beats, as note lengths; a negative length is a rest.
const std::vector<std::vector<float>>& BarRhythms() {
  static const std::vector<std::vector<float>> rhythms = {
      {1, 1, 1, 1},           {0.5f, 0.5f, 1, 1, 1},      {1, 0.5f, 0.5f, 1, 1},       {1.5f, 0.5f, 1, 1},
      {0.5f, 0.5f, 0.5f, 0.5f, 2}, {1, 1, 2},                {1, -0.5f, 0.5f, 1, 1},      {0.5f, 0.5f, 1, 0.5f, 0.5f, 1}};
  return rhythms;
}

constexpr int kMajorPentatonic[] = {0, 2, 4, 7, 9};

// The pentatonic pitch (semitones above the tonic, any octave) nearest to `wanted`.
int NearestPentatonic(int wanted) {
  int best = 0, bestGap = 1000;
  for (int octave = -2; octave <= 3; ++octave) {
    for (int degree : kMajorPentatonic) {
      int candidate = octave * 12 + degree;
      if (std::abs(candidate - wanted) < bestGap) bestGap = std::abs(candidate - wanted), best = candidate;
    }
  }
  return best;
}

// The chord tone (any octave) nearest to `wanted`.
int NearestChordTone(const Chord& chord, int wanted) {
  int best = chord.tones[0], bestGap = 1000;
  for (int octave = -2; octave <= 3; ++octave) {
    for (int tone : chord.tones) {
      int candidate = octave * 12 + tone;
      if (std::abs(candidate - wanted) < bestGap) bestGap = std::abs(candidate - wanted), best = candidate;
    }
  }
  return best;
}

// A step of one or two pentatonic degrees up or down from `from`.
int PentatonicStep(int from, int steps) {
  int p = NearestPentatonic(from);
  for (int i = 0; i < std::abs(steps); ++i) {
    int next = p + (steps > 0 ? 1 : -1);
    while (NearestPentatonic(next) != next) next += steps > 0 ? 1 : -1;
    p = next;
  }
  return p;
}

// One bar of melody over a chord, on the given rhythm, starting near `previous` (semitones above tonic).
void WriteBar(std::vector<Note>& melody, float rootPitch, float barStart, const Chord& chord,
              const std::vector<float>& rhythm, int& previous, KitRandom& random, bool finalBar) {
  constexpr int kLowest = 4, kHighest = 21;  // keeps the tune in a bright, singable range
  float beat = 0;
  for (size_t i = 0; i < rhythm.size(); ++i) {
    float length = std::fabs(rhythm[i]);
    bool rest = rhythm[i] < 0;
    bool last = i + 1 == rhythm.size();
    if (!rest) {
      int pitch;
      if (finalBar && last) {
        pitch = previous > 9 ? 12 : 0;  // home, in the nearer octave
        if (pitch < kLowest) pitch = 12;
      } else if (std::fmod(beat, 2.0f) == 0.0f) {
        pitch = NearestChordTone(chord, previous + random.Range(-3, 4));  // strong beats rest on the chord
      } else {
        int step = random.Range(1, 3) * (random.Chance(0.5f) ? 1 : -1);
        pitch = PentatonicStep(previous, step);
      }
      if (pitch < kLowest) pitch += 12;
      if (pitch > kHighest) pitch -= 12;
      float held = length * (finalBar && last ? 1.0f : 0.85f);
      float velocity = (beat == 0 ? 1.0f : 0.8f) * random.Range(0.9f, 1.0f);
      melody.push_back({rootPitch + 12 + pitch, barStart + beat, held, velocity});
      previous = pitch;
    }
    beat += length;
  }
}
}  // namespace

Sound RenderLoop(const LoopScore& score) {
  float beat = 60.0f / std::max(score.bpm, 1.0f);
  std::vector<float> loop(Sound::SamplesFor(std::max(score.beats, 1) * beat), 0.0f);
  FoldInto(loop, PlaySequence(score.melody, score.lead, score.bpm), 1.0f);
  FoldInto(loop, PlaySequence(score.bass, score.bassVoice, score.bpm), 1.0f);
  FoldInto(loop, PlaySequence(score.chords, score.chordVoice, score.bpm), 1.0f);
  Sound drums;
  for (size_t i = 0; i < score.drums.size(); ++i) {
    const DrumHit& hit = score.drums[i];
    drums.Mix(MakeDrum(hit.drum, 101 + i), hit.beat * beat, hit.velocity);
  }
  FoldInto(loop, drums, score.drumGain);
  // A plain gain keeps the seam seamless and leaves room below the limiter.
  return std::move(Sound(std::move(loop)).Normalize(0.8f));
}

LoopScore ComposeLoop(const LoopStyle& style, uint64_t seed) {
  KitRandom random(KitRandom::Combine(seed, static_cast<uint64_t>(style.mood) + 1));
  LoopScore score;
  int bars = std::clamp(style.bars, 1, 16);
  score.beats = bars * 4;
  switch (style.mood) {
    case Mood::Happy:
      score.bpm = 116;
      score.lead = Instrument::Marimba();
      break;
    case Mood::Playful:
      score.bpm = 126;
      score.lead = Instrument::SoftSquare();
      break;
    case Mood::Dreamy:
      score.bpm = 84;
      score.lead = Instrument::MusicBox();
      break;
    case Mood::Silly:
      score.bpm = 136;
      score.lead = Instrument::Pluck();
      break;
  }
  if (style.bpm > 0) score.bpm = style.bpm;

  const auto& chords = ChordsOfKey();
  const auto& progression = Progressions()[random.Range(0, static_cast<int>(Progressions().size()))];
  const auto& rhythms = BarRhythms();
  // Phrases repeat their rhythm (A A B A), which is what makes a tune easy to remember.
  const auto& rhythmA = rhythms[random.Range(0, static_cast<int>(rhythms.size()))];
  const auto& rhythmB = rhythms[random.Range(0, static_cast<int>(rhythms.size()))];
  int previous = kMajorPentatonic[random.Range(0, 5)] + 7;
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& chord = chords[progression[bar % progression.size()]];
    bool finalBar = bar == bars - 1;
    const auto& rhythm = finalBar ? rhythms[5] : (bar % 4 == 2 ? rhythmB : rhythmA);
    WriteBar(score.melody, style.rootPitch, bar * 4.0f, chord, rhythm, previous, random, finalBar);

    float bassRoot = style.rootPitch - 12 + (chord.root > 6 ? chord.root - 12 : chord.root);
    bool bouncy = style.mood == Mood::Playful || style.mood == Mood::Silly;
    score.bass.push_back({bassRoot, bar * 4.0f, bouncy ? 0.8f : 1.6f, 1.0f});
    if (bouncy) score.bass.push_back({bassRoot + 12, bar * 4.0f + 1.0f, 0.4f, 0.7f});
    score.bass.push_back({bassRoot + 7, bar * 4.0f + 2.0f, bouncy ? 0.8f : 1.6f, 0.85f});
    if (bouncy) score.bass.push_back({bassRoot + 12, bar * 4.0f + 3.0f, 0.4f, 0.7f});

    // A pad under every tune, softer under the bouncy ones: the loop never falls silent between
    // notes or where it starts again.
    const float padVelocity = bouncy ? 0.45f : 0.8f;
    for (int tone : chord.tones) score.chords.push_back({style.rootPitch + tone, bar * 4.0f, 3.6f, padVelocity});

    for (int b = 0; b < 4; ++b) {
      float at = bar * 4.0f + b;
      switch (style.mood) {
        case Mood::Happy:
          if (b % 2 == 0) score.drums.push_back({Drum::Kick, at, 0.9f});
          else score.drums.push_back({Drum::Snare, at, 0.5f});
          score.drums.push_back({Drum::Shaker, at + 0.5f, 0.6f});
          break;
        case Mood::Playful:
          if (b % 2 == 0) score.drums.push_back({Drum::Kick, at, 0.9f});
          else score.drums.push_back({Drum::Clap, at, 0.55f});
          score.drums.push_back({Drum::HiHat, at + 0.5f, 0.6f});
          break;
        case Mood::Dreamy:
          if (b == 0) score.drums.push_back({Drum::Kick, at, 0.5f});
          if (b % 2 == 1) score.drums.push_back({Drum::Shaker, at, 0.4f});
          break;
        case Mood::Silly:
          if (b % 2 == 0) score.drums.push_back({Drum::Kick, at, 0.9f});
          else score.drums.push_back({Drum::Clap, at, 0.5f});
          if (b == 3) score.drums.push_back({Drum::Tom, at + 0.5f, 0.6f});
          score.drums.push_back({Drum::HiHat, at + 0.5f, 0.5f});
          break;
      }
    }
  }
  return score;
}
