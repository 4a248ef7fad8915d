// Sounds made when first used and kept between runs: a made-once clip is made only when it is first
// read, with the same bytes as made at once; a kept clip is read back (same samples, rate, channels
// and name) without running its recipe; a damaged or short entry is made afresh; without a cache
// folder, or outside a running game, nothing is kept.
#include "content/kit/sound/SoundStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <thread>

#include "content/kit/MadeOnce.h"
#include "content/kit/sound/Effects.h"
#include "content/kit/sound/Notes.h"
#include "platform/audio/ClipMaker.h"
#include "platform/core/Engine.h"
#include "platform/core/Platform.h"

namespace {
namespace fs = std::filesystem;

std::atomic<int> chimeRuns{0};

AudioClip Chime() {
  ++chimeRuns;
  return Jingle({72, 76, 79}, 0.08f, Instrument::Marimba()).ToClip("chime");
}

// Static slots of made-once clips; the test that fills them empties them first, so that it holds
// when the suite is repeated in one process.
AudioClipPtr chimeSlot, sharedSlot, capturingSlot;

// A made-once clip in a static slot, with a maker that captures nothing: kept in the store.
AudioClipPtr KeptChime() { return Kit::Once(chimeSlot, [] { return Chime(); }); }

class SoundStoreTest : public ::testing::Test {
 protected:
  Engine engine;
  fs::path folder = fs::temp_directory_path() / ("flumbits-sounds-" + std::to_string(::getpid()));

  void SetUp() override {
    fs::remove_all(folder);
    Platform::SetDataPaths((folder / "data").string(), (folder / "cache").string());
  }
  void TearDown() override { fs::remove_all(folder); }

  // The one entry in the store's folder.
  fs::path OnlyEntry() const {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(SoundStore::Folder())) entries.push_back(e.path());
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? fs::path() : entries.front();
  }
  static AudioClip Stereo() {
    std::vector<float> samples(2 * 1500);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>((i * 37) % 101) / 101.0f - 0.5f;
    return AudioClip("stereo", std::move(samples), 22050, 2);
  }
};
}  // namespace

TEST_F(SoundStoreTest, AMadeOnceClipIsMadeWhenFirstReadWithTheSameBytes) {
  chimeSlot = sharedSlot = capturingSlot = nullptr;
  const int before = chimeRuns;
  const auto counted = SoundStore::counts();
  const AudioClipPtr clip = KeptChime();
  EXPECT_FALSE(clip->made());
  EXPECT_EQ(KeptChime(), clip);  // shared, still waiting
  EXPECT_EQ(chimeRuns, before);
  const AudioClip eager = Chime();
  EXPECT_EQ(clip->frames(), eager.frames());
  EXPECT_EQ(chimeRuns, before + 2);
  EXPECT_EQ(clip->samples(), eager.samples());
  EXPECT_EQ(clip->name(), "chime");

  // A maker that returns a shared clip is made when used too; a maker that captures is not kept.
  const int seed = 3;
  const AudioClipPtr a = Kit::Once(sharedSlot, [] { return std::make_shared<AudioClip>(Chime()); });
  const AudioClipPtr b = Kit::Once(capturingSlot, [seed] { return SoundEffects::Tap(seed).ToClip("tap"); });
  EXPECT_FALSE(a->made());
  EXPECT_FALSE(b->made());
  EXPECT_EQ(a->samples(), eager.samples());
  EXPECT_EQ(b->samples(), SoundEffects::Tap(3).ToClip("tap").samples());
  EXPECT_EQ(SoundStore::counts().kept, counted.kept + 2);  // the chime and the shared clip; not the capturing one
}

TEST_F(SoundStoreTest, AKeptClipIsReadBackWithoutItsRecipe) {
  const uint64_t key = SoundStore::KeyOf("test stereo");
  int runs = 0;
  auto recipe = [&runs] {
    ++runs;
    return Stereo();
  };
  const auto before = SoundStore::counts();
  const AudioClipPtr first = SoundStore::Lazy(key, recipe);
  EXPECT_FALSE(first->made());
  EXPECT_EQ(first->samples(), Stereo().samples());
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(SoundStore::counts().missed, before.missed + 1);
  EXPECT_EQ(SoundStore::counts().kept, before.kept + 1);

  const AudioClipPtr again = SoundStore::Lazy(key, recipe);  // a later start of the same program
  EXPECT_EQ(again->samples(), first->samples());
  EXPECT_EQ(again->sampleRate(), 22050);
  EXPECT_EQ(again->channels(), 2);
  EXPECT_EQ(again->frames(), 1500);
  EXPECT_EQ(again->name(), "stereo");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(SoundStore::counts().found, before.found + 1);

  // Another recipe is not given this one's entry; a given name stays the clip's own.
  const AudioClipPtr other = SoundStore::Lazy(SoundStore::KeyOf("test other"), [] { return AudioClip("o", {0.25f}); },
                                              "named");
  EXPECT_EQ(other->samples(), std::vector<float>{0.25f});
  EXPECT_EQ(other->name(), "named");
}

TEST_F(SoundStoreTest, DamagedOrShortEntriesAreMadeAfresh) {
  const uint64_t key = SoundStore::KeyOf("test damaged");
  int runs = 0;
  auto recipe = [&runs] {
    ++runs;
    return Stereo();
  };
  SoundStore::Lazy(key, recipe)->Make();
  const fs::path entry = OnlyEntry();
  const auto whole = fs::file_size(entry);
  const std::vector<std::function<void()>> damages = {
      [&] { fs::resize_file(entry, whole - 4); },                 // short by one sample
      [&] { fs::resize_file(entry, 20); },                        // cut inside the header
      [&] { std::ofstream(entry, std::ios::app) << "extra"; },    // more than it says
      [&] { std::fstream(entry, std::ios::in | std::ios::out | std::ios::binary).write("XXXX", 4); },  // not an entry
      [&] {  // a sample count that does not fit the channels
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(16);
        const uint64_t odd = 2999;
        f.write(reinterpret_cast<const char*>(&odd), sizeof odd);
      },
      [&] {  // bytes flipped among the samples, the length intact
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(whole / 2));
        f.write("\x12\x34\x56\x78", 4);
      },
      [&] {  // a sample that is not a number where the last one was
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(whole - sizeof(float)));
        const float nan = std::numeric_limits<float>::quiet_NaN();
        f.write(reinterpret_cast<const char*>(&nan), sizeof nan);
      },
  };
  for (size_t i = 0; i < damages.size(); ++i) {
    SCOPED_TRACE(i);
    damages[i]();
    const int runsBefore = runs;
    const AudioClipPtr clip = SoundStore::Lazy(key, recipe);
    EXPECT_EQ(clip->samples(), Stereo().samples());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(runs, runsBefore + 1);
    EXPECT_EQ(fs::file_size(entry), whole);  // written again whole
  }
}

// Made on a background maker's thread, a clip is kept in the folder of the game that made it (that
// thread reads no game state), and so is a clip its recipe makes in turn.
TEST_F(SoundStoreTest, AClipMadeInTheBackgroundIsKeptInItsGamesFolder) {
  std::atomic<bool> onMaker{false};
  const uint64_t innerKey = SoundStore::KeyOf("test inner"), outerKey = SoundStore::KeyOf("test outer");
  const AudioClipPtr outer = SoundStore::Lazy(outerKey, [&onMaker, innerKey] {
    onMaker = AudioClip::onMakerThread();
    const AudioClipPtr inner = SoundStore::Lazy(innerKey, [] { return AudioClip("inner", {0.5f, 0.25f}); });
    std::vector<float> samples = inner->samples();
    samples.push_back(0.125f);
    return AudioClip("outer", std::move(samples));
  });
  const auto before = SoundStore::counts();
  {
    ClipMaker maker;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!outer->made() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
  }
  ASSERT_TRUE(outer->made());
  EXPECT_TRUE(onMaker);
  EXPECT_EQ(outer->samples(), (std::vector<float>{0.5f, 0.25f, 0.125f}));
  EXPECT_EQ(SoundStore::counts().kept, before.kept + 2);
  int runs = 0;
  auto again = [&runs] {
    ++runs;
    return AudioClip();
  };
  EXPECT_EQ(SoundStore::Lazy(outerKey, again)->samples(), outer->samples());
  EXPECT_EQ(SoundStore::Lazy(innerKey, again)->samples(), (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(runs, 0);
}

TEST_F(SoundStoreTest, NothingIsKeptWithoutACacheFolderOrARunningGame) {
  const uint64_t key = SoundStore::KeyOf("test unkept");
  int runs = 0;
  auto recipe = [&runs] {
    ++runs;
    return AudioClip("tick", {0.1f, 0.2f});
  };
  Platform::SetDataPaths((folder / "data").string(), "");
  EXPECT_EQ(SoundStore::Folder(), "");
  SoundStore::Lazy(key, recipe)->Make();
  SoundStore::Lazy(key, recipe)->Make();
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(fs::exists(folder / "cache"));

  Platform::SetDataPaths((folder / "data").string(), (folder / "cache").string());
  SoundStore::Lazy(0, recipe)->Make();  // a recipe without a key
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(fs::exists(folder / "cache" / "sounds"));
}

TEST(SoundStoreOutsideAGame, NothingIsKept) {
  ASSERT_EQ(Engine::currentOrNull(), nullptr);
  EXPECT_EQ(SoundStore::Folder(), "");
  int runs = 0;
  const AudioClipPtr clip = SoundStore::Lazy(SoundStore::KeyOf("outside"), [&runs] {
    ++runs;
    return AudioClip("x", {0.5f});
  });
  EXPECT_EQ(clip->samples(), std::vector<float>{0.5f});
  EXPECT_EQ(runs, 1);
}

// A made-once clip is known in the store by its maker and its slot: a maker that captures nothing
// and a slot that is a static of the program give a key, the same on every call; another slot or
// another maker a different one; a slot on the heap or a capturing maker none (not kept).
TEST(SoundStoreKeys, MadeOnceClipsAreKnownByMakerAndStaticSlot) {
  static AudioClipPtr first, second;
  auto maker = [] { return AudioClip("a", {0.1f}); };
  auto other = [] { return AudioClip("b", {0.2f}); };
  using Maker = decltype(maker);
  using Other = decltype(other);
  const uint64_t key = Kit::detail::RecipeKey<Maker>(&first);
  EXPECT_NE(key, 0u);
  EXPECT_EQ(Kit::detail::RecipeKey<Maker>(&first), key);
  EXPECT_NE(Kit::detail::RecipeKey<Maker>(&second), key);
  EXPECT_NE(Kit::detail::RecipeKey<Other>(&first), key);
  auto onTheHeap = std::make_unique<AudioClipPtr>();
  EXPECT_EQ(Kit::detail::RecipeKey<Maker>(onTheHeap.get()), 0u);
  const int seed = 4;
  auto capturing = [seed] { return AudioClip("c", {static_cast<float>(seed)}); };
  EXPECT_EQ(Kit::detail::RecipeKey<decltype(capturing)>(&first), 0u);
}
