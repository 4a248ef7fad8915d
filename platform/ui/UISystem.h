#pragma once
// The interface system: lays every canvas out, routes the pointer to interface elements and adds
// the elements' items to the frame.
//
// Layout runs when input is routed, after LateUpdate and before drawing: every RectTransform
// below a canvas is placed in its parent's rectangle, layout groups arrange their children and
// content size fitters size their elements.
//
// Pointer routing (OnInput, before the world's colliders): the topmost element with
// raycastTarget under the pointer (in drawing order; overlay canvases above world ones) takes a
// press. The pressed element's nearest Button is pressed and clicks when the pointer is released
// over that same Button, or when the release ends a tap (TouchPointer), but never on a release that
// TouchPointer cancelled; the behaviours on the pressed object get OnPointerDown, OnPointerDrag
// (each held frame), OnPointerUp and OnPointerClick. A press inside a ScrollRect becomes a drag of
// it once the pointer has moved dragThreshold pixels, and then clicks nothing.
//
// Engine::input.pointerOverUI tells the world's pointer routing to keep out: while no press is
// held it is set when the pointer is over a raycast target; from a press to its release it is set
// exactly when the press began on one (a drag that began in the world stays with the world even
// over interface elements).

#include <vector>

#include "platform/base/Math.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Rect.h"

class Button;
class Camera;
class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class ScrollRect;
class Transform;

class UISystem final : public EngineSystem, public DrawSource {
 public:
  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  int Order() const override { return -10; }
  void OnInput() override;
  void OnLateFrame() override;
  void CollectDrawItems(DrawList& out) override;

  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(ScrollRect* s);
  void Remove(ScrollRect* s);

  // Lays every canvas out now (also done by the system every frame).
  void UpdateLayout();
  // UpdateLayout for the current engine.
  static void ForceUpdateCanvases();

  struct Hit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector3 surfacePoint;  // the pointer on the canvas (screen pixels or world)
  };
  // The topmost raycast target at a screen position, as of the last layout.
  Hit Raycast(Vector2 screenPoint) const;

  // Screen pixels the pointer must move before a press in a scroll view becomes a drag.
  float dragThreshold = 10;

  // Runs the drag-end notices held back until the world has seen the frame's pointer.
  void FlushLateInput();

 private:
  struct State {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
  };
  struct Node {
    Graphic* graphic;
    Matrix4 toSurface;
    Rect rect;
    float alpha;
    bool blocksRaycasts;
    bool clipped;
    Rect clip;
  };
  struct CanvasEntry {
    Canvas* canvas;
    bool overlay;
    Camera* camera;
    DrawSortKey key;
    size_t firstNode, endNode;
  };
  struct Press {
    bool active = false;
    bool onUI = false;
    bool dragging = false;
    Vector2 start;
    Vector3 surfaceStart;
    Ref<GameObject> target;  // whose behaviours get the pointer hooks
    Ref<Button> button;
    Ref<ScrollRect> scroll;
    Ref<Canvas> canvas;      // the scroll view's canvas
  };

  void LayoutCanvas(Canvas& canvas);
  void Visit(Transform* t, const Matrix4& toSurface, RectTransform* rt, State state);
  bool IsClippingViewport(const RectTransform* rt) const;
  static Vector3 SurfacePoint(const Canvas& canvas, Vector2 screenPoint);
  static Canvas* RootCanvasOf(const Transform* t);

  void StartPress(const Hit& hit, Vector2 pointer);
  void ContinuePress(Vector2 pointer);
  void EndPress(const Hit& hit);
  ScrollRect* ScrollTakingWorldPress(Vector2 pointer) const;
  void SendPointerHook(GameObject* go, void (*hook)(class Behaviour&));

  std::vector<Canvas*> canvases_;
  std::vector<ScrollRect*> scrolls_;
  // Last layout: canvases in drawing order (world ones, then overlay ones) and their elements.
  std::vector<CanvasEntry> frame_;
  std::vector<size_t> hitOrder_;  // indices into frame_, topmost first
  std::vector<Node> nodes_;
  std::vector<const RectTransform*> viewports_;
  std::vector<class Behaviour*> hookTargets_;
  Press press_;
  Ref<ScrollRect> pendingEndDrag_;
  Engine* engine_;
};
