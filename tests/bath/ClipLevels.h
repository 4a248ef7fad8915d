#pragma once
// The measurement every show's clips go through: loud enough to be heard, never clipping, at the
// loudness of their kind (an effect, a loop under the music, a tune), no offset, no clicks at the
// ends of a one-shot, a loop joining without a jump; a tap sounds within its first 10 ms.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/AudioClip.h"

namespace ClipLevels {
inline double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

enum class Kind {
  Effect,     // a one-shot at an effect's loudness
  UnderLoop,  // plays on and on under the music while something goes on (the spray, a scrub, an engine)
  SoftLoop,   // a loop that plays on under the show's music, a little freer in level
  Tune,       // a looping tune
};

struct Clip {
  std::string field;
  AudioClipPtr clip;
  Kind kind = Kind::Effect;
  bool tap = false;  // answers a touch at once
};

// Every clip of a list, measured and printed as one row each; one-shots last at most `longest` s.
inline void Expect(const std::vector<Clip>& clips, float longest = std::numeric_limits<float>::infinity()) {
  for (const Clip& e : clips) {
    SCOPED_TRACE(e.field);
    ASSERT_TRUE(e.clip);
    const auto& s = e.clip->samples();
    ASSERT_FALSE(s.empty());
    double peak = 0, sum = 0, largest = 0, mean = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
      sum += static_cast<double>(s[i]) * s[i];
      mean += s[i];
      if (i) largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
    }
    const double rms = Db(std::sqrt(sum / s.size()));
    std::printf("  %-24s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", e.field.c_str(), e.clip->length(), Db(peak), rms);
    EXPECT_LE(Db(peak), -1.0);
    EXPECT_LT(std::fabs(mean / s.size()), 0.01) << "a DC offset";
    switch (e.kind) {
      case Kind::Tune:
        EXPECT_GE(rms, -22.5);
        EXPECT_LE(rms, -17.5);
        break;
      case Kind::UnderLoop:
        EXPECT_GE(rms, -26.0);
        EXPECT_LE(rms, -20.0);  // no louder than the music
        break;
      case Kind::SoftLoop:
        EXPECT_GE(rms, -30.0);
        EXPECT_LE(rms, -18.0);
        break;
      case Kind::Effect:
        EXPECT_GE(rms, -20.0);
        EXPECT_LE(rms, -13.0);
        break;
    }
    if (e.kind == Kind::Effect) {
      EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click";
      EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
      EXPECT_LT(e.clip->length(), longest);
    } else {
      EXPECT_LE(std::fabs(s.front() - s.back()), largest) << "jumps at its loop point";
    }
    if (e.tap) {
      // Heard within the first 10 ms: some sample there above -30 dBFS.
      const size_t first = std::min(s.size(), static_cast<size_t>(0.01 * 48000));
      double early = 0;
      for (size_t i = 0; i < first; ++i) early = std::max(early, static_cast<double>(std::fabs(s[i])));
      EXPECT_GT(Db(early), -30.0) << "starts late";
    }
  }
}

// The clips of a list of variants, named by the field and their index.
inline void AddEach(std::vector<Clip>& clips, const std::string& field, const std::vector<AudioClipPtr>& list,
                    Kind kind = Kind::Effect) {
  for (size_t i = 0; i < list.size(); ++i) clips.push_back({field + " " + std::to_string(i), list[i], kind});
}
}  // namespace ClipLevels
