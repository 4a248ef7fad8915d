/*
 * Each particle collision reported to the object plays _collisionSound through ManagerSound.
 */
#include "lab/DetectParticleCollision.h"

#include "app/ManagerSound.h"

namespace Laboratory {

void DetectParticleCollision::OnParticleCollision(GameObject* /*other*/) { ManagerSound::PlaySound(_collisionSound, true); }

}  // namespace Laboratory
