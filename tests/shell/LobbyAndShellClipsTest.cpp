// Every clip of the lobby, the shell's widgets and the shared level pieces: heard (not silent),
// never clipping (peak at most -1 dBFS), starting and ending at silence, and the music loop seamless.

#include <cmath>
#include <cstdio>

#include "ShellFixture.h"
#include "content/scenes/GameScenes.h"
#include "content/shell/LevelPieces.h"
#include "content/shell/LobbySounds.h"
#include "content/shell/ShellSounds.h"
#include "platform/core/SceneManager.h"
#include "shell/LobbyController.h"
#include "shell/Wallet.h"

namespace {
// Measures the sample data of the audio clips that the running lobby, the wallet and the shared
// sound functions hand out, and checks it against fixed limits. The lobby scene is loaded first
// because its clips are read from the live controller's fields. Each clip then goes through
// Measure for its peak and average level, and its loop flag decides how its two ends are judged.
struct Level {
  double peakDb, rmsDb;
};
// Full scale 1.0 gives 0 dB and 0.5 about -6 dB. The floor of 1e-9 turns digital silence into -180
// dB instead of minus infinity.
double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }
Level Measure(const AudioClip& clip) {
  double peak = 0, sum = 0;
  for (float s : clip.samples()) {
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
    sum += static_cast<double>(s) * s;
  }
  // The divisor is at least 1, so a clip without samples measures -180 dB rather than dividing
  // zero by zero.
  return {Db(peak), Db(std::sqrt(sum / std::max<size_t>(1, clip.samples().size())))};
}

class LobbyAndShellClipsTest : public ShellTest {};

TEST_F(LobbyAndShellClipsTest, EveryClipIsHeardAndNoneClips) {
  RegisterGameScenes();
  SceneManager::LoadSceneAsync("Lobby");
  // The load is asynchronous, so frames must run before the controller can be found.
  Frames(3);
  GameObject* go = GameObject::Find("LobbyController");
  ASSERT_NE(go, nullptr);
  auto* lobby = go->GetComponent<LobbyController>();
  Wallet* wallet = Wallet::instance.get();
  ASSERT_NE(wallet, nullptr);
  struct Entry {
    const char* field;
    AudioClipPtr clip;
    // True selects the loop-point check, false the check for silent ends.
    bool loops;
  } clips[] = {
      {"_mainMusic", lobby->_mainMusic, true},
      {"_touchBubbleSFX", lobby->_touchBubbleSFX, false},
      {"_boingSFX", lobby->_boingSFX, false},
      {"_explodeSFX", lobby->_explodeSFX, false},
      {"_unicornJumpSFX", lobby->_unicornJumpSFX, false},
      {"_mudFallSFX", lobby->_mudFallSFX, false},
      {"_ohnoSFX", lobby->_ohnoSFX, false},
      {"_yeahSFX", lobby->_yeahSFX, false},
      {"_laugh1SFX", lobby->_laugh1SFX, false},
      {"_laugh2SFX", lobby->_laugh2SFX, false},
      {"_flumbitsThemeSFX", lobby->_flumbitsThemeSFX, false},
      {"wallet soundStars", wallet->soundStars, false},
      {"wallet soundCoin1", wallet->soundCoin1, false},
      {"wallet soundCoin2", wallet->soundCoin2, false},
      {"button click", LevelPieces::ClickSound(), false},
      {"win burst", LevelPieces::WinBurstSound(), false},
      {"wrong move", LevelPieces::WrongMoveSound(), false},
      {"count-down tick", ShellSounds::CountTick(), false},
      {"count-down go", ShellSounds::CountGo(), false},
      {"finish cheer", ShellSounds::Cheer(), false},
  };
  for (const Entry& e : clips) {
    // A missing clip ends the whole test, since the next line dereferences it; the EXPECT checks
    // below let the remaining clips be measured.
    ASSERT_TRUE(e.clip) << e.field;
    const AudioClip& clip = *e.clip;
    const Level level = Measure(clip);
    std::printf("  %-20s %-16s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", e.field, clip.name().c_str(), clip.length(),
                level.peakDb, level.rmsDb);
    // -1 dBFS is a sample magnitude of about 0.89.
    EXPECT_LE(level.peakDb, -1.0) << e.field;
    EXPECT_GT(level.rmsDb, -36.0) << e.field << " is nearly silent";
    EXPECT_GT(clip.length(), 0.05f) << e.field;
    const auto& s = clip.samples();
    if (e.loops) {
      // The step across the loop point is no bigger than a step inside the music.
      double largest = 0;
      for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, static_cast<double>(std::fabs(s[i] - s[i - 1])));
      EXPECT_LE(std::fabs(s.front() - s.back()), largest) << e.field;
      EXPECT_LT(level.rmsDb, -16.0) << e.field << " sits under the effects";
    } else {
      // 0.01 of full scale is -40 dBFS.
      EXPECT_LT(std::fabs(s.front()), 0.01f) << e.field << " starts with a click";
      EXPECT_LT(std::fabs(s.back()), 0.01f) << e.field << " ends with a click";
    }
  }
}
}  // namespace
