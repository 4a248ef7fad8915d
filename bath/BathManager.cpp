/*
 * Water pictures, shadow and emitters change inside the call, while the foam takes two steps: a
 * routine plays the old foam's out animation, waits kFoamSwap and then queues the new one.
 * ChangeEffect is the hub, reached from Start and ChangeBubbles too, while ChangeFoam touches the
 * foam alone. Both foam paths meet in _previousFoam, which tells the next change what has to go
 * out. Start must run first, because it finds the bubble emitter that the later calls clear and
 * recolour.
 */
#include "bath/BathManager.h"

#include "platform/skeleton/TrackEntry.h"

namespace {
int Index(BathManager::BathItemColor c) { return static_cast<int>(c); }

bool Playing(const Ref<SkeletonAnimation>& foam, int track = 0) {
  return foam && foam->AnimationState().GetCurrent(track) != nullptr;
}

std::string CurrentName(const Ref<SkeletonAnimation>& foam) {
  if (!foam) return {};
  const TrackEntry* e = foam->AnimationState().GetCurrent(0);
  return e && e->Animation ? e->Animation->Name : std::string();
}
}  // namespace

// The result points into _bathEffect, and the foam routines keep it across their wait, so the
// vector must not be resized while one of them runs.
const BathManager::BathEffect* BathManager::Record(BathItemColor color) const {
  int i = Index(color);
  return i >= 0 && i < static_cast<int>(_bathEffect.size()) ? &_bathEffect[i] : nullptr;
}

void BathManager::Start() {
  _first = true;
  if (const BathEffect* d = Record(BathItemColor::DEFAULT); d && !d->_particles.empty())
    _defaultRenderParticle = d->_particles[0];
  ChangeEffect(BathItemColor::DEFAULT);
}

void BathManager::SetFoam(const std::string& animation) {
  if (animation.empty()) return;
  for (const Ref<SkeletonAnimation>& foam : {_frontFoam, _backFoam})
    if (foam) foam->AnimationState().SetAnimation(0, animation, false);
}

void BathManager::QueueFoam(const std::string& animation, bool loop) {
  if (animation.empty()) return;
  for (const Ref<SkeletonAnimation>& foam : {_frontFoam, _backFoam})
    if (foam) foam->AnimationState().AddAnimation(0, animation, loop, 0);
}

void BathManager::StopEmitters(int color) {
  if (color < 0 || color >= static_cast<int>(_bathEffect.size())) return;
  for (const Ref<ParticleSystem>& p : _bathEffect[color]._particles) {
    if (!p) continue;
    p->Stop();
    p->gameObject()->SetActive(false);
  }
}

// _previousFoam is read before it is overwritten below, so the foam routine gets the colour that
// is really leaving. A colour without a record keeps the water pictures, shows the shadow and
// starts no emitters.
void BathManager::ChangeEffect(BathItemColor newType) {
  BathItemColor from = _previousFoam;
  _current = newType;
  if (ParticleSystem* bubbles = _defaultRenderParticle.get()) {
    bubbles->texture = _defaultParticle;
    bubbles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  }
  const BathEffect* record = Record(_current);
  if (record) {
    if (_waterFront) _waterFront->sprite = record->_waterFront;
    if (_waterBack) _waterBack->sprite = record->_waterBack;
  }
  // A swap still in its wait would otherwise queue its own foam behind the new one.
  _foam.Stop();
  _foam = StartRoutine(ChangeBathFoam(_current, from, _first));
  // The emitters that run are those of the last bath colour, whatever the sponge foam did since.
  StopEmitters(_emitters);
  if (_shadow) _shadow->gameObject()->SetActive(record ? record->_hasShadow : true);
  if (record)
    for (const Ref<ParticleSystem>& p : record->_particles) {
      if (!p) continue;
      p->main.prewarm = _prewarm;
      p->gameObject()->SetActive(true);
      p->Play();
    }
  _emitters = Index(_current);
  _first = false;
  _previousFoam = _current;
}

Routine BathManager::ChangeBathFoam(BathItemColor to, BathItemColor from, bool first) {
  const BathEffect* next = Record(to);
  const BathEffect* last = Record(from);
  if (!next) co_return;
  // Two colours with the same idle animation count as one foam. The first call skips this test,
  // since it goes from DEFAULT to DEFAULT and no foam would come in.
  if (!first && last && last->_idleAnimFront == next->_idleAnimFront) co_return;
  if (Playing(_frontFoam) && last) SetFoam(last->_outAnimFront);
  co_await Wait(kFoamSwap);
  QueueFoam(next->_inAnimFront, false);
  QueueFoam(next->_idleAnimFront, true);
}

void BathManager::ChangeFoam(BathItemColor typeBath) {
  _routine.Stop();
  _routine = StartRoutine(SpongeFoam(typeBath));
}

Routine BathManager::SpongeFoam(BathItemColor typeBath) {
  // A blue sponge foam is not taken away by a new product.
  if (typeBath == BathItemColor::DEFAULT && CurrentName(_frontFoam) == "blue_idle") co_return;
  _currentSpongeFoam = typeBath;
  if (typeBath == _previousFoam) co_return;
  const BathEffect* last = Record(_previousFoam);
  const BathEffect* next = Record(typeBath);
  // A prefix of "blue" gives "blue_out" here, then "blue_in" and "blue_idle" after the wait.
  // Without a prefix the bath foam's own out animation is used.
  if (last) SetFoam(last->_soloFoamColor.empty() ? last->_outAnimFront : last->_soloFoamColor + "_out");
  co_await Wait(kFoamSwap);
  if (next && !next->_soloFoamColor.empty()) {
    QueueFoam(next->_soloFoamColor + "_in", false);
    QueueFoam(next->_soloFoamColor + "_idle", true);
  }
  _previousFoam = typeBath;
}

void BathManager::ChangeBubbles(BathItemColor type) {
  if (type == _currentBubbles) return;
  _currentBubbles = type;
  // This has to precede the picture below, because ChangeEffect puts _defaultParticle back on the
  // bubbles.
  ChangeEffect(BathItemColor::DEFAULT);
  ParticleSystem* bubbles = _defaultRenderParticle.get();
  if (!bubbles) return;
  const BathEffect* record = Record(type);
  PicturePtr picture = record && !record->_particlesMaterials.empty() ? record->_particlesMaterials[0] : nullptr;
  bubbles->texture = picture ? picture : _defaultParticle;
  bubbles->Play();
}
