// The laboratory played through as a child would, on the real scene: the lever, the maze (a wall
// stops a straight drag; a path gets through), the blowing and the reward, and the way on.

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "LabSceneFixture.h"
#include "app/ManagerSound.h"
#include "content/lab/LabSounds.h"
#include "content/lab/MazeContent.h"
#include "platform/audio/AudioSource.h"
#include "inventory/Item.h"
#include "lab/maze/EndMaze.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TrailRenderer.h"
#include "shell/Wallet.h"
#include "toolkit/hand/HintReturn.h"
#include "toolkit/motion/TouchAnswer.h"
#include "lab/maze/MazeRoute.h"

namespace {
using Laboratory::Lab;

using Cell = std::pair<int, int>;

// The cells from `from` to the exit, by breadth-first search over the level's grid.
std::vector<Cell> PathToExit(const std::vector<std::string>& grid, Cell from) {
  std::map<Cell, Cell> previous{{from, from}};
  std::deque<Cell> open{from};
  Cell exit{-1, -1};
  while (!open.empty()) {
    Cell at = open.front();
    open.pop_front();
    if (grid[at.first][at.second] == 'E') {
      exit = at;
      break;
    }
    for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
      Cell next{at.first + dr, at.second + dc};
      if (next.first < 0 || next.second < 0 || next.first >= static_cast<int>(grid.size()) ||
          next.second >= static_cast<int>(grid[0].size()) || grid[next.first][next.second] == '#' || previous.count(next))
        continue;
      previous[next] = at;
      open.push_back(next);
    }
  }
  std::vector<Cell> path;
  if (exit.first < 0) return path;
  for (Cell at = exit; at != from; at = previous[at])
    if (at.first % 2 == 1 && at.second % 2 == 1) path.push_back(at);
  std::reverse(path.begin(), path.end());
  return path;
}

Cell Find(const std::vector<std::string>& grid, char what) {
  for (int r = 0; r < static_cast<int>(grid.size()); ++r)
    for (int c = 0; c < static_cast<int>(grid[r].size()); ++c)
      if (grid[r][c] == what) return {r, c};
  return {-1, -1};
}

// The grid cell nearest a world point.
Cell NearestCell(Vector2 p) {
  Cell best{1, 1};
  float bestDistance = 1e9f;
  for (int r = 1; r < 9; r += 2)
    for (int c = 1; c < 15; c += 2) {
      float d = (MazeContent::GridPoint(r, c) - p).magnitude();
      if (d < bestDistance) bestDistance = d, best = {r, c};
    }
  return best;
}

int CountObjects(const std::string& name) {
  int n = 0;
  for (GameObject* go : Engine::current().AllObjects()) n += go->name == name && !go->IsBeingDestroyed();
  return n;
}

class LabPlayTest : public LabSceneTest {
 protected:
  Vector2 BallAt() const { return maze()->Ball->transform()->position().xy(); }
  const std::vector<std::string>& Grid() const {
    std::string name = maze()->Level()->name;  // "MazeLevelN(Clone)"
    int index = name[9] - '1';
    return MazeContent::LevelGrids()[static_cast<size_t>(index)];
  }

  // From the loaded laboratory to the maze taking input.
  void PullLever() {
    ASSERT_GE(FramesUntil([this] { return lab()->_palancaCollider->enabled(); }), 0);
    Tap(lab()->_palancaCollider->bounds().center());
    ASSERT_GE(FramesUntil([this] { return lab()->InitMinigame; }), 0);
  }
  // Holds the finger down at the balloon and leads it from cell to cell to the exit.
  void SolveMaze() {
    Press(BallAt());
    Frames(1);
    for (Cell cell : PathToExit(Grid(), NearestCell(BallAt()))) {
      Vector2 target = MazeContent::GridPoint(cell.first, cell.second);
      MoveTo(target);
      int frames = FramesUntil([&] { return !maze() || !maze()->Ball->activeSelf() || (BallAt() - target).magnitude() < 0.3f; }, 80);
      ASSERT_GE(frames, 0) << "the balloon did not reach cell " << cell.first << "," << cell.second;
      if (!maze() || !maze()->Ball->activeSelf()) break;
    }
    Release(BallAt());
    Frames(1);
  }
  SkeletonAnimation* elephant() const { return lab()->_elephant.get(); }
  std::string Current(SkeletonAnimation* skeleton, int track) const {
    const TrackEntry* entry = skeleton->AnimationState().GetCurrent(track);
    return entry && entry->Animation ? entry->Animation->Name : std::string();
  }
};

TEST_F(LabPlayTest, TheLeverSpringsUpPulsesAndWhenPulledTheViewMovesToTheMaze) {
  Lab* l = LoadLab();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(inventory()->_indexGame, 0);  // Check() picked the "Washing" list
  GameObject* lever = l->_palancaCollider->gameObject();
  if (Wallet::instance) Wallet::instance->Hide();
  Frames(1);  // the laboratory's first frame: the wallet shows and the opening starts
  ASSERT_TRUE(Wallet::instance);
  EXPECT_TRUE(Wallet::instance->logoObject->activeSelf());
  // A touch where the lever will be does nothing while it is hidden.
  Tap(l->_palancaCollider->bounds().center());
  Frames(32);  // 1.70 s
  EXPECT_FALSE(lever->activeSelf());
  Frames(1);  // 1.75 s
  EXPECT_TRUE(lever->activeSelf());
  EXPECT_FALSE(l->_palancaCollider->enabled());
  Frames(9);  // 2.20 s
  EXPECT_FALSE(l->_palancaCollider->enabled());
  EXPECT_FALSE(l->_handObject);
  Frames(1);  // 2.25 s: the lever pulses, the hand points at it, and it can be pulled
  EXPECT_TRUE(l->_palancaCollider->enabled());
  ASSERT_TRUE(l->_handObject);
  const Vector3 pulse0 = lever->transform()->localScale;
  Frames(4);
  EXPECT_NE(lever->transform()->localScale.x, pulse0.x);

  // The pull: the lever slides back and hides, then the maze comes in and the view moves to it.
  Tap(l->_palancaCollider->bounds().center());  // the release frame runs the lab routine
  EXPECT_FALSE(l->_palancaCollider->enabled());
  Frames(17);  // 0.85 s after the pull
  EXPECT_TRUE(lever->activeSelf());
  Frames(1);  // 0.9 s
  EXPECT_FALSE(lever->activeSelf());
  EXPECT_FALSE(l->_overlay->activeSelf());
  EXPECT_FALSE(maze());
  Frames(1);  // the next frame: the mini-game
  ASSERT_TRUE(maze());
  EXPECT_EQ(l->_minigamesParent->transform()->childCount(), 1);
  EXPECT_FALSE(l->_handObject);
  EXPECT_FALSE(l->InitMinigame);
  Frames(23);  // 1.15 s of the 1.2 s move
  EXPECT_FALSE(l->InitMinigame);
  EXPECT_GT(l->transform()->position().y, MazeContent::kMazeY);
  Frames(1);
  EXPECT_TRUE(l->InitMinigame);
  EXPECT_NEAR(Camera::main()->transform()->position().y, MazeContent::kMazeY, 1e-3f);
}

TEST_F(LabPlayTest, TheBalloonWaitsForTheMoveThenAWallStopsAStraightDragAndAPathSolvesTheMaze) {
  ASSERT_NE(LoadLab(), nullptr);
  ASSERT_GE(FramesUntil([this] { return lab()->_palancaCollider->enabled(); }), 0);
  Tap(lab()->_palancaCollider->bounds().center());
  ASSERT_GE(FramesUntil([this] { return static_cast<bool>(maze()); }), 0);

  // During the move the finger is followed by its glow but not by the balloon, and the hand stays.
  Frames(2);
  const Vector2 start = BallAt();
  EXPECT_LT((start - MazeContent::GridPoint(1, 1)).magnitude(), 1e-3f);
  Vector2 aside = start + Vector2{2.5f, 0};
  Press(start);
  Frames(1);
  const Vector2 fingerOnScreen = Screen(aside);
  Input::FeedPointerMove(fingerOnScreen);
  Frames(2);
  ASSERT_FALSE(lab()->InitMinigame);
  // The view is moving down (its move runs after the follower in each frame): the follower stands
  // under the finger, within one frame's move.
  const Vector2 fingerInWorld = Camera::main()->ScreenToWorldPoint(Vector3(fingerOnScreen)).xy();
  const Vector2 follower = maze()->_dectectParticleCollision->transform()->position().xy();
  EXPECT_NEAR(follower.x, fingerInWorld.x, 1e-3f);
  EXPECT_NEAR(follower.y, fingerInWorld.y, 0.5f);
  EXPECT_GT((follower - start).magnitude(), 2.0f);
  EXPECT_LT((BallAt() - start).magnitude(), 1e-3f);
  Frames(16);  // 1 s after the maze's first frame: the hand has come, and stays while the finger is held
  ASSERT_FALSE(lab()->InitMinigame);
  EXPECT_LT((BallAt() - start).magnitude(), 1e-3f);
  EXPECT_TRUE(maze()->_handObject);
  EXPECT_TRUE(maze()->_handEnabled);
  Release(aside);
  ASSERT_GE(FramesUntil([this] { return lab()->InitMinigame; }), 0);

  // Straight at the exit: the first wall is in the way and the balloon stays on this side of it.
  const Vector2 exit = MazeContent::GridPoint(Find(Grid(), 'E').first, Find(Grid(), 'E').second);
  Press(start);
  Frames(1);
  MoveTo(exit);
  Seconds(3);
  EXPECT_FALSE(maze()->_handEnabled);
  // The first drag sent the hand out of sight (it comes back only when the child hesitates).
  ASSERT_TRUE(maze()->_handObject);
  EXPECT_FALSE(maze()->_handObject->GetComponent<HintReturn>()->Shown());
  EXPECT_FALSE(maze()->_handObject->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_GT((BallAt() - start).magnitude(), 0.3f);             // it did follow the finger
  EXPECT_GT((BallAt() - exit).magnitude(), 2 * MazeContent::kCell);  // but a wall stopped it
  EXPECT_TRUE(maze()->Ball->activeSelf());
  // Every wall it met kept it out: it never overlaps one.
  for (Collider2D* wall : maze()->Level()->GetComponentsInChildren<Collider2D>()) {
    if (wall->isTrigger()) continue;
    Bounds2D b = wall->bounds();
    Vector2 p = BallAt();
    float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x}), dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    EXPECT_GT(std::sqrt(dx * dx + dy * dy), MazeContent::kBalloonRadius * 0.8f);
  }
  Release(exit);
  Frames(2);
  // Let go, it rests where it is.
  const Vector2 rest = BallAt();
  Seconds(0.5f);
  EXPECT_LT((BallAt() - rest).magnitude(), 1e-3f);

  // Along the maze's path it gets through; the exit knows it once and the laboratory goes on.
  Maze::EndMaze* end = maze()->Level()->GetComponentInChildren<Maze::EndMaze>();
  ASSERT_NE(end, nullptr);
  SolveMaze();
  EXPECT_TRUE(end->_checked);
  ASSERT_TRUE(maze());
  EXPECT_FALSE(maze()->Ball->activeSelf());
  EXPECT_FALSE(maze()->Ball->GetComponent<TrailRenderer>()->emitting);
  EXPECT_FALSE(lab()->InitMinigame);
  // A second arrival of the balloon changes nothing.
  maze()->Ball->SetActive(true);
  maze()->Ball->transform()->SetPosition(Vector3(start));
  Frames(2);
  maze()->Ball->transform()->SetPosition(Vector3(exit));
  Frames(2);
  maze()->Ball->SetActive(false);
  // The balloon comes out of the pipe, the mini-game goes, and one hand points at the elephant.
  ASSERT_GE(FramesUntil([this] { return lab()->_characterCollider->enabled(); }, 400), 0);
  EXPECT_FALSE(maze());
  EXPECT_EQ(lab()->_minigamesParent->transform()->childCount(), 0);
  EXPECT_NEAR(Camera::main()->transform()->position().y, 0, 1e-3f);
  EXPECT_TRUE(lab()->_brightness->activeSelf());
  EXPECT_FALSE(lab()->_balloonNeeded->activeSelf());
  Frames(2);
  EXPECT_EQ(CountObjects("Hand(Clone)"), 1);
  EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

TEST_F(LabPlayTest, EachTouchIsOneBlowTheLastBurstsTheBalloonIntoDistinctItemsAndTheBathFollowsASecondLater) {
  ASSERT_NE(LoadLab(), nullptr);
  PullLever();
  SolveMaze();
  ASSERT_GE(FramesUntil([this] { return lab()->_characterCollider->enabled(); }, 400), 0);
  EXPECT_EQ(Current(elephant(), 0), "cute_idle");
  std::vector<int> before;
  for (const auto& entry : *inventory()->CurrentList()) before.push_back(entry.Quantity);

  const Vector2 at = lab()->_characterCollider->bounds().center();
  const int blows = lab()->_maxTimesBlowUpBalloon;
  ASSERT_EQ(blows, 4);
  for (int i = 1; i < blows; ++i) {
    Tap(at);
    EXPECT_EQ(lab()->_indexBalloon, i);
    // A second touch at once is not another blow.
    Tap(at);
    EXPECT_EQ(lab()->_indexBalloon, i);
    Seconds(1);
    EXPECT_EQ(Current(elephant(), 1), "bubble" + std::to_string(i));
    EXPECT_FALSE(lab()->ExplosionStarted());
  }
  EXPECT_TRUE(lab()->_handObject);
  Tap(at);
  EXPECT_EQ(lab()->_indexBalloon, blows);
  EXPECT_TRUE(lab()->ExplosionStarted());
  EXPECT_FALSE(lab()->_characterCollider->enabled());
  Frames(1);
  EXPECT_EQ(Current(elephant(), 1), "");
  EXPECT_EQ(CountObjects("Hand(Clone)"), 0);
  // More touches do nothing now.
  Tap(at);
  EXPECT_EQ(lab()->_indexBalloon, blows);

  Laboratory::LabReward* reward = lab()->_labReward.get();
  int frames = FramesUntil([&] { return reward->AllRewardsGiven; }, 200);
  ASSERT_GE(frames, 0);
  // Exactly _maxRewards different items, each counted once more.
  ASSERT_EQ(reward->_maxRewards, 6);
  std::set<int> ids;
  for (const Ref<Item>& item : reward->_rewardsSelected) ids.insert(item->ID);
  EXPECT_EQ(ids.size(), 6u);
  int raised = 0;
  const auto& list = *inventory()->CurrentList();
  for (size_t i = 0; i < list.size(); ++i) {
    int change = list[i].Quantity - before[i];
    EXPECT_TRUE(change == 0 || change == 1);
    raised += change;
    EXPECT_EQ(change == 1, ids.count(list[i].Item->ID) == 1);
  }
  EXPECT_EQ(raised, 6);

  // The way on is 1 s after the last item was given.
  EXPECT_NE(Transition::sceneToLoad, "Washing");
  Frames(19);
  EXPECT_NE(Transition::sceneToLoad, "Washing");
  Frames(1);
  EXPECT_EQ(Transition::sceneToLoad, "Washing");
  // The hand stayed gone all along: nothing drove it after the burst.
  EXPECT_EQ(CountObjects("Hand(Clone)"), 0);
}

TEST_F(LabPlayTest, WithoutCheersOrAMiniGameForItsNameTheLaboratoryGoesOnQuietly) {
  ASSERT_NE(LoadLab(), nullptr);
  lab()->MinigamesLab.clear();
  lab()->_yeeis.clear();
  ASSERT_GE(FramesUntil([this] { return lab()->_palancaCollider->enabled(); }), 0);
  Tap(lab()->_palancaCollider->bounds().center());
  ASSERT_GE(FramesUntil([this] { return lab()->InitMinigame; }), 0);
  EXPECT_EQ(log.Count("There is not a game with that name"), 1);
  EXPECT_FALSE(maze());
  // The laboratory waits with its view moved; a blow with no cheers laid out is silent but counts.
  EXPECT_NEAR(lab()->transform()->position().y, MazeContent::kMazeY, 1e-3f);
  lab()->BlowUpBalloon();
  EXPECT_EQ(lab()->_indexBalloon, 1);
  // Restarting the level loads the laboratory again through the transition.
  lab()->Restart();
  EXPECT_EQ(Transition::sceneToLoad, "Lab");
}
}  // namespace

namespace {
TEST_F(LabPlayTest, AFirstRunFromAFreshDataFolderGoesFromTheSplashThroughTheLaboratoryToTheBath) {
  const std::filesystem::path save = dir / "Saves" / "UserInfo_flumbits.binary";
  ASSERT_FALSE(std::filesystem::exists(save));
  SceneManager::LoadSceneAsync(kFirstScene);
  // The root creates the profile and saves it at once.
  ASSERT_GE(FramesUntil([&] { return std::filesystem::exists(save); }, 10), 0);
  ASSERT_GE(FramesUntil([] { return SceneManager::GetActiveScene().name == "Lobby"; }, 600), 0);
  // A first run leads from the lobby to the laboratory by itself.
  ASSERT_GE(FramesUntil([this] { return SceneManager::GetActiveScene().name == "Lab" && lab(); }, 600), 0);
  const int startCount = inventory()->GetItemQuantity(inventory()->GetRandomItem()).value_or(-1);
  EXPECT_EQ(startCount, 1);
  PullLever();
  SolveMaze();
  ASSERT_GE(FramesUntil([this] { return lab()->_characterCollider->enabled(); }, 400), 0);
  const Vector2 at = lab()->_characterCollider->bounds().center();
  for (int i = 0; i < lab()->_maxTimesBlowUpBalloon; ++i) {
    Tap(at);
    Seconds(0.6f);
  }
  ASSERT_TRUE(lab()->ExplosionStarted());
  InventorySO* counts = inventory();
  ASSERT_GE(FramesUntil([] { return SceneManager::GetActiveScene().name == "Washing"; }, 600), 0);
  // The inventory outlives the laboratory with its reward counted in.
  ASSERT_EQ(inventory(), counts);
  int total = 0;
  for (const auto& entry : *inventory()->CurrentList()) total += entry.Quantity;
  EXPECT_EQ(total, 25 + 6);
  EXPECT_TRUE(std::filesystem::exists(save));
}
}  // namespace

// Before the balloon is handed over, a touch on the elephant makes it giggle and wiggle at once;
// from the balloon screen on its touches are the blows, and the giggle keeps quiet.
TEST_F(LabPlayTest, TheElephantGigglesAtATouchBeforeTheBalloonAndOnlyBlowsOnceTheBalloonIsHis) {
  ASSERT_NE(LoadLab(), nullptr);
  Frames(2);
  TouchAnswer* giggle = elephant()->GetComponentInChildren<TouchAnswer>();
  ASSERT_NE(giggle, nullptr);
  const Vector2 at = lab()->_characterCollider->bounds().center();
  const Vector3 rest = elephant()->transform()->localScale;
  // While the lever waits: the touch is answered in its own frame (dt 0.05 s), with a laugh.
  Press(at);
  Frames(1);
  EXPECT_EQ(giggle->Answers(), 1);
  EXPECT_EQ(Current(elephant(), 0), "laugh");
  EXPECT_NE(elephant()->transform()->localScale.x, rest.x);
  Release(at);
  Frames(1);
  EXPECT_EQ(lab()->_indexBalloon, 0);
  // Back at rest after the laugh and the wobble.
  ASSERT_GE(FramesUntil([&] { return Current(elephant(), 0) == "lobby_idle"; }, 200), 0);
  EXPECT_NEAR(elephant()->transform()->localScale.x, rest.x, 1e-5f);

  PullLever();
  SolveMaze();
  ASSERT_GE(FramesUntil([this] { return lab()->_characterCollider->enabled(); }, 400), 0);
  const int answers = giggle->Answers();
  // The elephant is back in its rest pose, yet its touches are the balloon's now.
  elephant()->AnimationState().SetAnimation(0, "lobby_idle", true);
  Frames(1);
  Tap(at);
  EXPECT_EQ(lab()->_indexBalloon, 1);
  EXPECT_EQ(giggle->Answers(), answers);
  EXPECT_FALSE(giggle->Free());
}

// A let-go on a wall leaves the child alone with the maze: the hand comes back six seconds after
// it, not a tenth sooner, showing the next stretch from where the balloon is; the next touch sends
// it away again.
TEST_F(LabPlayTest, TheMazeHandComesBackSixSecondsAfterALetGoOnAWallAndGoesAtTheNextTouch) {
  dt = 0.02f;
  ASSERT_NE(LoadLab(), nullptr);
  PullLever();
  ASSERT_GE(FramesUntil([this] { return static_cast<bool>(maze()->_handObject); }, 200), 0);
  const Vector2 start = BallAt();
  const Vector2 exit = MazeContent::GridPoint(Find(Grid(), 'E').first, Find(Grid(), 'E').second);
  Press(start);
  Frames(1);
  MoveTo(exit);
  Seconds(1.5f);
  ASSERT_TRUE(maze()->_handObject);
  HintReturn* hint = maze()->_handObject->GetComponent<HintReturn>();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->Shown());
  Release(exit);
  Frames(295);  // 5.9 s after the let-go, counting its frame
  EXPECT_FALSE(hint->Shown());
  EXPECT_FALSE(maze()->_handObject->transform()->GetChild(0)->gameObject()->activeSelf());
  Frames(5);  // 6 s
  EXPECT_TRUE(hint->Shown());
  EXPECT_TRUE(maze()->_handObject->transform()->GetChild(0)->gameObject()->activeSelf());
  // It starts at the balloon and drags along the way out, not through a wall.
  Frames(2);
  const Vector2 handAt = maze()->_handObject->transform()->position().xy();
  EXPECT_LT((handAt - BallAt()).magnitude(), 0.2f);
  const Vector2 next = maze()->Level()->GetComponent<Maze::MazeRoute>()->NextMove(BallAt());
  const std::vector<Cell> way = PathToExit(Grid(), NearestCell(BallAt()));
  ASSERT_FALSE(way.empty());
  EXPECT_LT((next - MazeContent::GridPoint(way.front().first, way.front().second)).magnitude(),
            (next - BallAt()).magnitude() + 1e-3f);
  bool onTheWay = false;
  for (Cell c : way) onTheWay = onTheWay || (MazeContent::GridPoint(c.first, c.second) - next).magnitude() < 1e-3f;
  EXPECT_TRUE(onTheWay);
  // The next touch sends it away.
  Press(BallAt());
  Frames(1);
  EXPECT_FALSE(hint->Shown());
  Release(BallAt());
  Frames(1);
  // Once the maze is solved the hand is gone for good.
  SolveMaze();
  Frames(2);
  EXPECT_FALSE(maze() && maze()->_handObject);
}

// The lever's and the blowing's hands step aside at a touch elsewhere and come back after six
// seconds without one.
TEST_F(LabPlayTest, TheLeverHandStepsAsideAtATouchElsewhereAndComesBackAfterSixSeconds) {
  dt = 0.02f;
  ASSERT_NE(LoadLab(), nullptr);
  ASSERT_GE(FramesUntil([this] { return static_cast<bool>(lab()->_handObject); }, 400), 0);
  HintReturn* hint = lab()->_handObject->GetComponent<HintReturn>();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->Shown());
  Tap({6.5f, 3.5f});  // the wall, far from the lever
  EXPECT_FALSE(hint->Shown());
  Frames(294);  // 5.9 s after the let-go (the tap's release frame counted)
  EXPECT_FALSE(hint->Shown());
  Frames(5);
  EXPECT_TRUE(hint->Shown());
  EXPECT_FALSE(lab()->InitMinigame);
}

namespace {
// "Maze" on its own (as --scene Maze opens it): the balloon follows the finger from the start, and once
// through it bursts with the win sound, is hidden, and the bath follows 2.35 s later, not sooner.
TEST_F(LabPlayTest, TheMazeSceneOnItsOwnIsPlayedThroughAndLeadsToTheBath) {
  ASSERT_TRUE(SceneManager::IsRegistered("Maze"));
  SceneManager::LoadSceneAsync("Maze");
  ASSERT_GE(FramesUntil([this] { return maze() && maze()->Level(); }, 100), 0);
  EXPECT_FALSE(lab());
  EXPECT_TRUE(maze()->_canMove());
  const Vector2 start = BallAt();
  EXPECT_NEAR((Camera::main()->transform()->position().xy() - Vector2{0, MazeContent::kMazeY}).magnitude(), 0, 1e-3f);
  // The laboratory's music plays under it, through the sound manager's music channel.
  ManagerSound* sound = ManagerSound::_instance.get();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->_musicSource);
  EXPECT_EQ(sound->_musicSource->clip, LabSounds::Music());
  EXPECT_TRUE(sound->_musicSource->isPlaying());
  EXPECT_TRUE(sound->_musicSource->loop);
  SolveMaze();
  ASSERT_TRUE(maze());
  EXPECT_NE(BallAt().x, start.x);
  EXPECT_FALSE(maze()->Ball->activeSelf());
  EXPECT_FALSE(maze()->_canMove());
  const std::string before = Transition::sceneToLoad;
  // The balloon went one frame before SolveMaze's release frame: 2.35 s is 47 frames of 0.05 s.
  Frames(45);
  EXPECT_EQ(Transition::sceneToLoad, before);
  Frames(1);
  EXPECT_EQ(Transition::sceneToLoad, "Washing");
  ASSERT_GE(FramesUntil([] { return SceneManager::GetActiveScene().name == "Washing"; }, 400), 0);
}
}  // namespace
