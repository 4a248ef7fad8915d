/*
 * Gets the horizontal scale by dividing the camera's visible width by the sprite's own width.
 */
#include "toolkit/motion/HorizontalBackground.h"

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

void HorizontalBackground::Start() {
  transform()->SetLocalScale(Vector3::one());
  Camera* cam = Camera::main();
  auto* sprite = GetComponent<SpriteRenderer>();
  if (!cam || !sprite || Screen::height() <= 0) return;
  // With an orthographic size of 5 at 1920 x 1080 this is 17.78 units, so a sprite 8.89 wide is
  // scaled by 2.
  const float visibleWidth = 2 * cam->orthographicSize * Screen::width() / static_cast<float>(Screen::height());
  const float spriteWidth = sprite->boundsSize().x;
  if (spriteWidth <= 0) return;
  transform()->SetLocalScale({visibleWidth / spriteWidth, 1, 1});
}
