/*
 * Builds white pictures and tagged cameras for drawing tests, and turns a filled draw list into
 * names a test can compare with a literal vector. DrawnNames walks drawOrder(), so the list must
 * have been collected and sorted before it is called.
 */
#pragma once
// Small helpers shared by the drawing tests.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Picture.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"

inline PicturePtr MakePicture(int w, int h, std::string name = "pic", float ppu = 100, Vector2 pivot = {0.5f, 0.5f}) {
  auto p = std::make_shared<Picture>(w, h, Rgba8{255, 255, 255, 255});
  p->name = std::move(name);
  p->pixelsPerUnit = ppu;
  p->pivot = pivot;
  return p;
}

inline Camera* MakeCamera(const char* name = "Main Camera", Vector3 at = {0, 0, -10}) {
  GameObject* go = GameObject::Create(name);
  go->tag = "MainCamera";
  go->transform()->SetLocalPosition(at);
  return go->AddComponent<Camera>();
}

// The names of the pictures (or text of the texts) of the items in drawing order.
inline std::vector<std::string> DrawnNames(const DrawList& list) {
  std::vector<std::string> out;
  for (const DrawItemRef& r : list.drawOrder()) {
    if (r.isText) {
      out.push_back(list.texts()[r.index].text.text);
    } else {
      // The quad's picture may be null, so it is tested before its name is read: a mask without
      // one becomes "mask:?" and an ordinary quad "solid".
      const DrawQuad& q = list.quads()[r.index].quad;
      out.push_back(q.isMask ? "mask:" + (q.picture ? q.picture->name : std::string("?"))
                             : (q.picture ? q.picture->name : std::string("solid")));
    }
  }
  return out;
}
