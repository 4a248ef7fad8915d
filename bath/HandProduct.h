#pragma once
// HandProduct: what the bath's hand-held products (Sponge, Shampoo) share. Each arrives from below
// the screen to its resting place beside the tub (kArrivalTime), turns the foam and the showers back
// to their default looks and starts its show; the child drags it onto the character. Let go, it
// glides back to its resting place in kReturnTime (slowing as it comes in, and landing exactly there,
// so the character's face is free for the show), and it can be taken again at any time: a press
// stops the glide where it is. _clicked and _inside follow the finger and the character's area.

#include "bath/BathItem.h"
#include "bath/BathItemColor.h"
#include "platform/base/Math.h"
#include "platform/core/Running.h"

class Collider2D;

class HandProduct : public BathItem {
 public:
  static constexpr Vector3 kArrival{-2, -5, 0};
  static constexpr float kArrivalTime = 0.3f;
  // The glide back to the resting place after a release.
  static constexpr float kReturnTime = 0.3f;

  // The product's colour (its bubbles and foam).
  BathItemColor _bathType = BathItemColor::DEFAULT;
  // The resting place the product arrives at and glides back to.
  Vector2 _desiredPos;
  // Held by the child; touching the character.
  Running<bool> _clicked = false;
  Running<bool> _inside = false;
  // The glide back while it runs.
  Running<RoutineHandle> _return;

  void Awake() override;
  void Start() override;
  void ApplyEffects() override { InstantiateAnimatedObject(); }

  // Where it rests in the world: _desiredPos at the arrival's depth.
  Vector3 RestingPlace() const;

 protected:
  explicit HandProduct(Vector2 desiredPos) : _desiredPos(desiredPos) {}

  // The press was taken by the product's drag (a press during the glide back, or while the drag is
  // blocked, is not): only a taken press holds the product.
  bool PressTaken() const;
  // Taken: a glide back under way stops where the product is.
  void Taken();
  // Let go: the product comes back to its resting depth at once (its grab-anywhere box then lies
  // behind the list, the buttons and the showers; held, the drag brings it nearer) and glides back
  // to its resting place.
  void LetGo();

  static bool IsPlayer(const Collider2D* other);
};
