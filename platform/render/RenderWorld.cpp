/*
 * Keeps plain pointers to the enabled renderers and turns them into draw items when DrawSources
 * asks. Renderers add themselves in OnEnable and must remove themselves in OnDisable, since
 * nothing here owns them or notices their end.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"

namespace {
// Ignores null and repeated items, so enabling twice cannot draw twice; the order of adding is
// kept.
template <class T>
void AddOnce(std::vector<T*>& v, T* item) {
  if (item && std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
}
}  // namespace

RenderWorld::RenderWorld() : engine_(Engine::currentOrNull()) { DrawSources::Register(this); }
// The renderers may already be gone (an engine drops its objects before its systems): only forget them.
RenderWorld::~RenderWorld() { DrawSources::Unregister(this); }

void RenderWorld::Add(SpriteRenderer* r) { AddOnce(sprites_, r); }
void RenderWorld::Remove(SpriteRenderer* r) { std::erase(sprites_, r); }
void RenderWorld::Add(SpriteMask* m) { AddOnce(masks_, m); }
void RenderWorld::Remove(SpriteMask* m) { std::erase(masks_, m); }
void RenderWorld::Add(TrailRenderer* t) { AddOnce(trails_, t); }
void RenderWorld::Remove(TrailRenderer* t) { std::erase(trails_, t); }
void RenderWorld::Add(TextMesh* t) { AddOnce(texts_, t); }
void RenderWorld::Remove(TextMesh* t) { std::erase(texts_, t); }

// One time is read for all trails, so points recorded in the same frame share it.
void RenderWorld::OnLateFrame() {
  const double now = Engine::current().clock().time;
  for (TrailRenderer* t : trails_) t->Record(now);
}

// Submission order breaks ties between equal sort keys, so a trail draws over a sprite with the
// same key, and a text over both. The loops walk the live lists: nothing called here may add or
// remove a renderer.
void RenderWorld::CollectDrawItems(DrawList& out) {
  if (engine_ != Engine::currentOrNull()) return;
  DrawQuad q;
  for (SpriteMask* m : masks_) {
    // BuildQuad sets only some fields; the reset keeps one item's values from reaching the next.
    q = DrawQuad{};
    if (m->BuildQuad(q)) out.Add(q);
  }
  for (SpriteRenderer* s : sprites_) {
    q = DrawQuad{};
    if (s->BuildQuad(q)) out.Add(q);
  }
  const double now = engine_->clock().time;
  for (TrailRenderer* t : trails_) t->Emit(now, out);
  for (TextMesh* t : texts_) t->Emit(out);
}
