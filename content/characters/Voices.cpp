// A small voice made of a buzzing throat and three vowel resonances that glide between vowels,
// tuned to a child's size (high pitch, high formants), which says syllables without words: "ha",
// "yay", "oh no", "brrr". Each clip is a few syllables laid out in time with their own pitch
// curves, then brought to one loudness so that no set is louder than another.

#include "content/characters/Voices.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "content/kit/KitRandom.h"
#include "content/kit/sound/Filters.h"
#include "content/kit/sound/Oscillator.h"
#include "content/kit/sound/Sound.h"
#include "content/kit/sound/SoundStore.h"
#include "content/kit/sound/Synth.h"
#include "platform/base/Log.h"

namespace Voices {
namespace {
struct Formants {
  float f1, f2, f3;
};
// A child's vowels.
constexpr Formants kA{1000, 1550, 3300}, kE{650, 2350, 3300}, kI{420, 2950, 3750}, kO{620, 1050, 3000},
    kU{430, 950, 2900}, kUh{760, 1400, 3100};

Formants Mix(const Formants& a, const Formants& b, float t) {
  return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t};
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// One voiced syllable.
struct Syllable {
  float start = 0, length = 0.2f;
  Formants from = kA, to = kA;
  float hzFrom = 420, hzTo = 420;
  float hzPeak = 0;      // above 0: the pitch rises to this halfway, then goes to hzTo
  float loudness = 1;
  float breathy = 0.06f; // noise mixed into the throat's buzz
  float aspirate = 0;    // seconds of an "h" before the voice
  float trill = 0;       // above 0: the lips flutter at this rate (brrr)
  float nasal = 0;       // seconds of an "m"/"n" hum at the start
  float vibratoCents = 18;
};

// A short burst of a consonant: "k" (high), "p"/"b" (low), "g" (middle).
struct Burst {
  float at = 0, length = 0.03f, hz = 2500, loudness = 0.35f;
};

class Utterance {
 public:
  explicit Utterance(uint64_t seed) : random_(seed) {}

  Utterance& Say(const Syllable& s) {
    syllables_.push_back(s);
    return *this;
  }
  Utterance& Click(const Burst& b) {
    bursts_.push_back(b);
    return *this;
  }
  // A water drop's bloop (for gulps): a sine falling quickly in pitch.
  Utterance& Bloop(float at, float fromHz, float toHz, float loudness = 0.5f) {
    Sound drop = MakeTone({.wave = Waveform::Sine, .fromHz = fromHz, .toHz = toHz, .seconds = 0.09f, .amplitude = loudness});
    drop.Envelope({.attack = 0.004f, .decay = 0.04f, .sustain = 0.5f, .release = 0.04f});
    extras_.push_back({at, std::move(drop)});
    return *this;
  }

  // The clip, made when it is first played (or read back from the sound store): sets are asked
  // for when a scene is built, long before most of their clips sound.
  AudioClipPtr Finish(const std::string& name) const {
    return SoundStore::Lazy(SoundStore::KeyOf("Voices/" + name), [said = *this, name]() mutable { return said.Make(name); },
                            name);
  }

 private:
  AudioClip Make(const std::string& name) {
    Sound out = Sound::Silence(0.02f);
    for (const Syllable& s : syllables_) out.Mix(Render(s), s.start + 0.02f);
    for (const Burst& b : bursts_) out.Mix(RenderBurst(b), b.at + 0.02f);
    for (auto& [at, sound] : extras_) out.Mix(sound, at + 0.02f);
    out.Append(Sound::Silence(0.03f));
    out.HighPass(90).LowPass(5200);
    // One loudness for every clip (an RMS of about -16 dBFS, like the other effects), with the
    // peaks kept well under full scale (at most about -1.4 dBFS).
    double sum = 0;
    for (float x : out.samples()) sum += static_cast<double>(x) * x;
    const float rms = static_cast<float>(std::sqrt(sum / std::max(out.size(), 1)));
    const float peak = out.Peak();
    if (peak > 0) out.Gain(std::min(0.85f / peak, 0.158f / std::max(rms, 1e-6f)));
    return out.ToClip(name);
  }

  Sound Render(const Syllable& s) {
    const float total = s.aspirate + s.length;
    const int count = Sound::SamplesFor(total);
    std::vector<float> samples(static_cast<size_t>(count));
    Oscillator throat(Waveform::Saw, random_.Value());
    Oscillator warmth(Waveform::Sine, random_.Value());
    Biquad band[3];
    const float jitterPhase = random_.Value() * 6.28f;
    const float vibratoHz = 5.5f + random_.Value();
    for (int i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / kSampleRate;
      const float voiced = t - s.aspirate;  // seconds into the voice (negative during the "h")
      const float p = std::clamp(voiced / s.length, 0.0f, 1.0f);
      float hz;
      if (s.hzPeak > 0)
        hz = p < 0.5f ? s.hzFrom + (s.hzPeak - s.hzFrom) * Smooth(p * 2) : s.hzPeak + (s.hzTo - s.hzPeak) * Smooth(p * 2 - 1);
      else
        hz = s.hzFrom * std::pow(s.hzTo / s.hzFrom, p);
      hz *= std::pow(2.0f, (s.vibratoCents * std::sin(6.2832f * vibratoHz * t + jitterPhase)) / 1200.0f);
      const Formants f = Mix(s.from, s.to, Smooth(p));
      if (i % 32 == 0) {
        band[0].SetBandPass(f.f1, 5);
        band[1].SetBandPass(f.f2, 9);
        band[2].SetBandPass(f.f3, 12);
      }
      // A bright buzz with a strong fundamental under it: softer and warmer, like a small voice.
      const float buzz = 0.7f * throat.Next(hz) + 0.6f * warmth.Next(hz);
      const float noise = random_.Signed();
      float source;
      float level;
      if (voiced < 0) {
        // The "h": breath through the vowel's shape, rising.
        source = noise;
        level = 0.55f * Smooth(std::clamp(t / std::max(s.aspirate, 0.001f), 0.0f, 1.0f));
      } else {
        source = buzz * (1 - s.breathy) + noise * s.breathy;
        // Soft onset and end, and a voice that fades a little as it goes.
        const float attack = Smooth(std::clamp(voiced / 0.025f, 0.0f, 1.0f));
        const float release = Smooth(std::clamp((s.length - voiced) / 0.06f, 0.0f, 1.0f));
        level = attack * release * (1 - 0.25f * p);
        if (s.aspirate > 0) level = std::max(level, 0.55f * release * (1 - Smooth(std::clamp(voiced / 0.03f, 0.0f, 1.0f))));
        if (s.trill > 0) level *= 0.55f + 0.45f * std::sin(6.2832f * s.trill * voiced);
      }
      float v = band[0].Process(source) + 0.55f * band[1].Process(source) + 0.16f * band[2].Process(source);
      if (voiced >= 0 && voiced < s.nasal) {
        // A hum with the mouth closed: the low resonance alone, softer.
        const float hum = 1 - Smooth(voiced / s.nasal);
        v = v * (1 - hum) + buzz * 0.12f * hum;
      }
      samples[static_cast<size_t>(i)] = v * level;
    }
    // Every syllable at its own loudness whatever its pitch does against the vowel's resonances
    // (a narrow resonance alone would make some syllables of a laugh nearly vanish).
    double sum = 0;
    for (float x : samples) sum += static_cast<double>(x) * x;
    const float rms = static_cast<float>(std::sqrt(sum / std::max<size_t>(samples.size(), 1)));
    if (rms > 1e-6f)
      for (float& x : samples) x *= 0.1f * s.loudness / rms;
    return Sound(std::move(samples));
  }

  Sound RenderBurst(const Burst& b) {
    Sound burst = MakeNoise(NoiseColor::White, b.length, random_.NextBits(), b.loudness);
    burst.BandPass(b.hz, 1.5f);
    burst.Envelope({.attack = 0.003f, .decay = b.length * 0.4f, .sustain = 0.3f, .release = b.length * 0.4f});
    return burst;
  }

  KitRandom random_;
  std::vector<Syllable> syllables_;
  std::vector<Burst> bursts_;
  std::vector<std::pair<float, Sound>> extras_;
};

// Slightly different takes of the same sound from different seeds: pitch and pace vary.
struct Take {
  uint64_t seed;
  float pitch;  // times the base pitch
  float pace;   // times the base length
};
constexpr Take kTakes[] = {{11, 1.0f, 1.0f}, {23, 1.08f, 0.92f}, {37, 0.94f, 1.08f}};

// Ha-ha-ha: syllables on a falling pitch, each with a breathy "h", a little softer as they go.
AudioClipPtr Laugh(const Take& k, int count, Formants vowel, float hz, float syllable, const char* name) {
  Utterance u(k.seed);
  float t = 0;
  for (int i = 0; i < count; ++i) {
    const float drop = 1 - 0.045f * static_cast<float>(i);
    u.Say({.start = t, .length = syllable * k.pace, .from = vowel, .to = vowel, .hzFrom = hz * k.pitch * drop * 1.04f,
           .hzTo = hz * k.pitch * drop * 0.94f, .loudness = 1 - 0.06f * static_cast<float>(i), .aspirate = 0.04f * k.pace});
    t += (syllable + 0.085f) * k.pace;
  }
  return u.Finish(name);
}

std::vector<AudioClipPtr> Laughs() {
  return {Laugh(kTakes[0], 5, kA, 470, 0.11f, "laugh-haha"), Laugh(kTakes[1], 6, kI, 620, 0.075f, "laugh-giggle"),
          Laugh(kTakes[2], 4, kUh, 430, 0.12f, "laugh-huhu"), Laugh({41, 1.12f, 0.85f}, 7, kE, 600, 0.07f, "laugh-hehe")};
}

std::vector<AudioClipPtr> Sad() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(51);  // "aww", falling
    u.Say({.start = 0, .length = 0.7f, .from = kA, .to = kU, .hzFrom = 440, .hzTo = 300, .hzPeak = 470});
    out.push_back(u.Finish("sad-aww"));
  }
  {
    Utterance u(52);  // "brrr": lips fluttering in the cold
    u.Say({.start = 0, .length = 0.12f, .from = kU, .to = kU, .hzFrom = 400, .hzTo = 380});
    u.Say({.start = 0.08f, .length = 0.6f, .from = kU, .to = kO, .hzFrom = 390, .hzTo = 340, .breathy = 0.12f, .trill = 27});
    u.Click({.at = 0.02f, .length = 0.02f, .hz = 500, .loudness = 0.25f});
    out.push_back(u.Finish("sad-brrr"));
  }
  {
    Utterance u(53);  // "oh-hh", a sigh
    u.Say({.start = 0, .length = 0.55f, .from = kO, .to = kU, .hzFrom = 400, .hzTo = 290, .breathy = 0.25f, .aspirate = 0.08f});
    out.push_back(u.Finish("sad-sigh"));
  }
  return out;
}

std::vector<AudioClipPtr> Scare() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(61);  // a gasp: breath in, then a short "ah!"
    u.Say({.start = 0, .length = 0.16f, .from = kA, .to = kA, .hzFrom = 620, .hzTo = 720, .breathy = 0.5f, .aspirate = 0.12f});
    out.push_back(u.Finish("scare-gasp"));
  }
  {
    Utterance u(62);  // "eek!"
    u.Say({.start = 0, .length = 0.22f, .from = kI, .to = kI, .hzFrom = 760, .hzTo = 880, .hzPeak = 920, .vibratoCents = 30});
    u.Click({.at = 0.23f, .length = 0.025f, .hz = 2800, .loudness = 0.3f});
    out.push_back(u.Finish("scare-eek"));
  }
  {
    Utterance u(63);  // "wah!"
    u.Say({.start = 0, .length = 0.35f, .from = kU, .to = kA, .hzFrom = 520, .hzTo = 600, .hzPeak = 760});
    out.push_back(u.Finish("scare-wah"));
  }
  return out;
}

std::vector<AudioClipPtr> Yeahs() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(71);  // "yay!"
    u.Say({.start = 0, .length = 0.42f, .from = kI, .to = kE, .hzFrom = 430, .hzTo = 560, .hzPeak = 680});
    out.push_back(u.Finish("yeah-yay"));
  }
  {
    Utterance u(72);  // "ye-ah!"
    u.Say({.start = 0, .length = 0.16f, .from = kI, .to = kE, .hzFrom = 470, .hzTo = 520});
    u.Say({.start = 0.17f, .length = 0.32f, .from = kE, .to = kA, .hzFrom = 600, .hzTo = 520, .hzPeak = 680});
    out.push_back(u.Finish("yeah-yeah"));
  }
  {
    Utterance u(73);  // "woo-hoo!"
    u.Say({.start = 0, .length = 0.2f, .from = kU, .to = kU, .hzFrom = 420, .hzTo = 500});
    u.Say({.start = 0.26f, .length = 0.36f, .from = kU, .to = kO, .hzFrom = 560, .hzTo = 600, .hzPeak = 720, .aspirate = 0.05f});
    out.push_back(u.Finish("yeah-woohoo"));
  }
  return out;
}

std::vector<AudioClipPtr> Surprise() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(81);  // "ooh!"
    u.Say({.start = 0, .length = 0.45f, .from = kU, .to = kO, .hzFrom = 430, .hzTo = 600, .hzPeak = 680});
    out.push_back(u.Finish("surprise-ooh"));
  }
  {
    Utterance u(82);  // "oh!"
    u.Say({.start = 0, .length = 0.22f, .from = kO, .to = kO, .hzFrom = 520, .hzTo = 650, .aspirate = 0.03f});
    out.push_back(u.Finish("surprise-oh"));
  }
  {
    Utterance u(83);  // a little gasp into "wow"
    u.Say({.start = 0, .length = 0.1f, .from = kA, .to = kA, .hzFrom = 600, .hzTo = 650, .breathy = 0.6f, .aspirate = 0.08f});
    u.Say({.start = 0.24f, .length = 0.42f, .from = kU, .to = kU, .hzFrom = 470, .hzTo = 520, .hzPeak = 700});
    out.push_back(u.Finish("surprise-gaspwow"));
  }
  return out;
}

std::vector<AudioClipPtr> Ohs() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(91);  // "oh no"
    u.Say({.start = 0, .length = 0.26f, .from = kO, .to = kO, .hzFrom = 520, .hzTo = 470});
    u.Say({.start = 0.32f, .length = 0.42f, .from = kU, .to = kO, .hzFrom = 450, .hzTo = 330, .nasal = 0.06f});
    out.push_back(u.Finish("oh-ohno"));
  }
  {
    Utterance u(92);  // "uh-oh"
    u.Say({.start = 0, .length = 0.18f, .from = kUh, .to = kUh, .hzFrom = 520, .hzTo = 530});
    u.Say({.start = 0.26f, .length = 0.34f, .from = kO, .to = kU, .hzFrom = 420, .hzTo = 360});
    out.push_back(u.Finish("oh-uhoh"));
  }
  {
    Utterance u(93);  // "oh oh"
    u.Say({.start = 0, .length = 0.2f, .from = kO, .to = kO, .hzFrom = 560, .hzTo = 540});
    u.Say({.start = 0.28f, .length = 0.3f, .from = kO, .to = kU, .hzFrom = 470, .hzTo = 400, .aspirate = 0.03f});
    out.push_back(u.Finish("oh-ohoh"));
  }
  return out;
}

std::vector<AudioClipPtr> Disgust() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(101);  // "yuck"
    u.Say({.start = 0, .length = 0.24f, .from = kI, .to = kUh, .hzFrom = 500, .hzTo = 430, .breathy = 0.1f});
    u.Click({.at = 0.25f, .length = 0.035f, .hz = 2300, .loudness = 0.4f});
    out.push_back(u.Finish("disgust-yuck"));
  }
  {
    Utterance u(102);  // "eww", pulled long and down
    u.Say({.start = 0, .length = 0.6f, .from = kI, .to = kU, .hzFrom = 560, .hzTo = 380, .breathy = 0.12f, .vibratoCents = 35});
    out.push_back(u.Finish("disgust-eww"));
  }
  {
    Utterance u(103);  // "bleh"
    u.Click({.at = 0, .length = 0.02f, .hz = 700, .loudness = 0.3f});
    u.Say({.start = 0.015f, .length = 0.34f, .from = kE, .to = kUh, .hzFrom = 460, .hzTo = 400, .breathy = 0.2f});
    out.push_back(u.Finish("disgust-bleh"));
  }
  return out;
}

std::vector<AudioClipPtr> Rainbows() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(111);  // a long "ooooh" of wonder
    u.Say({.start = 0, .length = 0.95f, .from = kU, .to = kO, .hzFrom = 420, .hzTo = 480, .hzPeak = 640, .vibratoCents = 28});
    out.push_back(u.Finish("rainbow-ooh"));
  }
  {
    Utterance u(112);  // "aaah"
    u.Say({.start = 0, .length = 0.9f, .from = kA, .to = kA, .hzFrom = 520, .hzTo = 460, .hzPeak = 600, .breathy = 0.1f,
           .aspirate = 0.05f, .vibratoCents = 25});
    out.push_back(u.Finish("rainbow-aah"));
  }
  {
    Utterance u(113);  // "ooh-aah"
    u.Say({.start = 0, .length = 0.4f, .from = kU, .to = kO, .hzFrom = 460, .hzTo = 560});
    u.Say({.start = 0.46f, .length = 0.55f, .from = kA, .to = kA, .hzFrom = 620, .hzTo = 500, .hzPeak = 660, .aspirate = 0.04f});
    out.push_back(u.Finish("rainbow-oohaah"));
  }
  return out;
}

std::vector<AudioClipPtr> Waws() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(121);  // "wow!"
    u.Say({.start = 0, .length = 0.48f, .from = kU, .to = kO, .hzFrom = 450, .hzTo = 500, .hzPeak = 720});
    out.push_back(u.Finish("waw-wow"));
  }
  {
    Utterance u(122);  // "wa-wow"
    u.Say({.start = 0, .length = 0.16f, .from = kU, .to = kA, .hzFrom = 480, .hzTo = 540});
    u.Say({.start = 0.2f, .length = 0.42f, .from = kU, .to = kO, .hzFrom = 560, .hzTo = 480, .hzPeak = 740});
    out.push_back(u.Finish("waw-wawow"));
  }
  {
    Utterance u(123);  // a long "wooow"
    u.Say({.start = 0, .length = 0.8f, .from = kU, .to = kU, .hzFrom = 420, .hzTo = 470, .hzPeak = 680, .vibratoCents = 30});
    out.push_back(u.Finish("waw-wooow"));
  }
  return out;
}

std::vector<AudioClipPtr> Glups() {
  std::vector<AudioClipPtr> out;
  {
    Utterance u(131);  // "gulp"
    u.Click({.at = 0, .length = 0.02f, .hz = 1200, .loudness = 0.3f});
    u.Say({.start = 0.01f, .length = 0.16f, .from = kUh, .to = kU, .hzFrom = 380, .hzTo = 260, .breathy = 0.1f});
    u.Bloop(0.17f, 900, 380);
    out.push_back(u.Finish("glup-gulp"));
  }
  {
    Utterance u(132);  // "glug-glug"
    for (int i = 0; i < 2; ++i) {
      const float t = 0.22f * static_cast<float>(i);
      u.Click({.at = t, .length = 0.018f, .hz = 1100, .loudness = 0.28f});
      u.Say({.start = t + 0.01f, .length = 0.12f, .from = kU, .to = kU, .hzFrom = 360, .hzTo = 300});
      u.Bloop(t + 0.12f, 800 - 80 * static_cast<float>(i), 360, 0.4f);
    }
    out.push_back(u.Finish("glup-glugglug"));
  }
  {
    Utterance u(133);  // "mm-glup", a swallow
    u.Say({.start = 0, .length = 0.18f, .from = kU, .to = kU, .hzFrom = 340, .hzTo = 360, .nasal = 0.16f});
    u.Click({.at = 0.22f, .length = 0.02f, .hz = 1300, .loudness = 0.3f});
    u.Bloop(0.24f, 1000, 420, 0.55f);
    out.push_back(u.Finish("glup-swallow"));
  }
  return out;
}

using Maker = std::vector<AudioClipPtr> (*)();
struct Entry {
  const char* name;
  Maker make;
};
constexpr Entry kSets[] = {{"laughs", Laughs}, {"sad", Sad},        {"scare", Scare},       {"yeahs", Yeahs},
                           {"surprise", Surprise}, {"ohs", Ohs},    {"disgust", Disgust},   {"rainbows", Rainbows},
                           {"waws", Waws},     {"glups", Glups}};
}  // namespace

const std::vector<std::string>& SetNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Entry& e : kSets) out.push_back(e.name);
    return out;
  }();
  return names;
}

const std::vector<AudioClipPtr>& Set(std::string_view name) {
  static std::mutex guard;
  static std::map<std::string, std::vector<AudioClipPtr>, std::less<>> made;
  static const std::vector<AudioClipPtr> none;
  const std::lock_guard<std::mutex> lock(guard);
  if (auto found = made.find(name); found != made.end()) return found->second;
  for (const Entry& e : kSets)
    if (name == e.name) return made[e.name] = e.make();
  Log::Warning("Unknown voice set: " + std::string(name));
  return none;
}
}  // namespace Voices
