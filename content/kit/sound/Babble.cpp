#include "content/kit/sound/Babble.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "content/kit/KitRandom.h"
#include "content/kit/sound/Filters.h"
#include "content/kit/sound/Oscillator.h"

namespace {
enum class Onset { None, Plosive, Fricative, Hiss, Nasal };

struct Formants {
  float f1, f2, f3;
};
// Vowels a, e, i, o, u of a grown-up voice; Voice::formantScale shifts them.
constexpr Formants kVowels[] = {{800, 1200, 2500}, {500, 1800, 2500}, {300, 2300, 3000}, {500, 900, 2400}, {330, 800, 2300}};
constexpr Formants kNasal = {260, 1000, 2300};

struct Syllable {
  float start = 0;     // seconds
  float consonant = 0; // seconds of the onset before the vowel
  float vowel = 0;     // seconds of the voiced part
  int vowelIndex = 0;
  Onset onset = Onset::None;
  float pitch = 1;     // relative pitch at the vowel's start
  float pitchEnd = 1;  // and at its end
  float loudness = 1;
};

// Syllables of one word as (onset, vowel) pairs, read from its letters.
struct WordSyllable {
  Onset onset;
  int vowel;  // -1: choose one
};

int VowelIndex(char c) {
  switch (c) {
    case 'a': return 0;
    case 'e': return 1;
    case 'i': case 'y': return 2;
    case 'o': return 3;
    case 'u': return 4;
    default: return -1;
  }
}

Onset OnsetOf(char c) {
  switch (c) {
    case 'p': case 't': case 'k': case 'b': case 'd': case 'g': case 'q': case 'c': return Onset::Plosive;
    case 's': case 'z': case 'x': return Onset::Hiss;
    case 'f': case 'v': case 'h': case 'j': return Onset::Fricative;
    case 'm': case 'n': return Onset::Nasal;
    default: return Onset::None;
  }
}

// Splits UTF-8 text into words (with the punctuation that follows each) and reads their syllables.
struct Word {
  std::vector<WordSyllable> syllables;
  char after = ' ';  // ' ', ',', '.', '?' or '!'
};

std::vector<Word> ReadWords(std::string_view text, KitRandom& random) {
  std::vector<Word> words;
  Word current;
  char pendingOnset = 0;
  int otherLetters = 0;  // letters of scripts without vowel letters we know
  auto finishWord = [&](char after) {
    // A word in another script gets one syllable per two letters.
    for (int i = 0; i < (otherLetters + 1) / 2; ++i) {
      current.syllables.push_back({static_cast<Onset>(random.Range(0, 5)), -1});
    }
    if (pendingOnset && current.syllables.empty()) current.syllables.push_back({OnsetOf(pendingOnset), -1});
    if (!current.syllables.empty()) {
      current.after = after;
      words.push_back(std::move(current));
    } else if (!words.empty() && after != ' ') {
      words.back().after = after;
    }
    current = Word{};
    pendingOnset = 0;
    otherLetters = 0;
  };
  bool inVowel = false;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // A code point of another script: its length from the lead byte.
      int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      uint32_t code = 0;
      if (length == 3 && i + 2 < text.size())
        code = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      if (code >= 0xAC00 && code <= 0xD7A3) {
        current.syllables.push_back({static_cast<Onset>(random.Range(0, 5)), -1});  // a Hangul block is one syllable
      } else if (length == 3 && ((code >= 0x3000 && code <= 0x303F) || (code >= 0x2000 && code <= 0x206F))) {
        finishWord(code == 0x3002 ? '.' : ' ');  // punctuation and spaces of other scripts
      } else {
        ++otherLetters;
      }
      i += length;
      inVowel = false;
      continue;
    }
    char lower = static_cast<char>(std::tolower(c));
    if (std::isalpha(c)) {
      int v = VowelIndex(lower);
      if (v >= 0) {
        if (!inVowel) current.syllables.push_back({pendingOnset ? OnsetOf(pendingOnset) : Onset::None, v});
        inVowel = true;
        pendingOnset = 0;
      } else {
        if (!pendingOnset) pendingOnset = lower;
        inVowel = false;
      }
    } else if (std::isdigit(c)) {
      current.syllables.push_back({Onset::Plosive, -1});  // a number is said, one syllable a digit
      inVowel = false;
    } else {
      char after = ' ';
      if (c == ',' || c == ';' || c == ':') after = ',';
      if (c == '.' || c == '!' || c == '?') after = static_cast<char>(c);
      if (after != ' ' || std::isspace(c) || c == '-') finishWord(after);
      inVowel = false;
    }
    ++i;
  }
  finishWord('.');
  return words;
}

// Lays the words out in time, with the pitch and loudness of each syllable.
std::vector<Syllable> Plan(const std::vector<Word>& words, const Voice& voice, KitRandom& random, float& total) {
  std::vector<Syllable> plan;
  float speed = std::clamp(voice.speed, 0.25f, 4.0f);
  float swing = std::clamp(voice.expressiveness, 0.0f, 3.0f);
  float t = 0.05f;
  size_t phraseStart = 0;
  auto closePhrase = [&](char mark) {
    // Falling pitch for the phrase (declination), then the ending that a question or statement has.
    size_t count = plan.size() - phraseStart;
    for (size_t i = phraseStart; i < plan.size(); ++i) {
      float u = count > 1 ? static_cast<float>(i - phraseStart) / (count - 1) : 0.0f;
      float fall = 1.0f + swing * (0.08f - 0.16f * u);
      plan[i].pitch *= fall;
      plan[i].pitchEnd *= fall;
      if (mark == '!') plan[i].pitch *= 1.08f, plan[i].pitchEnd *= 1.08f, plan[i].loudness *= 1.1f;
    }
    if (count > 0) {
      Syllable& last = plan.back();
      last.vowel *= 1.4f;
      if (mark == '?') last.pitchEnd = last.pitch * (1.0f + 0.3f * swing);
      else if (mark == ',') last.pitchEnd = last.pitch * (1.0f + 0.05f * swing);
      else last.pitchEnd = last.pitch * (1.0f - 0.12f * swing);
    }
    phraseStart = plan.size();
  };
  for (const Word& word : words) {
    for (size_t i = 0; i < word.syllables.size(); ++i) {
      const WordSyllable& ws = word.syllables[i];
      Syllable s;
      s.onset = ws.onset;
      s.vowelIndex = ws.vowel >= 0 ? ws.vowel : random.Range(0, 5);
      bool stressed = i == 0;
      s.consonant = ws.onset == Onset::None ? 0.0f : ws.onset == Onset::Plosive ? 0.035f : 0.06f;
      s.consonant /= speed;
      s.vowel = 0.13f * random.Range(0.85f, 1.15f) * (stressed ? 1.15f : 1.0f) / speed;
      float height = 1.0f + swing * ((stressed ? 0.06f : 0.0f) + random.Range(-0.04f, 0.04f));
      s.pitch = height * (1.0f + 0.02f * swing);
      s.pitchEnd = height * (1.0f - 0.03f * swing);
      s.loudness = (stressed ? 1.0f : 0.85f) * random.Range(0.9f, 1.0f);
      s.start = t;
      plan.push_back(s);
      t += s.consonant + s.vowel + 0.02f / speed;
    }
    char mark = word.after;
    if (mark == ' ') {
      t += 0.04f / speed;
      continue;
    }
    closePhrase(mark);
    // The lengthened last vowel moves the clock on too.
    t += plan.back().vowel / 1.4f * 0.4f;
    t += (mark == ',' ? 0.18f : 0.34f) / speed;
  }
  if (phraseStart < plan.size()) closePhrase('.');
  total = t + 0.05f;
  return plan;
}

// Smoothly approaches a target: glides of pitch and formants between syllables.
struct Glide {
  float value;
  float rate;
  float Step(float target) { return value += (target - value) * rate; }
};

float RateFor(float seconds) { return 1.0f - std::exp(-1.0f / (seconds * kSampleRate)); }

// A rise at the start and a fall at the end of a stretch; 0 outside it.
float Window(float t, float start, float length, float rise, float fall) {
  if (t < start || t > start + length) return 0.0f;
  float in = std::min((t - start) / rise, 1.0f), out = std::min((start + length - t) / fall, 1.0f);
  float w = std::min(in, out);
  return w * w * (3 - 2 * w);
}
}  // namespace

Voice Voice::Narrator() { return {230, 1.12f, 0.95f, 1.0f, 0.05f, 0.7f}; }
Voice Voice::Child() { return {300, 1.3f, 1.05f, 1.2f, 0.06f, 0.7f}; }
Voice Voice::Squeaky() { return {420, 1.5f, 1.3f, 1.3f, 0.04f, 0.6f}; }
Voice Voice::Big() { return {140, 0.95f, 0.8f, 0.8f, 0.07f, 0.75f}; }

Sound Babble(std::string_view text, uint64_t seed, const Voice& voice) {
  KitRandom random(KitRandom::Combine(seed, KitRandom::Hash(text)));
  std::vector<Word> words = ReadWords(text, random);
  if (words.empty()) return Sound();
  float total = 0;
  std::vector<Syllable> plan = Plan(words, voice, random, total);
  int n = Sound::SamplesFor(total);
  std::vector<float> out(n, 0.0f);

  float scale = std::clamp(voice.formantScale, 0.5f, 2.0f);
  float baseHz = std::clamp(voice.pitchHz, 60.0f, 900.0f);
  Oscillator buzz(Waveform::Saw);
  OnePole glottis;  // softens the buzz the way a throat does
  glottis.SetCutoff(baseHz * 3.0f);
  Biquad formant[3], hiss, deHum;
  deHum.SetHighPass(90);
  Biquad hissTop;  // keeps consonants soft: no sharp top end
  hissTop.SetLowPass(6500);
  KitRandom noise(KitRandom::Combine(seed, 7));
  Glide pitch{plan.front().pitch, RateFor(0.03f)};
  // Formants move once a block of samples, so their glide rate is per block.
  constexpr int kBlock = 32;
  const Formants& first = kVowels[plan.front().vowelIndex];
  Glide f1{first.f1 * scale, RateFor(0.025f / kBlock)};
  Glide f2{first.f2 * scale, RateFor(0.025f / kBlock)};
  Glide f3{first.f3 * scale, RateFor(0.025f / kBlock)};
  size_t current = 0;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / kSampleRate;
    while (current + 1 < plan.size() && t >= plan[current + 1].start) ++current;
    const Syllable& s = plan[current];
    float vowelStart = s.start + s.consonant;
    float u = s.vowel > 0 ? std::clamp((t - vowelStart) / s.vowel, 0.0f, 1.0f) : 0.0f;
    bool inNasal = s.onset == Onset::Nasal && t < vowelStart;
    Formants target = inNasal ? kNasal : kVowels[s.vowelIndex];
    if (i % kBlock == 0) {
      float a = f1.Step(target.f1 * scale), b = f2.Step(target.f2 * scale), c = f3.Step(target.f3 * scale);
      formant[0].SetBandPass(a, a / 80.0f);
      formant[1].SetBandPass(b, b / 110.0f);
      formant[2].SetBandPass(c, c / 170.0f);
    }
    float hz = baseHz * pitch.Step(s.pitch + (s.pitchEnd - s.pitch) * u);
    float source = glottis.LowPass(buzz.Next(hz)) * 3.0f + noise.Signed() * voice.breathiness;
    // The hum of a nasal fades out while its vowel fades in, so the hand-over has no step.
    float voiced = Window(t, vowelStart, s.vowel, 0.018f, 0.04f);
    if (s.onset == Onset::Nasal) voiced += 0.35f * Window(t, s.start, s.consonant + 0.018f, 0.01f, 0.018f);
    float sample = 0;
    if (voiced > 0) {
      sample = (formant[0].Process(source) + 0.6f * formant[1].Process(source) + 0.25f * formant[2].Process(source)) *
               voiced * s.loudness;
    } else {
      // Keep the filters settling quietly so the next vowel starts clean.
      for (Biquad& f : formant) f.Process(0.0f);
    }
    // Consonant noise before the vowel: a short burst for plosives, a longer breath or hiss otherwise.
    if (s.onset == Onset::Plosive || s.onset == Onset::Fricative || s.onset == Onset::Hiss) {
      float burstStart = s.onset == Onset::Plosive ? s.start + s.consonant * 0.6f : s.start;
      float burstLength = s.onset == Onset::Plosive ? s.consonant * 0.4f + 0.01f : s.consonant + 0.015f;
      float level = Window(t, burstStart, burstLength, 0.004f, 0.012f);
      if (level > 0) {
        if (i % kBlock == 0) {
          float centre = s.onset == Onset::Hiss ? 5200.0f : s.onset == Onset::Fricative ? 2400.0f : 3000.0f;
          hiss.SetBandPass(centre * std::sqrt(scale), s.onset == Onset::Hiss ? 2.0f : 0.9f);
        }
        float strength = s.onset == Onset::Hiss ? 0.18f : s.onset == Onset::Fricative ? 0.12f : 0.22f;
        sample += hissTop.Process(hiss.Process(noise.Signed())) * level * strength * 1.6f * s.loudness;
      }
    }
    out[i] = deHum.Process(sample);
  }
  Sound babble(std::move(out));
  babble.Normalize(std::clamp(voice.loudness, 0.05f, 0.95f));
  return babble.FadeIn(0.003f).FadeOut(0.003f);
}
