#pragma once
// The built-in player: plays the game as a child would, through the pointer and the keys only.
//
// It feeds fingers and keys through FingerScript, the desktop backend's finger path, and never
// calls the game's logic. It looks at the scene the way a child looks at the screen: which scene is
// showing, where the things are that can be touched (enabled touch areas on top at their centre,
// interactable buttons), which of them can be picked up (draggables) and where they can go (drop
// targets), and it waits for what it sees. Each action is logged at the information level as
// "autoplay: " and what it did.
//
// Its course: it watches the splash, the lobby and every transition; it closes grown-up dialogs
// with the back key. In the laboratory it pulls the lever, leads the balloon through the maze with
// one finger held down (the path from the level's own grid, the one it sees by its name; it waits
// at each cell for the balloon to get there) and taps the elephant until the balloon bursts. In the
// bath it opens each category in turn and picks one item there: one it has picked least, and never
// one a second time while another it has seen waits for its first pick (it swipes the list up and
// down to find one; a category where it finds none is done for this pass, and when every category
// is, the next pass begins). While the show plays (long enough for its main beat) it scrubs the
// character with what it can carry (a sponge to and fro on the body, a shampoo on the head), holds
// the next shower head above the character's head so that its spray falls on it (in a bath salt's
// show now and then), and touches what the show offers; a product's show lasts until it has been
// scrubbed and sprayed. When it finds nothing left to pick in any category it goes back to the
// laboratory (whose reward brings new items) and comes back through it. Everywhere else it touches
// what it sees at a child's pace, the least touched first, dragging what can be dragged onto a
// target and rubbing it there. All its draws come from its own generator seeded with the run's seed, so a seed replays a
// run frame for frame.

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/autoplay/FingerScript.h"
#include "platform/base/Math.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

class GameObject;

class Autoplay final : public EngineSystem {
 public:
  // Seconds between two actions, drawn between these.
  static constexpr double kMinPause = 0.6, kMaxPause = 1.6;

  void Begin(uint64_t seed);
  // Picks only the product of that item name ("BathSalt_Blue", "Sponge_Red") in the bath, in its
  // category, each time it comes to pick (a pick uses the product up: while none is left it only
  // looks for it): a run that plays that one show, as the game benchmark measures each show.
  // Empty, the default: every product, as above.
  void PickOnly(const std::string& product);
  void OnLateFrame() override;
  int Order() const override { return 5000; }

  size_t actions() const { return actions_; }
  size_t events() const { return script_.fed(); }
  int frames() const { return frames_; }

  // Something the child can see and touch.
  struct Thing {
    Ref<GameObject> object;
    std::string name;
    Vector2 at;  // screen pixels
    bool draggable = false;
    int pairing = 0;  // for a draggable, the targets it fits
  };
  // What can be touched now, in the scene's order.
  static std::vector<Thing> Look();
  // Where a dragged thing can go: the drop targets on screen that it fits.
  static std::vector<Thing> Targets(int pairing);

 private:
  void Say(const std::string& what);
  double Uniform(double a, double b);
  void Arrive(const std::string& scene, double now);
  bool Watching(const std::string& scene) const;
  void Explore(double now);
  // The laboratory's course; false when it found nothing of its own to do.
  bool PlayLab(double now);
  bool PlayMaze(double now);
  void EndMaze(double now);
  // The bath's course; false when it found nothing of its own to do.
  bool PlayBath(double now);
  // Carries a thing along a path that ends in a rub around `to`; returns the lift's time.
  double Rub(double now, Vector2 from, Vector2 to, double seconds);

  bool running_ = false;
  std::mt19937_64 rng_;
  FingerScript script_;
  std::string scene_;
  double nextAction_ = 0;
  size_t actions_ = 0;
  int frames_ = 0;
  std::map<std::string, int> touched_;

  // The maze: the finger held on the balloon and the cells still to lead it through (world points).
  struct MazeRun {
    bool active = false;
    int64_t finger = 0;
    std::vector<Vector2> path;
    size_t next = 0;
    double progressAt = 0;  // when the balloon last reached a cell
    Vector2 lastFed;
  } maze_;
  Vector3 lastView_;  // where the camera was when the laboratory last looked
  int blows_ = 0;
  bool burstSeen_ = false;

  // The bath's course after a category is done: the next category that may hold something, or the
  // way back to the laboratory when none does.
  bool NextCategory(double now);
  // Swipes the list on to find an item; false when it has been swiped to both ends already.
  bool Swipe(double now, const std::vector<const Thing*>& items);

  // The bath: the category it opens next and what it is doing now.
  enum class BathStep { Open, Pick, Show, Back };
  BathStep bathStep_ = BathStep::Open;
  int category_ = 0;
  double stepUntil_ = 0;
  // How often it picked each product (by its spoken name), and the pass now under way: in pass n it
  // picks only products picked at most n times.
  std::map<std::string, int> picks_;
  int pass_ = 0;
  // Per category since it last came to the bath: found with nothing in it, done for this pass.
  bool empty_[3] = {};
  bool done_[3] = {};
  // The list's scan in this category: swipes made, their direction (1: towards the items further
  // down), whether it turned at one end, and what it saw before the last swipe.
  int swipes_ = 0;
  int swipeDirection_ = 1;
  bool turned_ = false;
  std::vector<std::string> beforeSwipe_;
  // The show now playing: whether a bath salt started it, whether its product was scrubbed on the
  // character yet, and whether a shower head has sprayed it; the head it sprays next.
  bool bathSalt_ = true;
  // The one product it picks (PickOnly), as spoken; empty: any.
  std::string only_;
  bool rubbed_ = false;
  bool sprayed_ = false;
  size_t nextShower_ = 0;
};
