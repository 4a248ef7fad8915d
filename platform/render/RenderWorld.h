#pragma once
// The engine system that draws the world's own renderers: sprites, sprite masks, trails and text
// meshes. Each registers itself while active and enabled; the system records trail points after
// LateUpdate and adds everyone's items when the frame is collected.

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"

class Engine;
class SpriteRenderer;
class SpriteMask;
class TrailRenderer;
class TextMesh;

class RenderWorld final : public EngineSystem, public DrawSource {
 public:
  RenderWorld();
  ~RenderWorld() override;
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  void Add(SpriteRenderer* r);
  void Remove(SpriteRenderer* r);
  void Add(SpriteMask* m);
  void Remove(SpriteMask* m);
  void Add(TrailRenderer* t);
  void Remove(TrailRenderer* t);
  void Add(TextMesh* t);
  void Remove(TextMesh* t);

  void OnLateFrame() override;
  // Masks, then sprites, then trails, then text meshes, each in the order they were enabled.
  void CollectDrawItems(DrawList& out) override;

  size_t spriteCount() const { return sprites_.size(); }

 private:
  std::vector<SpriteRenderer*> sprites_;
  std::vector<SpriteMask*> masks_;
  std::vector<TrailRenderer*> trails_;
  std::vector<TextMesh*> texts_;
  // The engine this system belongs to: only the current engine's world is drawn.
  Engine* engine_;
};
