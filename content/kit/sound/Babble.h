#pragma once
// Speech-like babble for narrations: syllables with vowels and consonants, a voice with pitch and
// loudness that rise and fall the way a sentence does, but no real words. The text decides the
// syllables (vowels, consonants, word gaps, commas, questions), so a longer text babbles longer, and the
// same text and seed always give the same sound.

#include <cstdint>
#include <string_view>

#include "content/kit/sound/Sound.h"

struct Voice {
  float pitchHz = 260;        // the middle of the speaking pitch
  float formantScale = 1.2f;  // above 1 sounds smaller and younger
  float speed = 1;            // syllables per second, relative to an easy storytelling pace
  float expressiveness = 1;   // how far the pitch swings
  float breathiness = 0.05f;
  float loudness = 0.7f;      // peak level of the result

  static Voice Narrator();  // warm and calm
  static Voice Child();     // high and bright
  static Voice Squeaky();   // tiny and quick, for small creatures
  static Voice Big();       // low and slow, for large creatures
};

Sound Babble(std::string_view text, uint64_t seed, const Voice& voice = {});
