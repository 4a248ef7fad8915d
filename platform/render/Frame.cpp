/*
 * Turns the registered sources' items into a drawing order for each camera. CollectFrame fills the
 * list once; SortFrame can then run once per pass on the same items, because it rewrites only the
 * order and leaves the items as they are. It drops what the camera does not draw, gives each
 * remaining item a category, and sorts by category, key and submission number. The order holds
 * indices into the list, so it is valid only until the list is next cleared or sorted.
 */
#include "platform/render/Frame.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

// The range check keeps the shift below the 32 bits of the mask. Mask 5 (binary 101) sees layers 0
// and 2; mask -1 sees all of 0..31.
bool CameraSeesLayer(int cullingMask, int layer) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(cullingMask) >> layer) & 1u;
}

void PlanFrame(std::vector<CameraPass>& passes) {
  passes.clear();
  Engine* engine = Engine::currentOrNull();
  // The passes are already empty here, so without an engine nothing is planned, not even the
  // interface-only pass.
  if (!engine) return;
  // Kept between frames: planning a frame allocates nothing once warm.
  static thread_local std::vector<Camera*> cameras;
  engine->FindObjectsOfType(cameras);
  // Into pictures first, then by depth; equal ones keep their order (an insertion sort: few cameras).
  auto before = [](const Camera* a, const Camera* b) {
    bool ta = a->targetPicture != nullptr, tb = b->targetPicture != nullptr;
    if (ta != tb) return ta;
    return a->depth < b->depth;
  };
  for (size_t i = 1; i < cameras.size(); ++i)
    for (size_t j = i; j > 0 && before(cameras[j], cameras[j - 1]); --j) std::swap(cameras[j], cameras[j - 1]);
  CameraPass* lastScreen = nullptr;
  for (Camera* c : cameras) {
    CameraPass p;
    p.camera = c;
    p.target = c->targetPicture.get();
    // Later screen cameras draw over earlier ones. Screen cameras at depths 0 and -1 with a
    // picture camera at depth 5 give: the picture (clears), then -1 (clears), then 0 (no clear,
    // takes the overlay).
    p.clear = p.target != nullptr || !lastScreen;
    passes.push_back(p);
    // Growing the vector can move its elements, but the pointer is taken afresh at each screen
    // pass and no picture pass follows one, so after the loop it points at the last element.
    if (!p.target) lastScreen = &passes.back();
  }
  if (lastScreen) lastScreen->overlay = true;
  else passes.push_back({nullptr, nullptr, true, true});
}

void CollectFrame(DrawList& list) {
  list.Clear();
  DrawSources::CollectAll(list);
}

namespace {
// What the sort compares, gathered once per item.
struct SortEntry {
  int category;  // 0 masks, 1 world items, 2 screen-space items
  const DrawSortKey* key;
  uint32_t sequence;
  DrawItemRef ref;
};

// Level i of a key: its drawing groups outermost first, then its own key.
DrawSortLevel Level(const DrawSortKey& k, int i) {
  if (i < k.groupCount) return k.groups[i];
  return {k.group, k.order, k.depth, 0};
}

}  // namespace

// Walks down the nesting until a level differs. A loose item meets a group at level 0, its own key
// against the group's; if those tie, its unit 0 puts it before the group. Two items of the same
// group tie on that level and are decided one level further in.
int CompareDrawSortKeys(const DrawSortKey& a, const DrawSortKey& b) {
  const int levels = std::max(a.groupCount, b.groupCount) + 1;
  for (int i = 0; i < levels; ++i) {
    if (i > a.groupCount || i > b.groupCount) return 0;
    DrawSortLevel la = Level(a, i), lb = Level(b, i);
    if (la.group != lb.group) return la.group < lb.group ? -1 : 1;
    if (la.order != lb.order) return la.order < lb.order ? -1 : 1;
    if (la.depth != lb.depth) return la.depth > lb.depth ? -1 : 1;  // farther first
    if (la.unit != lb.unit) return la.unit < lb.unit ? -1 : 1;
    // Same unit at this level: both inside the same group (or both loose with equal keys).
    if (la.unit == 0) return 0;
  }
  return 0;
}

namespace {
bool Before(const SortEntry& a, const SortEntry& b) {
  if (a.category != b.category) return a.category < b.category;
  // Interface items skip the key, so their sorting layer and depth have no effect on the order.
  if (a.category != 2) {
    int c = CompareDrawSortKeys(*a.key, *b.key);
    if (c != 0) return c < 0;
  }
  return a.sequence < b.sequence;
}

struct ViewBox {
  float minX, minY, maxX, maxY;
};

// Tests the box around the corners, so a rotated quad may be kept although no part of it shows.
// Touching the view's edge counts as inside.
bool Outside(const Vector2 (&corners)[4], const ViewBox& v) {
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, corners[i].x);
    maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y);
    maxY = std::max(maxY, corners[i].y);
  }
  return maxX < v.minX || minX > v.maxX || maxY < v.minY || minY > v.maxY;
}
}  // namespace

void SortFrame(DrawList& list, const Camera* camera, bool overlay) {
  static thread_local std::vector<SortEntry> entries;
  entries.clear();
  ViewBox view{};
  int mask = 0;
  if (camera) {
    Vector2 c = camera->transform()->position().xy();
    Vector2 half = camera->halfExtents();
    view = {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    mask = camera->cullingMask;
  }
  auto quads = list.quads();
  for (uint32_t i = 0; i < quads.size(); ++i) {
    const DrawQuad& q = quads[i].quad;
    int category;
    if (q.screenSpace) {
      if (!overlay) continue;
      category = 2;
    } else {
      if (!camera || !CameraSeesLayer(mask, q.cullingGroup) || Outside(q.corners, view)) continue;
      category = q.isMask ? 0 : 1;
    }
    // The entry points at the key inside the list, so no item may be added until the sort is done.
    entries.push_back({category, &q.key, quads[i].sequence, {false, i}});
  }
  auto texts = list.texts();
  for (uint32_t i = 0; i < texts.size(); ++i) {
    const DrawText& t = texts[i].text;
    int category;
    if (t.screenSpace) {
      if (!overlay) continue;
      category = 2;
    } else {
      // A text carries no corners to hold against the view, so the layer alone decides.
      if (!camera || !CameraSeesLayer(mask, t.cullingGroup)) continue;
      category = 1;
    }
    entries.push_back({category, &t.key, texts[i].sequence, {true, i}});
  }
  // Sequences are unique, so the order is total and a plain sort is deterministic.
  std::sort(entries.begin(), entries.end(), Before);
  auto& order = list.mutableDrawOrder();
  order.clear();
  for (const SortEntry& e : entries) order.push_back(e.ref);
}

void BuildFrame(const Camera& camera, DrawList& out, bool overlay) {
  CollectFrame(out);
  SortFrame(out, &camera, overlay);
}
