/*
 * Each frame sets every sprite and particle system under the list's items to draw inside the
 * masks, so items added later are clipped too. Without a viewport nothing is touched.
 */
#include "bath/ScrollItemsClip.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

void ScrollItemsClip::LateUpdate() {
  BoxCollider2D* viewport = _viewport.get();
  if (!viewport) return;
  const Bounds2D view = viewport->bounds();
  for (Transform* child : transform()->children()) {
    GameObject* item = child->gameObject();
    for (SpriteRenderer* sprite : item->GetComponentsInChildren<SpriteRenderer>(true))
      sprite->maskInteraction = MaskInteraction::VisibleInsideMask;
    for (ParticleSystem* particles : item->GetComponentsInChildren<ParticleSystem>(true))
      particles->maskInteraction = MaskInteraction::VisibleInsideMask;
    const Vector3 p = child->position();
    // A disabled viewport box counts as nothing visible, so every item's touch areas go off with
    // it.
    const bool inside = viewport->enabled() && view.Contains({p.x, p.y});
    for (Collider2D* area : item->GetComponents<Collider2D>()) area->SetEnabled(inside);
  }
}
