/*
 * Keeps a timer loop running whether or not firing is on, so switching it takes effect at the next
 * try, at most about 0.6 s later.
 */
#include "effects/RocketLauncher.h"

#include "platform/base/Random.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void RocketLauncher::Start() { StartRoutine(SpawnLoop()); }

Routine RocketLauncher::SpawnLoop() {
  while (true) {
    co_await Wait(Random::Range(kMinPause, kMaxPause));
    if (_enabled) CreateRocket();
  }
}

void RocketLauncher::CreateRocket() {
  if (!_rocketPF) return;
  FireWorkRocket* rocket = Instantiate(_rocketPF.get(), transform());
  // The + 1 is needed because the whole-number Range leaves out its upper end: Range(-4, 4) gives
  // -4 to 3.
  rocket->transform()->SetLocalPosition({static_cast<float>(Random::Range(kMinX, kMaxX + 1)), 0, 0});
  rocket->Launch();
}

int RocketLauncher::rocketCount() const {
  int n = 0;
  for (int i = 0; i < transform()->childCount(); ++i)
    if (GameObject* child = transform()->GetChild(i)->gameObject(); child->GetComponent<FireWorkRocket>() && !child->IsBeingDestroyed())
      ++n;
  return n;
}
