// The laboratory's content: every sound it plays is there and well made, and every maze level can be
// solved from its start.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "content/lab/LabSounds.h"
#include "content/lab/MazeContent.h"
#include "lab/DetectParticleCollision.h"
#include "lab/Lab.h"
#include "lab/maze/MazeController.h"
#include "LabSceneFixture.h"

namespace {
struct Level {
  float peak = 0, rms = 0, head = 0, tail = 0;
};
Level Measure(const AudioClip& clip) {
  Level l;
  double sum = 0;
  for (float s : clip.samples()) {
    l.peak = std::max(l.peak, std::abs(s));
    sum += static_cast<double>(s) * s;
  }
  l.rms = static_cast<float>(std::sqrt(sum / std::max<size_t>(1, clip.samples().size())));
  l.head = std::abs(clip.samples().front());
  l.tail = std::abs(clip.samples().back());
  return l;
}
float Db(float v) { return 20 * std::log10(std::max(v, 1e-9f)); }

TEST(LabContentTest, EverySoundIsThereBelowMinusOneDecibelAndStartsAndEndsInSilence) {
  std::vector<AudioClipPtr> effects = {LabSounds::Surprise(), LabSounds::Fanfare(), LabSounds::Zoom(),
                                       LabSounds::BlowUp(), LabSounds::BlowExplode(), LabSounds::Magic(),
                                       LabSounds::Spring(), LabSounds::RewardTune(), LabSounds::ItemSound(),
                                       LabSounds::Bubbles(), LabSounds::SparkleTink()};
  for (const AudioClipPtr& y : LabSounds::Yeahs()) effects.push_back(y);
  EXPECT_EQ(LabSounds::Yeahs().size(), 3u);
  for (const AudioClipPtr& clip : effects) {
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name());
    Level l = Measure(*clip);
    EXPECT_LE(Db(l.peak), -1.0f);
    EXPECT_GT(Db(l.rms), -36.0f);  // clearly audible
    EXPECT_LT(l.head, 1e-3f);
    EXPECT_LT(l.tail, 1e-3f);
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), 4.0f);
  }
  // The tink of a sparkle on a wall answers a tap: short, under 0.3 s.
  EXPECT_LT(LabSounds::SparkleTink()->length(), 0.3f);
  // A touch answers at once: the blow and the cheers start sounding within 10 ms.
  for (const AudioClipPtr& clip : {LabSounds::BlowUp(), LabSounds::ItemSound()}) {
    float early = 0;
    for (int i = 0; i < clip->sampleRate() / 100; ++i) early = std::max(early, std::abs(clip->samples()[i]));
    EXPECT_GT(early, 0.01f) << clip->name();
  }
}

TEST(LabContentTest, TheMusicSitsUnderTheEffectsAndLoopsWithoutASeam) {
  AudioClipPtr music = LabSounds::Music();
  ASSERT_TRUE(music);
  Level l = Measure(*music);
  EXPECT_LE(Db(l.peak), -1.0f);
  EXPECT_GT(Db(l.rms), -26.0f);
  EXPECT_LT(Db(l.rms), -16.0f);
  // The jump from the last sample to the first is no bigger than the steps inside the loop.
  const auto& s = music->samples();
  float biggestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), biggestStep);
}

TEST(LabContentTest, EveryMazeLevelLeadsFromItsStartToItsExitAndStartsWithTheTutorialsCorridor) {
  ASSERT_GE(MazeContent::LevelGrids().size(), 3u);
  for (const auto& grid : MazeContent::LevelGrids()) {
    ASSERT_EQ(grid.size(), 9u);
    EXPECT_EQ(grid[1][1], 'S');
    // The hand drags from the start two cells to the right: nothing may stand in between.
    for (int c = 2; c <= 5; ++c) EXPECT_NE(grid[1][c], '#');
    std::set<std::pair<int, int>> seen{{1, 1}};
    std::deque<std::pair<int, int>> open{{1, 1}};
    bool exit = false;
    while (!open.empty()) {
      auto [r, c] = open.front();
      open.pop_front();
      exit = exit || grid[r][c] == 'E';
      for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
        int nr = r + dr, nc = c + dc;
        if (nr < 0 || nc < 0 || nr >= 9 || nc >= 15 || grid[nr][nc] == '#' || seen.count({nr, nc})) continue;
        seen.insert({nr, nc});
        open.push_back({nr, nc});
      }
    }
    EXPECT_TRUE(exit);
    // The outer wall is closed all round.
    for (int c = 0; c < 15; ++c) EXPECT_TRUE(grid[0][c] == '#' && grid[8][c] == '#');
    for (int r = 0; r < 9; ++r) EXPECT_TRUE(grid[r][0] == '#' && grid[r][14] == '#');
  }
}

class LabSceneContentTest : public LabSceneTest {};

TEST_F(LabSceneContentTest, TheLaboratoryHasEverySoundAndPieceItNeeds) {
  Laboratory::Lab* l = LoadLab();
  ASSERT_NE(l, nullptr);
  for (const AudioClipPtr& clip : {l->_surprise, l->_fanfare, l->_zoom, l->_blowUp, l->_blowExplode, l->_magic,
                                   l->_spring, l->Bubbles, l->backgroundSound})
    EXPECT_TRUE(clip);
  EXPECT_FALSE(l->_yeeis.empty());
  ASSERT_TRUE(l->_labReward);
  EXPECT_TRUE(l->_labReward->_music);
  EXPECT_TRUE(l->_labReward->_itemSound);
  EXPECT_TRUE(l->_labReward->_explosion);
  EXPECT_FALSE(l->_labReward->_baloonPieces.empty());
  EXPECT_EQ(l->GameName, "Washing");
  ASSERT_EQ(l->MinigamesLab.size(), 1u);
  EXPECT_EQ(l->MinigamesLab[0].GameName, "Washing");
  const auto* controller = l->MinigamesLab[0].PrefabToLoad->GetComponent<Maze::MazeController>();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->PrefabsLevels.size(), MazeContent::LevelGrids().size());
  EXPECT_EQ(controller->Ball->name, "Baloon");
  auto* detect = controller->_dectectParticleCollision->GetComponent<Laboratory::DetectParticleCollision>();
  ASSERT_NE(detect, nullptr);
  EXPECT_TRUE(detect->_collisionSound);
  // The touch areas of the lever (once it is up) and of the blowing elephant are big enough for
  // small fingers: 90 pixels across at 1280 x 720 is 1.25 world units.
  ASSERT_GE(FramesUntil([l] { return l->_palancaCollider->enabled(); }), 0);
  Frames(10);
  for (BoxCollider2D* area : {l->_palancaCollider.get(), l->_characterCollider.get()}) {
    Vector3 scale = area->transform()->lossyScale();
    EXPECT_GE(area->size().x * std::abs(scale.x), 1.25f);
    EXPECT_GE(area->size().y * std::abs(scale.y), 1.25f);
  }
}
}  // namespace
