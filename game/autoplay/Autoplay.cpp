#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>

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

// Scenes a child only watches, and dialogs for grown-ups that the back key closes.
constexpr const char* kWatched[] = {"Splash", "Lobby", "Transition"};
constexpr const char* kGrownUp[] = {"Shop", "ParentalControl"};
}  // namespace

void Autoplay::Begin(uint64_t seed) {
  running_ = true;
  rng_.seed(seed ^ 0x6175746f706c6179ull);
  nextAction_ = Engine::current().clock().unscaledTime + 0.5;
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
  if (covered || Watching(scene) || !script_.idle() || now < nextAction_) return;

  if (grownUp) {
    Say("press the back key");
    ++actions_;
    nextAction_ = script_.Key(now, KeyCode::Escape) + Uniform(kMinPause, kMaxPause);
    return;
  }
  Explore(now);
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
