#pragma once
// RocketLauncher: the red shampoo's firework source. From its creation on it tries every 0.3 to
// 0.6 s to fire a rocket, and fires one while it is switched on (EnableFireWorks). A rocket is a
// clone of the template under the launcher, at a whole x of -4 to 3, launched at once.

#include "effects/FireWorkRocket.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Running.h"

class RocketLauncher : public Behaviour {
  COMPONENT(RocketLauncher)

 public:
  RocketLauncher() { receivesUpdates_ = false; }

  Ref<FireWorkRocket> _rocketPF;
  Running<bool> _enabled = false;

  static constexpr float kMinPause = 0.3f, kMaxPause = 0.6f;
  static constexpr int kMinX = -4, kMaxX = 3;

  void Start() override;
  void EnableFireWorks(bool e) { _enabled = e; }
  // The rockets under the launcher now (flying or bursting).
  int rocketCount() const;

 private:
  Routine SpawnLoop();
  void CreateRocket();
};
