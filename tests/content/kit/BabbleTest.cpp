/*
 * Checks the speech-like sound made from a text, a seed and an optional voice. The tests build
 * sounds and measure length, peak, largest step and pitch, comparing them mostly with each other,
 * so the synthesis may be retuned as long as these relations hold. Exact equality is asked only of
 * the same text with the same seed.
 */
#include "content/kit/sound/Babble.h"

#include <gtest/gtest.h>

#include "SoundProbes.h"

using namespace SoundProbes;

TEST(Babble, LongerTextsBabbleLongerInProportion) {
  const char* texts[] = {"Hi!", "Look at the bubbles.", "Look at the bubbles, they float up into the sky.",
                         "Look at the bubbles, they float up into the sky. Can you pop them all before they fly "
                         "away over the rainbow and the clouds?"};
  float previous = 0;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    float seconds = Babble(text, 1).seconds();
    // Starting from 0, the first text only has to make some sound; each later one must last over
    // 1.3 times its predecessor.
    EXPECT_GT(seconds, previous * 1.3f);
    previous = seconds;
  }
  // Roughly proportional: twice the words, about twice the time.
  float once = Babble("The duck swims in the warm water.", 2).seconds();
  float twice = Babble("The duck swims in the warm water. The duck swims in the warm water.", 2).seconds();
  EXPECT_NEAR(twice / once, 2.0f, 0.3f);
  EXPECT_GT(once, 0.8f);
  EXPECT_LT(once, 3.0f);
}

TEST(Babble, SameTextAndSeedSameSoundOtherwiseAnother) {
  Sound a = Babble("Time for a bath!", 5), b = Babble("Time for a bath!", 5);
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_NE(a.samples(), Babble("Time for a bath!", 6).samples());
  EXPECT_NE(a.samples(), Babble("Time for a nap!", 5).samples());
}

TEST(Babble, StartsAndEndsSilentPeaksAtTheVoicesLoudnessWithoutClicks) {
  const Voice voices[] = {Voice(), Voice::Narrator(), Voice::Child(), Voice::Squeaky(), Voice::Big()};
  for (const Voice& voice : voices) {
    SCOPED_TRACE(voice.pitchHz);
    Sound s = Babble("Mmm, so nice and soapy. Splish splash, hop hop!", 3, voice);
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_FLOAT_EQ(s[s.size() - 1], 0.0f);
    // The voice's loudness is the peak the finished sound reaches, not just an upper limit.
    EXPECT_NEAR(s.Peak(), voice.loudness, 1e-4);
    EXPECT_LT(LargestStep(s.samples()), 0.25f);
  }
}

TEST(Babble, PausesFollowPunctuationAndVoicesSetThePitch) {
  float plain = Babble("one two three four", 1).seconds();
  float paused = Babble("one, two. three? four!", 1).seconds();
  EXPECT_GT(paused, plain + 0.4f);
  // A big creature speaks lower and slower than a small one.
  Sound big = Babble("Hello there my friend", 1, Voice::Big());
  Sound small = Babble("Hello there my friend", 1, Voice::Squeaky());
  EXPECT_GT(big.seconds(), small.seconds() * 1.3f);
  Sound lowBig = big, lowSmall = small;
  // Zero crossings follow the pitch only once the overtones are damped, so copies are filtered and
  // the originals keep their lengths for the comparison.
  lowBig.LowPass(500).LowPass(500);
  lowSmall.LowPass(900).LowPass(900);
  EXPECT_LT(ZeroCrossingHz(lowBig.samples(), 0, big.seconds()), ZeroCrossingHz(lowSmall.samples(), 0, small.seconds()));
}

TEST(Babble, OtherScriptsAndEmptyTexts) {
  EXPECT_TRUE(Babble("", 1).empty());
  // Spaces and punctuation alone give no samples at all, not a stretch of silence.
  EXPECT_TRUE(Babble("  ...  ", 1).empty());
  float korean = Babble("안녕하세요", 1).seconds();        // five syllable blocks
  float longerKorean = Babble("안녕하세요 친구들 안녕하세요", 1).seconds();
  float russian = Babble("Привет, как дела?", 1).seconds();
  EXPECT_GT(korean, 0.5f);
  // Thirteen syllable blocks against five, about 2.6 times as many, leaves room above the factor
  // of 2.
  EXPECT_GT(longerKorean, korean * 2);
  EXPECT_GT(russian, 0.8f);
  EXPECT_GT(Babble("Mix 42 and 7", 1).seconds(), Babble("Mix and", 1).seconds() + 0.3f);  // digits are said
}
