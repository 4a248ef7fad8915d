/*
 * Recomputes the point each frame from bone to skeleton to world space, applying the skeleton's
 * flips by hand, and keeps the object's own z so its depth never changes.
 */
#include "bath/BoneFollower.h"

#include "platform/core/Transform.h"
#include "platform/skeleton/Bone.h"

void BoneFollower::LateUpdate() {
  SkeletonAnimation* skeleton = _skeleton.get();
  if (!skeleton) return;
  const Bone* bone = skeleton->Skeleton().FindBone(_bone);
  if (!bone) return;
  Vector2 p = bone->World().TransformPoint(_offset);
  if (skeleton->flipX) p.x = -p.x;
  if (skeleton->flipY) p.y = -p.y;
  const Vector3 world = skeleton->transform()->TransformPoint({p.x, p.y, 0});
  transform()->SetPosition({world.x, world.y, transform()->position().z});
}
