/*
 * Clones a pool of worms once and reuses them in turn: the spawn loop picks a free hole, wakes the
 * next pooled worm there and marks the hole used. The worm times its own stay and hands itself
 * back through NextWorm, which frees the hole for a later one. _pool keeps the clones in a fixed
 * order, while _guacamole lists those that are out; the spawn limit and the tutorial hand both
 * read the latter. The hand runs in a routine of its own until a hit clears _handEnabled.
 */
#include "effects/Guacamole.h"

#include <algorithm>

#include "bath/Character.h"
#include "bath/Controller.h"
#include "effects/Worm.h"
#include "effects/sponge/SpongeShowParts.h"
#include "platform/base/Random.h"
#include "platform/render/SortingGroup.h"
#include "toolkit/hand/Hand.h"

void Guacamole::Start() {
  _handEnabled = true;
  _started = true;
  for (int i = 0; i < _poolQuantity && _prefab; ++i) {
    GameObject* clone = Instantiate(_prefab->gameObject(), transform(), false);
    Worm* worm = clone->GetComponent<Worm>();
    _pool.emplace_back(worm);
    // This first Init gives the worm its game; with no hole passed, IndexPos stays as it was. The
    // routines it starts end when the clone is hidden just below.
    worm->Init({0, 0}, _parent.get(), 0, this, std::nullopt);
    clone->SetActive(false);
  }
  StartRoutine(SpawnLoop());
}

Routine Guacamole::SpawnLoop() {
  co_await Wait(kFirstWorm);
  StartRoutine(HandTutorial());
  while (_started) {
    // At the limit Spawn is not even called: with the defaults and two worms out, 2 < 2 fails and
    // the loop waits another 1 to 2 s.
    if (static_cast<int>(_guacamole.size()) < _maxSimultaneousInstances && Spawn()) co_await NextFrame();
    co_await Wait(Random::Range(_timeBetweenInstance.x, _timeBetweenInstance.y));
  }
}

bool Guacamole::Spawn() {
  if (_pool.empty()) return false;
  Worm* worm = _pool[static_cast<size_t>(_indexPool)].get();
  if (!worm || worm->gameObject()->activeSelf()) return false;
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(_allPositions.size()); ++i)
    if (!_allPositions[i].CheckUse() && _allPositions[i]._pos) free.push_back(i);
  if (free.empty()) return false;
  const int hole = free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
  // Must come before Init, which starts the worm's routines: hiding a worm stops them.
  worm->gameObject()->SetActive(true);
  _guacamole.emplace_back(worm);
  Transform* spot = _allPositions[hole]._pos.get();
  const SortingGroup* group = spot->GetComponent<SortingGroup>();
  const Vector3 at = spot->position();
  worm->Init({at.x, at.y}, _parent.get(), group ? group->sortingOrder : 0, nullptr, hole);
  _allPositions[hole].SetUse(true);
  // The turn moves on only after a success, so a failed try offers the same worm again. With four
  // worms, index 3 is followed by (3 + 1) % 4 = 0.
  _indexPool = (_indexPool + 1) % static_cast<int>(_pool.size());
  return true;
}

void Guacamole::NextWorm(Worm* worm) {
  // Refs whose worm is gone are dropped too, so they do not count towards the limit.
  std::erase_if(_guacamole, [worm](const Ref<Worm>& w) { return !w || w.get() == worm; });
  if (!worm) return;
  // Stops the worm's routines, even the one that made this call; the hole is still freed below, as
  // this is a plain call that runs to its end.
  worm->gameObject()->SetActive(false);
  if (worm->IndexPos && *worm->IndexPos >= 0 && *worm->IndexPos < static_cast<int>(_allPositions.size()))
    _allPositions[*worm->IndexPos].SetUse(false);
}

// Picks one of four reactions evenly and queues the idle that follows it. Picks 2 and 3 share one
// sound.
void Guacamole::CharacterReaction() {
  static const char* const kReactions[] = {"laugh", "surprise", "cover", "no"};
  const int pick = Random::Range(0, 4);
  Character* c = SpongeShowParts::TheCharacter();
  if (!c) return;
  c->SetReaction(kReactions[pick], false, 0);
  c->AddReaction("idle_worms", false, 0, 0);
  if (pick == 0)
    c->SoundLaugh();
  else if (pick == 1)
    c->SoundSurprise();
  else
    c->SoundOh();
}

Worm* Guacamole::RandomShown() const {
  std::vector<Worm*> shown;
  for (const Ref<Worm>& w : _guacamole)
    if (w) shown.push_back(w.get());
  if (shown.empty()) return nullptr;
  return shown[static_cast<size_t>(Random::Range(0, static_cast<int>(shown.size())))];
}

Routine Guacamole::HandTutorial() {
  // Counted from the first try to spawn, so the hand appears 1.5 + 1 = 2.5 s after Start.
  co_await Wait(kHandAfter);
  Washing::Controller* c = SpongeShowParts::Bath();
  if (!c || !c->HandPrefab) co_return;
  _handObject = Instantiate(c->HandPrefab.get(), kHandStart, Quaternion::identity(), transform());
  Ref<Hand> hand = _handObject->GetComponent<Hand>();
  if (Worm* w = RandomShown()) {
    const Vector3 p = w->transform()->position();
    _handObject->transform()->SetPosition({p.x + kHandOffset.x, p.y + kHandOffset.y, 0});
  }
  while (true) {
    if (!_handEnabled || !hand) {
      if (_handObject) Destroy(_handObject.get());
      co_return;
    }
    // The hand waits for a worm that is out.
    co_await WaitUntil([this]() -> bool { return !_handEnabled || RandomShown() != nullptr; });
    // A hit also ends the wait above; going back to the top removes the hand there.
    if (!_handEnabled || !hand) continue;
    if (Worm* w = RandomShown()) {
      const Vector3 p = w->transform()->position();
      hand->StartRoutine(hand->Teleport(hand->transform(), {p.x + kHandOffset.x, p.y + kHandOffset.y}));
    }
    hand->StartRoutine(hand->Click());
    co_await Wait(kHandTap);
    if (hand) hand->StartRoutine(hand->Release());
  }
}
