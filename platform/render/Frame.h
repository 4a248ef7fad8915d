#pragma once
// Putting a frame together for the renderers: which cameras draw in which order, and the sorted
// list of items each of them draws.
//
// A renderer's frame:
//   PlanFrame(passes);                     // once per frame
//   CollectFrame(list);                    // once per frame: every source's items
//   for (auto& pass : passes) {
//     SortFrame(list, pass);               // fills list.drawOrder() for this pass
//     if (pass.clear) fill the target with the camera's background colour;
//     draw list.drawOrder() into pass.target (or the screen) as seen by pass.camera;
//   }
//
// Culling: a camera draws a world item when bit `item.cullingGroup` (the layer of the object that
// drew it) is set in its cullingMask, and the item's corners reach into its view. Screen-space
// (interface) items are drawn once, in the last pass that draws to the screen.

#include <vector>

#include "platform/base/Picture.h"
#include "platform/render/DrawList.h"

class Camera;

struct CameraPass {
  const Camera* camera = nullptr;  // null: no camera at all, only the interface is drawn
  Picture* target = nullptr;       // the camera's target picture; null: the screen
  bool clear = true;               // fill with the camera's background colour before drawing
  bool overlay = false;            // also draw the screen-space items (the last screen pass)
};

// The passes of this frame: cameras drawing into pictures first (so that pictures shown on screen
// are this frame's), then the screen cameras; each group by increasing Camera::depth. Only the
// first screen pass clears the screen. Without any screen camera one overlay-only pass is planned.
void PlanFrame(std::vector<CameraPass>& passes);

// Empties `list` and adds the items of every registered draw source.
void CollectFrame(DrawList& list);

// Fills list.drawOrder() with what `camera` draws, in drawing order (see DrawList.h); screen-space
// items are included when `overlay` is set. A null camera draws no world items.
void SortFrame(DrawList& list, const Camera* camera, bool overlay);
inline void SortFrame(DrawList& list, const CameraPass& pass) { SortFrame(list, pass.camera, pass.overlay); }

// CollectFrame and SortFrame in one go, for a frame with a single pass.
void BuildFrame(const Camera& camera, DrawList& out, bool overlay = true);

// -1 when an item with key a draws before one with key b, 1 after, 0 when only submission order
// tells them apart.
int CompareDrawSortKeys(const DrawSortKey& a, const DrawSortKey& b);

// Whether a camera with this cullingMask draws items of this layer.
bool CameraSeesLayer(int cullingMask, int layer);
