/*
 * Turns a bath-salt type into one look for all the showers. ChangeEffect finds the look in the
 * _looks table, then either hides the showers or passes that look's gravity, speed, quantity and
 * bubble flags to ApplyEffect. The static calls go through instance, set in Awake, and do nothing
 * when there is no manager.
 */
#include "bath/ShowerManager.h"

#include "bath/Shower.h"

Ref<ShowerManager> ShowerManager::instance;

void ShowerManager::Awake() { instance = Ref<ShowerManager>(this); }

void ShowerManager::OnDestroy() {
  // Clears the reference only if it is still this manager, so a later one that has already
  // registered stays reachable.
  if (instance.get() == this) instance = {};
}

void ShowerManager::ChangeEffect(BathSalt type) {
  _current = type;
  switch (LookOf(type)) {
    case Look::Hidden:
      Dissapear();
      break;
    case Look::Snow:
      ApplyEffect(_gravityIceValue, _simulatedSpeedInIce, false, true, _quantityIce);
      break;
    case Look::Slime:
      ApplyEffect(_gravityDefaultValue, _simulatedSpeedDefault, true, false, _quantity);
      break;
    case Look::Plain:
      ApplyEffect(_gravityDefaultValue, _simulatedSpeedDefault, false, false, _quantity);
      break;
  }
}

ShowerManager::Look ShowerManager::LookOf(BathSalt type) const {
  const auto index = static_cast<size_t>(type);
  // A type past the end of the table gets the plain look: with three entries, index 3 is Plain.
  return index < _looks.size() ? _looks[index] : Look::Plain;
}

void ShowerManager::ApplyEffect(float gravity, float simulatedSpeed, bool slime, bool snow, int quantity) {
  // Any visible look first brings the showers back, which also lifts an earlier hide or block.
  // Every setting below is then written anew, so nothing of the previous look lingers.
  Appear();
  for (const Ref<ParticleSystem>& spray : _showersParticles) {
    if (!spray) continue;
    spray->main.gravityModifier = gravity;
    spray->main.simulationSpeed = simulatedSpeed;
    spray->emission.rateOverTime = static_cast<float>(quantity);
  }
  // Only the first spray changes its picture, as the showers were dressed.
  if (!_showersParticles.empty() && _showersParticles[0]) {
    PicturePtr plain = _defaultMat.empty() ? nullptr : _defaultMat[0];
    // Slime uses the plain picture too; if the chosen picture is null, the spray keeps the one it
    // has.
    PicturePtr look = snow ? _iceMat : plain;
    if (look) _showersParticles[0]->texture = look;
  }
  for (const Ref<GameObject>& bubble : _slimeEffectBubbles)
    if (bubble) bubble->SetActive(slime);
  for (const Ref<GameObject>& flake : _snowEffectBubbles)
    if (flake) flake->SetActive(snow);
}

void ShowerManager::Block(bool v) {
  for (const Ref<Shower>& shower : _showers)
    if (shower) shower->Block(v);
}

void ShowerManager::Appear() {
  for (const Ref<Shower>& shower : _showers)
    if (shower) shower->Appear();
}

void ShowerManager::Dissapear() {
  for (const Ref<Shower>& shower : _showers)
    if (shower) shower->Dissappear();
}

void ShowerManager::ChangeEffectIfAny(BathSalt type) {
  if (instance) instance->ChangeEffect(type);
}

void ShowerManager::BlockIfAny(bool v) {
  if (instance) instance->Block(v);
}
