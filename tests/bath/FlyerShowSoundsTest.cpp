// Every clip of the plane, the rocket, the golden show, the rainbow and the disco, measured: never
// clipping, effects at an effect's loudness, the plane's engine hum and the tunes under them, no
// clicks at the ends of the one-shots, and the loops joining without a jump.

#include <gtest/gtest.h>

#include <vector>

#include "bath/ClipLevels.h"
#include "content/effects/FlyerShowSounds.h"
#include "platform/core/Engine.h"

namespace {
using ClipLevels::Kind;

TEST(FlyerShowSoundsTest, EveryClipIsHeardAtItsLevelAndNoneClipsOrClicks) {
  Engine engine;
  using namespace FlyerShowSounds;
  std::vector<ClipLevels::Clip> clips = {
      {"_engineSound", EngineLoop(), Kind::UnderLoop},      {"_fallingFX", Falling()},
      {"_birdFX", BirdSquawk()},                            {"_sfxcountdown", Countdown()},
      {"_sfxrocketlaunch", Launch()},                       {"_startPinballSound", PinballStart()},
      {"_endPinballSound", PinballEnd()},                   {"_music (rocket)", SpaceTune(), Kind::Tune},
      {"_sparkles", Twinkle()},                             {"_music (disco)", DiscoTune(), Kind::Tune}};
  for (const auto* list : {&EngineFailures(), &PinballHits(), &Coins()}) ASSERT_GE(list->size(), 3u);
  ClipLevels::AddEach(clips, "_engineFailureFX", EngineFailures());
  ClipLevels::AddEach(clips, "_pinballSounds", PinballHits());
  ClipLevels::AddEach(clips, "_coinSounds", Coins());
  ClipLevels::Expect(clips);
}

}  // namespace
