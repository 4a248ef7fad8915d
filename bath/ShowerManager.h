#pragma once
// ShowerManager: the bath's shower heads as one. It gives their sprays the look of the bath-salt
// colour (ice: slow, sparse snow; slime: with slime bubbles; otherwise plain water), hides them
// during the shows that need the sky (blue and red), and blocks them while a show changes. Which
// colour has which look is scene data (_looks, one per colour, from the bath's colour table); a
// colour without one has the plain look.

#include <vector>

#include "bath/BathItemColor.h"
#include "platform/base/Picture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/particles/ParticleSystem.h"

class Shower;

class ShowerManager : public Behaviour {
  COMPONENT(ShowerManager)

 public:
  // The showers' looks follow the bath's colours: the same enumeration.
  using BathSalt = ::BathItemColor;

  // The sprays' looks.
  enum class Look { Plain, Hidden, Snow, Slime };

  static Ref<ShowerManager> instance;

  std::vector<Ref<ParticleSystem>> _showersParticles;
  std::vector<Ref<GameObject>> _slimeEffectBubbles;
  std::vector<Ref<GameObject>> _snowEffectBubbles;
  std::vector<Ref<Shower>> _showers;
  static constexpr float _gravityDefaultValue = 0.1f;
  static constexpr float _simulatedSpeedDefault = 2.0f;
  static constexpr int _quantity = 75;
  float _gravityIceValue = 0.05f;
  float _simulatedSpeedInIce = 0.65f;
  int _quantityIce = 15;
  // Entry 0: the plain spray's picture; the snow picture of the ice look.
  std::vector<PicturePtr> _defaultMat;
  PicturePtr _iceMat;
  BathSalt _current = BathSalt::DEFAULT;
  // The look of each colour, indexed by BathSalt.
  std::vector<Look> _looks;

  void Awake() override;
  void OnDestroy() override;

  void ChangeEffect(BathSalt type);
  Look LookOf(BathSalt type) const;
  void Block(bool v);
  void Appear();
  void Dissapear();

  // Safe while the bath has no showers.
  static void ChangeEffectIfAny(BathSalt type);
  static void BlockIfAny(bool v);

 private:
  void ApplyEffect(float gravity, float simulatedSpeed, bool slime, bool snow, int quantity);
};
