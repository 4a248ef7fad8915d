// Every clip of the sponges, the sponge shows and the showers, measured: loud enough to be heard,
// never clipping, effects at an effect's loudness and the music under them, no clicks at the ends of
// the one-shots, and the loops joining without a jump.

#include <gtest/gtest.h>

#include <vector>

#include "bath/ClipLevels.h"
#include "bath/Shower.h"
#include "bath/ShowerManager.h"
#include "content/bath/ShowerObjects.h"
#include "content/effects/SpongeShowSounds.h"
#include "platform/core/Engine.h"

namespace {
using ClipLevels::Kind;

TEST(SpongeSoundsTest, EveryClipIsHeardAtItsLevelAndNoneClipsOrClicks) {
  Engine engine;
  ShowerManager* showers = ShowerObjects::Create();
  ASSERT_NE(showers, nullptr);
  ASSERT_EQ(showers->_showers.size(), 3u);
  // What plays on and on while a finger drags (the spray, the scrub) sits under the music.
  std::vector<ClipLevels::Clip> clips = {{"_sound (shower)", showers->_showers[0]->_sound, Kind::UnderLoop},
                                         {"_whistleSFX", SpongeShowSounds::Whistle()},
                                         {"_calypsoMusic", SpongeShowSounds::Calypso(), Kind::Tune},
                                         {"_spongeSFX", SpongeShowSounds::ScrubLoop(), Kind::UnderLoop}};
  ASSERT_EQ(SpongeShowSounds::Farts().size(), 3u);
  ClipLevels::AddEach(clips, "_fartSFXs", SpongeShowSounds::Farts());
  ClipLevels::Expect(clips);
}

}  // namespace
