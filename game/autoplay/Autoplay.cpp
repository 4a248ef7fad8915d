#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <utility>

#include "bath/Shower.h"
#include "content/lab/MazeContent.h"
#include "platform/base/Log.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "toolkit/drag/DragObject.h"
#include "toolkit/drag/DropObject.h"

namespace {
bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(Screen::width() - 1) &&
         p.y <= static_cast<float>(Screen::height() - 1);
}

bool ScreenOfWorld(Vector2 world, Vector2& out) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  const Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
  out = s.xy();
  return std::isfinite(out.x) && std::isfinite(out.y) && OnScreen(out);
}

// The centre of an interface element on the screen.
bool ScreenOfRect(RectTransform* rect, Vector2& out) {
  Canvas* canvas = rect->GetComponentInParent<Canvas>();
  if (!canvas) return false;
  Vector3 c[4];
  rect->GetWorldCorners(c);
  const Vector3 centre = (c[0] + c[2]) * 0.5f;
  if (canvas->isOverlay()) {
    out = centre.xy();
  } else if (Camera* cam = canvas->eventCamera()) {
    out = cam->WorldToScreenPoint(centre).xy();
  } else {
    return false;
  }
  return std::isfinite(out.x) && std::isfinite(out.y) && OnScreen(out);
}

// The active object of that name, or null.
GameObject* Seen(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go && go->activeInHierarchy() && !go->IsBeingDestroyed() ? go : nullptr;
}

// Its first enabled touch area, when its centre is on the screen.
bool Touchable(GameObject* go, Vector2& at) {
  if (!go) return false;
  auto* area = go->GetComponent<Collider2D>();
  return area && area->isActiveAndEnabled() && ScreenOfWorld(area->bounds().center(), at);
}

// The maze's cells from the one nearest `from` to the exit, as world points: a breadth-first walk
// over the level's grid, as a child's eye follows the open corridors.
std::vector<Vector2> MazePath(const std::vector<std::string>& grid, Vector2 from) {
  using Cell = std::pair<int, int>;
  Cell start{1, 1};
  float best = 1e9f;
  for (int r = 1; r < static_cast<int>(grid.size()); r += 2)
    for (int c = 1; c < static_cast<int>(grid[0].size()); c += 2)
      if (float d = (MazeContent::GridPoint(r, c) - from).magnitude(); d < best) best = d, start = {r, c};
  std::map<Cell, Cell> previous{{start, start}};
  std::deque<Cell> open{start};
  Cell exit{-1, -1};
  while (!open.empty()) {
    const Cell at = open.front();
    open.pop_front();
    if (grid[at.first][at.second] == 'E') {
      exit = at;
      break;
    }
    for (auto [dr, dc] : {std::pair{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
      const Cell n{at.first + dr, at.second + dc};
      if (n.first < 0 || n.second < 0 || n.first >= static_cast<int>(grid.size()) ||
          n.second >= static_cast<int>(grid[0].size()) || grid[n.first][n.second] == '#' || previous.count(n))
        continue;
      previous[n] = at;
      open.push_back(n);
    }
  }
  std::vector<Vector2> path;
  if (exit.first < 0) return path;
  for (Cell at = exit; at != start; at = previous[at])
    if (at.first % 2 == 1 && at.second % 2 == 1) path.push_back(MazeContent::GridPoint(at.first, at.second));
  std::reverse(path.begin(), path.end());
  return path;
}

// Where the child sees the bath's character: the middle of its body and its head, on the screen (its
// own touch area covers the figure in the water).
bool CharacterSeen(Vector2& body, Vector2& head) {
  GameObject* go = Seen("Character");
  auto* area = go ? go->GetComponent<Collider2D>() : nullptr;
  if (!area || !area->isActiveAndEnabled()) return false;
  const Bounds2D b = area->bounds();
  return ScreenOfWorld(b.center(), body) && ScreenOfWorld({b.center().x, b.max.y - 0.35f}, head);
}

// How far above the character's head (in pixels) a shower head is held for its spray to fall on it.
constexpr float kSprayAbove = 150;
// How long it waits for a category's list to slide in, how far (world units) one swipe pushes the
// list, and how many swipes it makes in one category at most.
constexpr double kListWait = 2.5;
constexpr float kSwipeLength = 2.4f;
constexpr int kMaxSwipes = 10;

// The bath's menu: its three category buttons (in the order it opens them) and the way back.
constexpr const char* kCategories[] = {"BathSalts", "Sponges", "Shampoos"};
constexpr const char* kBackToLab = "BackToLab";

bool IsMenu(const std::string& name) {
  for (const char* c : kCategories)
    if (name == c) return true;
  return name == kBackToLab;
}

// An item of the bath's sliding list: an object below the list's "Content".
bool InList(GameObject* go) {
  for (Transform* t = go ? go->transform()->parent() : nullptr; t; t = t->parent())
    if (t->gameObject()->name == "Content") return true;
  return false;
}

// "BathSalt_Green(Clone)" as a child would say it: "bath salt green".
std::string Spoken(std::string name) {
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '_' || c == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty() && out.back() != ' ' &&
        !std::isupper(static_cast<unsigned char>(name[i - 1])))
      out += ' ';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Scenes a child only watches, and dialogs for grown-ups that the back key closes.
constexpr const char* kWatched[] = {"Splash", "Lobby", "Transition"};
constexpr const char* kGrownUp[] = {"Shop", "ParentalControl"};
}  // namespace

void Autoplay::Begin(uint64_t seed) {
  running_ = true;
  rng_.seed(seed ^ 0x6175746f706c6179ull);
  nextAction_ = Engine::current().clock().unscaledTime + 0.5;
}

void Autoplay::PickOnly(const std::string& product) {
  only_ = Spoken(product);
  // Its category, by the item name's first word.
  category_ = product.rfind("Shampoo", 0) == 0 ? 2 : product.rfind("Sponge", 0) == 0 ? 1 : 0;
}

void Autoplay::Say(const std::string& what) { Log::Info("autoplay: " + what); }

double Autoplay::Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }

std::vector<Autoplay::Thing> Autoplay::Look() {
  std::vector<Thing> seen;
  Engine& engine = Engine::current();
  PhysicsWorld* world = engine.FindSystem<PhysicsWorld>();
  for (Collider2D* c : engine.FindObjectsOfType<Collider2D>()) {
    if (!world || c->gameObject()->IsBeingDestroyed()) continue;
    const Vector2 centre = c->bounds().center();
    Vector2 at;
    // Only what is on top where a finger would go: a child touches what it sees.
    if (!ScreenOfWorld(centre, at) || world->OverlapPoint(centre) != c) continue;
    Thing t{c->gameObject(), c->gameObject()->name, at};
    if (DragObject* d = c->GetComponentInParent<DragObject>()) {
      t.draggable = true;
      t.pairing = d->Id;
    }
    seen.push_back(t);
  }
  for (Button* b : engine.FindObjectsOfType<Button>()) {
    if (!b->IsInteractable()) continue;
    auto* rect = b->GetComponent<RectTransform>();
    Vector2 at;
    if (!rect || !ScreenOfRect(rect, at)) continue;
    seen.push_back({b->gameObject(), b->gameObject()->name, at});
  }
  return seen;
}

std::vector<Autoplay::Thing> Autoplay::Targets(int pairing) {
  std::vector<Thing> targets;
  for (DropObject* d : Engine::current().FindObjectsOfType<DropObject>()) {
    // A child sees where a piece fits.
    if (d->Id != pairing || !d->_canInteract) continue;
    Vector2 at;
    const Vector3 p = d->transform()->position();
    if (ScreenOfWorld({p.x, p.y}, at)) targets.push_back({d->gameObject(), d->gameObject()->name, at});
  }
  return targets;
}

bool Autoplay::Watching(const std::string& scene) const {
  for (const char* w : kWatched)
    if (scene == w) return true;
  return false;
}

void Autoplay::Arrive(const std::string& scene, double now) {
  scene_ = scene;
  script_.LiftAll();
  maze_ = {};
  blows_ = 0;
  burstSeen_ = false;
  // The bath goes on with the category after the last one it played, and looks at every category
  // afresh (the laboratory may have brought items).
  bathStep_ = BathStep::Open;
  for (bool& e : empty_) e = false;
  for (bool& d : done_) d = false;
  touched_.clear();
  if (Watching(scene))
    Say("watch " + scene);
  else
    Say("arrive at " + scene);
  nextAction_ = now + Uniform(kMinPause, kMaxPause);
}

void Autoplay::OnLateFrame() {
  if (!running_) return;
  ++frames_;
  const double now = Engine::current().clock().unscaledTime;
  script_.FeedDue(now);

  const std::string scene = SceneManager::GetActiveScene().name;
  bool covered = false, grownUp = false;
  for (const Scene& s : SceneManager::loadedScenes()) {
    if (s.name == "Transition") covered = true;
    for (const char* g : kGrownUp)
      if (s.name == g) grownUp = true;
  }
  if (scene != scene_) Arrive(scene, now);
  if (maze_.active) {
    if (covered || !PlayMaze(now)) EndMaze(now);
    return;
  }
  if (covered || Watching(scene) || !script_.idle() || now < nextAction_) return;

  if (grownUp) {
    Say("press the back key");
    ++actions_;
    nextAction_ = script_.Key(now, KeyCode::Escape) + Uniform(kMinPause, kMaxPause);
    return;
  }
  if (scene == "Lab") {
    if (!PlayLab(now)) nextAction_ = now + 0.1;  // it waits for what comes next
    return;
  }
  if (scene == "Washing") {
    if (!PlayBath(now)) Explore(now);
    return;
  }
  Explore(now);
}

double Autoplay::Rub(double now, Vector2 from, Vector2 to, double seconds) {
  std::vector<Vector2> path{from, to};
  const int strokes = std::max(2, static_cast<int>(seconds * 2.5));
  for (int i = 0; i < strokes; ++i)
    path.push_back(to + Vector2{i % 2 ? -45.0f : 45.0f, static_cast<float>(Uniform(-25, 25))});
  path.push_back(to);
  return script_.Drag(now, path, seconds);
}

bool Autoplay::PlayBath(double now) {
  const std::vector<Thing> seen = Look();
  auto find = [&](const std::string& name) -> const Thing* {
    for (const Thing& t : seen)
      if (t.name == name) return &t;
    return nullptr;
  };
  const double pause = Uniform(kMinPause, kMaxPause);
  switch (bathStep_) {
    case BathStep::Open: {
      const Thing* button = find(kCategories[category_]);
      if (!button) return false;
      Say(std::string("open category ") + kCategories[category_]);
      ++actions_;
      nextAction_ = script_.Tap(now, button->at, Uniform(0.08, 0.16)) + pause;
      bathStep_ = BathStep::Pick;
      stepUntil_ = now + kListWait;
      swipes_ = 0;
      swipeDirection_ = 1;
      turned_ = false;
      beforeSwipe_.clear();
      return true;
    }
    case BathStep::Pick: {
      std::vector<const Thing*> items;
      for (const Thing& t : seen)
        if (InList(t.object.get())) items.push_back(&t);
      if (items.empty()) {
        if (now < stepUntil_) {
          nextAction_ = now + 0.2;  // the list is still sliding in
          return true;
        }
        // Nothing owned of this kind.
        empty_[category_] = true;
        return NextCategory(now);
      }
      // The one it picked least of those it sees, as long as it is due in this pass.
      const Thing* pick = nullptr;
      for (const Thing* t : items) {
        const int count = picks_[Spoken(t->name)];
        if (!only_.empty()) {
          if (Spoken(t->name) == only_) pick = t;
        } else if (count <= pass_ && (!pick || count < picks_[Spoken(pick->name)])) {
          pick = t;
        }
      }
      if (!pick) {
        // Each one it sees was picked in this pass: it looks further along the list.
        if (Swipe(now, items)) return true;
        done_[category_] = true;
        return NextCategory(now);
      }
      const std::string spoken = Spoken(pick->name);
      ++picks_[spoken];
      Say("pick " + spoken);
      ++actions_;
      nextAction_ = script_.Tap(now, pick->at, Uniform(0.08, 0.16)) + pause;
      bathStep_ = BathStep::Show;
      bathSalt_ = category_ == 0;
      // Time for the show's main beat: a bath salt's show plays by itself, a product's is driven by
      // its scrub and a spray (below).
      stepUntil_ = now + (bathSalt_ ? Uniform(8, 11) : Uniform(6, 8));
      rubbed_ = false;
      sprayed_ = false;
      return true;
    }
    case BathStep::Show: {
      // What the show brings: the product it came with, the shower heads, things to touch.
      const Thing* carry = nullptr;
      std::vector<const Thing*> showers, touch;
      for (const Thing& t : seen) {
        if (IsMenu(t.name) || InList(t.object.get())) continue;
        if (t.object && t.object->GetComponentInParent<Shower>())
          showers.push_back(&t);
        else if (t.draggable)
          carry = carry ? carry : &t;
        else
          touch.push_back(&t);
      }
      // The heads from left to right, as their names number them.
      std::sort(showers.begin(), showers.end(), [](const Thing* a, const Thing* b) { return a->name < b->name; });
      Vector2 body, head;
      const bool characterSeen = CharacterSeen(body, head);
      // A product is scrubbed and sprayed before the child moves on (however long that takes, within
      // reason); a bath salt's show only has its time.
      const bool unfinished = characterSeen && ((carry && !rubbed_) || (!bathSalt_ && !sprayed_ && !showers.empty()));
      if (now >= stepUntil_ && (!unfinished || now >= stepUntil_ + 15)) return NextCategory(now);
      if (carry && characterSeen && (!rubbed_ || Uniform(0, 1) < 0.3)) {
        // A sponge goes on the body, a shampoo on the head; there it goes to and fro a few seconds.
        const bool shampoo = Spoken(carry->name).rfind("shampoo", 0) == 0;
        Say("scrub the character with " + Spoken(carry->name));
        ++actions_;
        rubbed_ = true;
        nextAction_ = Rub(now, carry->at, shampoo ? head : body, Uniform(3, 4.5)) + pause;
        return true;
      }
      const bool spray = bathSalt_ ? Uniform(0, 1) < 0.35 : !sprayed_;
      if (!showers.empty() && characterSeen && spray) {
        // One head a show, each in turn.
        const Thing* shower = showers[nextShower_ % showers.size()];
        ++nextShower_;
        sprayed_ = true;
        Say("spray shower " + shower->name.substr(shower->name.size() - 1));
        ++actions_;
        // The head is held above the character's head so that its spray falls on it, and wavers there.
        const Vector2 above = head + Vector2{0, kSprayAbove};
        std::vector<Vector2> path{shower->at, above};
        const double seconds = Uniform(2, 2.8);
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i)
          path.push_back(above + Vector2{static_cast<float>(Uniform(-25, 25)), static_cast<float>(Uniform(-10, 10))});
        path.push_back(above);
        nextAction_ = script_.Drag(now, path, seconds) + pause;
        return true;
      }
      if (!touch.empty()) {
        const Thing* t = touch[std::uniform_int_distribution<size_t>(0, touch.size() - 1)(rng_)];
        Say("touch " + Spoken(t->name));
        ++actions_;
        nextAction_ = script_.Tap(now, t->at, Uniform(0.06, 0.18)) + pause;
        return true;
      }
      nextAction_ = now + 0.3;
      return true;
    }
    case BathStep::Back: {
      const Thing* back = find(kBackToLab);
      if (!back) {
        nextAction_ = now + 0.5;  // it waits for the way back to show
        return true;
      }
      Say("go back to the laboratory");
      ++actions_;
      nextAction_ = script_.Tap(now, back->at, Uniform(0.08, 0.16)) + pause;
      bathStep_ = BathStep::Open;
      return true;
    }
  }
  return false;
}

bool Autoplay::NextCategory(double now) {
  if (!only_.empty()) {
    // One product: its own category again.
    bathStep_ = BathStep::Open;
    return PlayBath(now);
  }
  for (int k = 1; k <= 3; ++k) {
    const int c = (category_ + k) % 3;
    if (!empty_[c] && !done_[c]) {
      category_ = c;
      bathStep_ = BathStep::Open;
      return PlayBath(now);
    }
  }
  // Every category is done for this pass or empty: the next pass, or, with nothing left anywhere,
  // back to the laboratory for more.
  for (int k = 1; k <= 3; ++k) {
    const int c = (category_ + k) % 3;
    if (empty_[c]) continue;
    ++pass_;
    for (bool& d : done_) d = false;
    category_ = c;
    bathStep_ = BathStep::Open;
    return PlayBath(now);
  }
  bathStep_ = BathStep::Back;
  return PlayBath(now);
}

bool Autoplay::Swipe(double now, const std::vector<const Thing*>& items) {
  std::vector<std::string> seenNow;
  for (const Thing* t : items) seenNow.push_back(t->name);
  std::sort(seenNow.begin(), seenNow.end());
  if (swipes_ > 0 && seenNow == beforeSwipe_) {
    // The list did not move: it is at its end. Back the other way once.
    if (turned_) return false;
    turned_ = true;
    swipeDirection_ = -swipeDirection_;
  }
  if (swipes_ >= kMaxSwipes || items.empty()) return false;
  // The finger goes down on the middle item it sees and pushes the list along (up: the items further
  // down come into view); lifted, the list's buttons take presses again.
  const Thing* middle = items[items.size() / 2];
  const Vector3 w = middle->object->transform()->position();
  const float push = kSwipeLength * static_cast<float>(swipeDirection_);
  Vector2 from, to;
  if (!ScreenOfWorld({w.x, w.y - push / 2}, from) || !ScreenOfWorld({w.x, w.y + push / 2}, to)) return false;
  beforeSwipe_ = seenNow;
  ++swipes_;
  Say(swipeDirection_ > 0 ? "swipe the list up" : "swipe the list down");
  ++actions_;
  nextAction_ = script_.Drag(now, {from, to}, Uniform(0.3, 0.45)) + Uniform(0.6, 0.9);
  return true;
}

bool Autoplay::PlayLab(double now) {
  Vector2 at;
  if (Touchable(Seen("Palanca"), at)) {
    Say("pull the lever");
    ++actions_;
    nextAction_ = script_.Tap(now, at, Uniform(0.08, 0.2)) + Uniform(kMinPause, kMaxPause);
    return true;
  }
  GameObject* ball = Seen("Baloon");
  Vector2 ballAt;
  // The maze is played once the view has come to rest on it.
  Camera* cam = Camera::main();
  const Vector3 view = cam ? cam->transform()->position() : Vector3{};
  const bool viewStill = (view - lastView_).magnitude() < 1e-4f;
  lastView_ = view;
  if (ball && !viewStill) return false;
  if (ball && ScreenOfWorld(ball->transform()->position().xy(), ballAt)) {
    // The level it sees: "MazeLevelN(Clone)".
    int level = -1;
    for (GameObject* go : Engine::current().AllObjects())
      if (go->activeInHierarchy() && go->name.rfind("MazeLevel", 0) == 0 && go->name.size() > 9)
        level = go->name[9] - '1';
    const auto& grids = MazeContent::LevelGrids();
    if (level < 0 || level >= static_cast<int>(grids.size())) return false;
    maze_ = {};
    maze_.path = MazePath(grids[static_cast<size_t>(level)], ball->transform()->position().xy());
    if (maze_.path.empty()) return false;
    maze_.active = true;
    maze_.finger = script_.NewFinger();
    maze_.progressAt = now;
    maze_.lastFed = ballAt;
    Say("drag the balloon through maze level " + std::to_string(level + 1));
    ++actions_;
    script_.Add({now, FingerScript::Kind::Down, maze_.finger, ballAt});
    script_.FeedDue(now);
    return true;
  }
  GameObject* elephant = Seen("Elephant");
  if (Touchable(elephant, at)) {
    ++blows_;
    Say("blow the balloon (" + std::to_string(blows_) + ")");
    ++actions_;
    // The elephant takes a new touch half a second after the last one.
    nextAction_ =
        script_.Tap(now, at + Vector2{static_cast<float>(Uniform(-20, 20)), static_cast<float>(Uniform(-20, 20))},
                    Uniform(0.06, 0.15)) +
        Uniform(0.55, 1.1);
    return true;
  }
  if (blows_ > 0 && !burstSeen_ && elephant) {
    burstSeen_ = true;
    Say("watch the balloon burst into the reward");
    ++actions_;
    return true;
  }
  return false;
}

bool Autoplay::PlayMaze(double now) {
  GameObject* ball = Seen("Baloon");
  if (!ball || maze_.next >= maze_.path.size()) return false;
  const Vector2 p = ball->transform()->position().xy();
  // The finger goes on to the next cell once the balloon is nearly at this one.
  while (maze_.next < maze_.path.size() && (maze_.path[maze_.next] - p).magnitude() < 0.3f) {
    ++maze_.next;
    maze_.progressAt = now;
  }
  if (maze_.next >= maze_.path.size()) return false;
  if (now - maze_.progressAt > 4) return false;  // stuck: let go and look again
  Vector2 target;
  if (!ScreenOfWorld(maze_.path[maze_.next], target)) return false;
  if ((target - maze_.lastFed).magnitude() > 0.5f) {
    script_.Add({now, FingerScript::Kind::Move, maze_.finger, target});
    maze_.lastFed = target;
  }
  script_.FeedDue(now);
  return true;
}

void Autoplay::EndMaze(double now) {
  script_.Add({now, FingerScript::Kind::Up, maze_.finger, maze_.lastFed});
  script_.FeedDue(now);
  maze_ = {};
  nextAction_ = now + Uniform(kMinPause, kMaxPause);
}

void Autoplay::Explore(double now) {
  const std::vector<Thing> seen = Look();
  if (seen.empty()) {
    nextAction_ = now + 0.25;  // waits for something to appear
    return;
  }
  // The least touched things first, then by chance.
  int least = INT32_MAX;
  for (const Thing& t : seen) least = std::min(least, touched_[t.name]);
  std::vector<const Thing*> fresh;
  for (const Thing& t : seen)
    if (touched_[t.name] == least) fresh.push_back(&t);
  const Thing& pick = *fresh[std::uniform_int_distribution<size_t>(0, fresh.size() - 1)(rng_)];
  ++touched_[pick.name];
  ++actions_;

  double end = now;
  const std::vector<Thing> targets = pick.draggable ? Targets(pick.pairing) : std::vector<Thing>{};
  if (pick.draggable && !targets.empty()) {
    const Thing& to = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(rng_)];
    // Carry it over, rub it to and fro there, let go.
    std::vector<Vector2> path{pick.at, to.at};
    for (int i = 0; i < 4; ++i) path.push_back(to.at + Vector2{i % 2 ? -40.0f : 40.0f, static_cast<float>(10 * i)});
    path.push_back(to.at);
    Say("drag " + pick.name + " to " + to.name);
    end = script_.Drag(now, path, Uniform(1.5, 2.5));
  } else {
    Say("tap " + pick.name);
    end = script_.Tap(now, pick.at, Uniform(0.06, 0.18));
  }
  nextAction_ = end + Uniform(kMinPause, kMaxPause);
}
