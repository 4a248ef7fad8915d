/*
 * Lays out canvases, draws their graphics and routes the pointer to buttons, scroll views and
 * pointer hooks. UpdateLayout rebuilds a flat list of nodes in hierarchy order, with one range per
 * root canvas; drawing walks it forwards and hit testing backwards, so the topmost graphic is hit
 * first. OnInput, OnLateFrame and CollectDrawItems each lay out again before they use the result.
 * A press lives in press_ from StartPress through ContinuePress to EndPress, and the end-of-drag
 * notice waits for FlushLateInput.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/TouchPointer.h"
#include "platform/render/Frame.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
// Runs late in the input phase, after the world's pointer routing, to deliver held-back notices.
class UILateInput final : public EngineSystem {
 public:
  int Order() const override { return 1000; }
  void OnInput() override {
    if (ui) ui->FlushLateInput();
  }
  UISystem* ui = nullptr;
};

template <class T>
T* EnabledInParents(const Transform* t) {
  // The search starts at the object itself and skips disabled components, so the nearest enabled
  // one wins.
  for (; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

template <class T>
void AddOnce(std::vector<T*>& v, T* item) {
  if (item && std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
}
}  // namespace

UISystem::UISystem() : engine_(Engine::currentOrNull()) {
  DrawSources::Register(this);
  if (engine_) engine_->GetSystem<UILateInput>().ui = this;
}

UISystem::~UISystem() {
  DrawSources::Unregister(this);
  // The link is cut here so that a late input pass after this destructor finds null; the late
  // system may also be gone already.
  if (engine_)
    if (auto* late = engine_->FindSystem<UILateInput>()) late->ui = nullptr;
}

void UISystem::Add(Canvas* c) { AddOnce(canvases_, c); }
void UISystem::Remove(Canvas* c) { std::erase(canvases_, c); }
void UISystem::Add(ScrollRect* s) { AddOnce(scrolls_, s); }
void UISystem::Remove(ScrollRect* s) { std::erase(scrolls_, s); }

void UISystem::ForceUpdateCanvases() { Engine::current().GetSystem<UISystem>().UpdateLayout(); }

// ---------------------------------------------------------------------------------------------
// Layout

Canvas* UISystem::RootCanvasOf(const Transform* t) {
  // The walk goes on to the top instead of stopping at the first match, so the outermost enabled
  // canvas is the result.
  Canvas* root = nullptr;
  for (; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  return root;
}

bool UISystem::IsClippingViewport(const RectTransform* rt) const {
  return std::find(viewports_.begin(), viewports_.end(), rt) != viewports_.end();
}

void UISystem::UpdateLayout() {
  nodes_.clear();
  frame_.clear();
  viewports_.clear();
  // Viewports must be gathered before any canvas is visited, since Visit asks for each rectangle
  // whether it clips.
  for (ScrollRect* s : scrolls_)
    if (s->clipsViewport)
      if (RectTransform* v = s->viewRect()) viewports_.push_back(v);

  // Root canvases: world ones first, then overlay ones by sortingOrder (insertion sort: few, and stable).
  for (Canvas* c : canvases_) {
    if (RootCanvasOf(c->transform()) != c) continue;  // part of an enclosing canvas
    CanvasEntry e{c, c->isOverlay(), c->eventCamera(), {}, 0, 0};
    frame_.push_back(e);
    // The new entry moves towards the front until it fits. With overlays of order 0 and 5 in the
    // list, a world canvas passes both, while an overlay of order 0 stops behind the first.
    for (size_t i = frame_.size() - 1; i > 0; --i) {
      const CanvasEntry& a = frame_[i - 1];
      const CanvasEntry& b = frame_[i];
      bool swap = (a.overlay && !b.overlay) ||
                  (a.overlay && b.overlay && a.canvas->sortingOrder > b.canvas->sortingOrder);
      if (!swap) break;
      std::swap(frame_[i - 1], frame_[i]);
    }
  }
  for (CanvasEntry& e : frame_) {
    // Each canvas owns the nodes from firstNode up to, but not including, endNode.
    e.firstNode = nodes_.size();
    LayoutCanvas(*e.canvas);
    e.endNode = nodes_.size();
    if (!e.overlay) e.key = SortKeyFor(*e.canvas, e.canvas->sortingLayer, e.canvas->sortingOrder);
  }
  // Hit order: overlay canvases from the last drawn, then world canvases from the front. World
  // canvases start from the last drawn too: among equal keys the later one is drawn on top, and the
  // stable sort below keeps it first.
  hitOrder_.clear();
  // For a frame order of W1, W2, O1, O2 the hit order starts as O2, O1, W2, W1; only the world
  // part is then sorted by key.
  for (size_t i = frame_.size(); i-- > 0;)
    if (frame_[i].overlay) hitOrder_.push_back(i);
  const size_t firstWorld = hitOrder_.size();
  for (size_t i = frame_.size(); i-- > 0;)
    if (!frame_[i].overlay) hitOrder_.push_back(i);
  for (size_t i = firstWorld + 1; i < hitOrder_.size(); ++i)
    for (size_t j = i; j > firstWorld && CompareDrawSortKeys(frame_[hitOrder_[j - 1]].key, frame_[hitOrder_[j]].key) < 0; --j)
      std::swap(hitOrder_[j - 1], hitOrder_[j]);
}

void UISystem::LayoutCanvas(Canvas& canvas) {
  RectTransform* rt = canvas.rectTransform();
  if (!rt) return;
  Transform* t = canvas.transform();
  // The lower bound keeps the divisions by scale below from dividing by zero.
  const float scale = std::max(canvas.scaleFactor(), 1e-4f);
  if (canvas.isOverlay()) {
    const float w = static_cast<float>(engine_->screenWidth), h = static_cast<float>(engine_->screenHeight);
    // The canvas's world is the screen: its pixels, origin at the bottom left.
    rt->pivot = {0.5f, 0.5f};
    t->SetPosition({w * 0.5f, h * 0.5f, 0});
    t->SetRotation(Quaternion::identity());
    t->SetLocalScale({scale, scale, 1});
    // The rectangle is in canvas units: a 1920 by 1080 screen at scale 2 gives 960 by 540, which
    // the local scale turns back into pixels.
    rt->SetRootRect({w / scale, h / scale});
  } else if (canvas.renderMode == Canvas::RenderMode::ScreenSpaceCamera) {
    Camera* cam = canvas.eventCamera();
    const float w = static_cast<float>(cam->pixelWidth()), h = static_cast<float>(std::max(cam->pixelHeight(), 1));
    // orthographicSize is half the visible height: 5 with 1000 pixels gives 0.01 world units per
    // pixel.
    const float worldPerPixel = 2 * cam->orthographicSize / h;
    rt->pivot = {0.5f, 0.5f};
    t->SetPosition(cam->transform()->position() + Vector3{0, 0, canvas.planeDistance});
    t->SetRotation(Quaternion::identity());
    t->SetLocalScale({worldPerPixel * scale, worldPerPixel * scale, 1});
    rt->SetRootRect({w / scale, h / scale});
  } else {
    // A world canvas keeps the position, rotation and scale of its own Transform; with no parent
    // rectangle to span, sizeDelta is the whole size.
    rt->SetRootRect(rt->sizeDelta);
  }
  Visit(t, t->localToWorldMatrix(), rt, State{});
}

// Visits parents before children, which is also the drawing order. State is passed by value: what
// a CanvasGroup or viewport changes reaches this object's descendants but not its siblings.
void UISystem::Visit(Transform* t, const Matrix4& toSurface, RectTransform* rt, State state) {
  GameObject* go = t->gameObject();
  Graphic* graphic = nullptr;
  LayoutGroup* layout = nullptr;
  for (const auto& c : go->components()) {
    Component* comp = c.get();
    if (comp->IsBeingDestroyed()) continue;
    if (auto* g = dynamic_cast<Graphic*>(comp)) {
      // One graphic per object is drawn, the first enabled one; layout groups follow the same
      // rule.
      if (!graphic && g->enabled()) graphic = g;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
      if (!group->enabled()) continue;
      // Such a group starts afresh from its own values. Otherwise alphas multiply, 0.5 inside 0.5
      // giving 0.25, and one group that doesn't block raycasts is enough to switch them off below
      // it.
      if (group->ignoreParentGroups) {
        state.alpha = group->alpha;
        state.blocksRaycasts = group->blocksRaycasts;
      } else {
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      }
    } else if (auto* lg = dynamic_cast<LayoutGroup*>(comp)) {
      if (!layout && lg->enabled()) layout = lg;
    } else if (auto* b = dynamic_cast<Button*>(comp)) {
      if (b->enabled()) b->RefreshTint();
    }
  }
  // Children of an object without a RectTransform are laid out against an empty rectangle.
  const Rect rect = rt ? rt->rect() : Rect{};
  // An empty clip drops the graphic only; the children are still visited, so their layout stays
  // current.
  const bool clippedAway = state.clipped && (state.clip.width <= 0 || state.clip.height <= 0);
  if (graphic && rt && !clippedAway)
    nodes_.push_back({graphic, toSurface, rect, state.alpha, state.blocksRaycasts, state.clipped, state.clip});

  // The group has to run before the loop below, where ApplyLayout puts its placement of the
  // children into effect.
  if (layout && rt) layout->Arrange(*rt);
  if (rt && IsClippingViewport(rt)) {
    // The clip is set after this object's own node was added, so a viewport's own graphic isn't
    // cut by it. Nested viewports clip to their common part.
    Rect bounds = TransformedBounds(toSurface, rect);
    state.clip = state.clipped ? Rect::Intersect(state.clip, bounds) : bounds;
    state.clipped = true;
  }
  for (Transform* child : t->children()) {
    GameObject* cgo = child->gameObject();
    if (!cgo->activeSelf() || cgo->IsBeingDestroyed()) continue;
    RectTransform* crt = cgo->GetComponent<RectTransform>();
    if (crt) {
      if (auto* fitter = cgo->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        // The fitted size goes into sizeDelta before ApplyLayout, so it takes effect in this same
        // pass.
        Vector2 wanted = LayoutGroup::ChildPreferredSize(*crt);
        if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
          crt->SetSizeInParent(RectTransform::Axis::Horizontal, wanted.x, rect);
        if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
          crt->SetSizeInParent(RectTransform::Axis::Vertical, wanted.y, rect);
      }
      crt->ApplyLayout(rect);
    }
    // The matrix must be built after ApplyLayout, which writes localPosition.
    Matrix4 childToSurface = toSurface * Matrix4::TRS(child->localPosition, child->localRotation, child->localScale);
    Visit(child, childToSurface, crt, state);
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void UISystem::CollectDrawItems(DrawList& out) {
  // DrawSources is registered for the lifetime of this object, so the call is ignored while
  // another engine is current.
  if (engine_ != Engine::currentOrNull()) return;
  UpdateLayout();
  for (const CanvasEntry& e : frame_) {
    for (size_t i = e.firstNode; i < e.endNode; ++i) {
      const Node& n = nodes_[i];
      UIDrawContext c;
      c.out = &out;
      c.toSurface = n.toSurface;
      c.rect = n.rect;
      c.alpha = n.alpha;
      c.screenSpace = e.overlay;
      c.key = e.key;
      c.clipped = n.clipped;
      c.clip = n.clip;
      n.graphic->Emit(c);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Pointer

Vector3 UISystem::SurfacePoint(const Canvas& canvas, Vector2 screen) {
  if (canvas.isOverlay()) return {screen.x, screen.y, 0};
  Camera* cam = canvas.eventCamera();
  if (!cam) return {screen.x, screen.y, canvas.transform()->position().z};
  Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // The point is moved onto the canvas's depth, whatever depth the camera conversion gave.
  p.z = canvas.transform()->position().z;
  return p;
}

UISystem::Hit UISystem::Raycast(Vector2 screen) const {
  for (size_t index : hitOrder_) {
    const CanvasEntry& e = frame_[index];
    if (!e.overlay && !e.camera) continue;
    const Vector3 p = SurfacePoint(*e.canvas, screen);
    // Later nodes are drawn over earlier ones, so the search runs from the end.
    for (size_t i = e.endNode; i-- > e.firstNode;) {
      const Node& n = nodes_[i];
      if (!n.graphic->raycastTarget || !n.blocksRaycasts) continue;
      // Clip rectangles are kept in surface space and take p directly; the element's rectangle is
      // in its own space and needs the inverse matrix.
      if (n.clipped && !n.clip.Contains(p.xy())) continue;
      Vector3 local = n.toSurface.InverseAffine().MultiplyPoint({p.x, p.y, n.toSurface.m[14]});
      if (n.rect.Contains(local.xy())) return {n.graphic, e.canvas, p};
    }
  }
  return {};
}

ScrollRect* UISystem::ScrollTakingWorldPress(Vector2 pointer) const {
  for (ScrollRect* s : scrolls_) {
    if (!s->acceptsWorldPresses || !s->content) continue;
    RectTransform* view = s->viewRect();
    Canvas* canvas = view ? RootCanvasOf(view->transform()) : nullptr;
    // StartPress relies on this check: a scroll view returned from here has a viewport and a root
    // canvas.
    if (!canvas || (!canvas->isOverlay() && !canvas->eventCamera())) continue;
    Vector3 p = SurfacePoint(*canvas, pointer);
    Vector3 local = view->transform()->InverseTransformPoint(p);
    if (view->rect().Contains(local.xy())) return s;
  }
  return nullptr;
}

void UISystem::SendPointerHook(GameObject* go, void (*hook)(Behaviour&)) {
  if (!go || go->IsBeingDestroyed()) return;
  // Targets are collected first because a hook may add or remove components, which would disturb a
  // walk over the live list.
  hookTargets_.clear();
  for (const auto& c : go->components())
    if (auto* b = Behaviour::Of(c.get()); b && b->isActiveAndEnabled() && !b->IsBeingDestroyed())
      hookTargets_.push_back(b);
  for (Behaviour* b : hookTargets_) {
    Guard::Run([b] { return std::string("exception in a pointer hook of ") + b->TypeName(); }, [&] { hook(*b); });
  }
}

void UISystem::StartPress(const Hit& hit, Vector2 pointer) {
  press_ = Press{};
  press_.active = true;
  press_.start = pointer;
  if (hit.graphic) {
    press_.onUI = true;
    Transform* t = hit.graphic->transform();
    Button* button = EnabledInParents<Button>(t);
    // Button and scroll view are both remembered, as the press can still turn out to be a click or
    // a drag.
    ScrollRect* scroll = EnabledInParents<ScrollRect>(t);
    press_.button = button;
    press_.scroll = scroll;
    // Hooks go to the button's object when there is one, so pressing a label inside a button
    // counts as pressing the button.
    press_.target = button ? button->gameObject() : hit.graphic->gameObject();
    if (scroll) {
      Canvas* canvas = RootCanvasOf(scroll->transform());
      press_.canvas = canvas;
      if (canvas) press_.surfaceStart = SurfacePoint(*canvas, pointer);
    }
    if (button && button->IsInteractable()) button->SetPressed(true);
    SendPointerHook(press_.target.get(), [](Behaviour& b) { b.OnPointerDown(); });
  } else if (ScrollRect* scroll = ScrollTakingWorldPress(pointer)) {
    // onUI stays false here, so no interface hooks run and pointerOverUI remains false for the
    // scene object under the pointer.
    press_.scroll = scroll;
    Canvas* canvas = RootCanvasOf(scroll->viewRect()->transform());
    press_.canvas = canvas;
    press_.surfaceStart = SurfacePoint(*canvas, pointer);
  }
}

void UISystem::ContinuePress(Vector2 pointer) {
  ScrollRect* scroll = press_.scroll.get();
  Canvas* canvas = press_.canvas.get();
  if (!press_.dragging && scroll && canvas && scroll->isActiveAndEnabled() &&
      Vector2::Distance(pointer, press_.start) >= dragThreshold) {
    press_.dragging = true;
    // The press has become a drag: it clicks nothing now.
    if (Button* b = press_.button.get()) b->SetPressed(false);
    // The drag starts from where the press landed, not from where the threshold was crossed; the
    // Drag call below passes the current point in the same frame.
    scroll->BeginDrag(press_.surfaceStart);
  }
  if (press_.dragging && scroll && canvas) scroll->Drag(SurfacePoint(*canvas, pointer));
  // Runs in every frame of a press on the interface, the first one included, whether or not the
  // pointer moved.
  if (press_.onUI) SendPointerHook(press_.target.get(), [](Behaviour& b) { b.OnPointerDrag(); });
}

void UISystem::EndPress(const Hit& hit) {
  if (press_.dragging)
    if (ScrollRect* scroll = press_.scroll.get()) {
      scroll->EndDrag();
      // Only the listeners' notice is put off; the scroll view itself has ended its drag by now.
      pendingEndDrag_ = scroll;
    }
  if (press_.onUI) {
    GameObject* target = press_.target.get();
    // The up hook is sent for drags and cancelled releases too; only the click depends on the
    // checks below.
    SendPointerHook(target, [](Behaviour& b) { b.OnPointerUp(); });
    const bool cancelled = TouchPointer::ReleaseCancelled(*engine_);
    const bool tap = TouchPointer::ReleaseIsTap(*engine_);
    if (!press_.dragging && !cancelled) {
      Transform* releasedOn = hit.graphic ? hit.graphic->transform() : nullptr;
      if (Button* button = press_.button.get()) {
        // A tap counts wherever the release landed. Otherwise the release must be inside the same
        // button, though it may be on another of its graphics.
        const bool onButton = tap || (releasedOn && EnabledInParents<Button>(releasedOn) == button);
        // Has to be read before the next line clears it.
        const bool wasPressed = button->isPressed();
        button->SetPressed(false);
        if (onButton && wasPressed && button->IsInteractable()) {
          SendPointerHook(target, [](Behaviour& b) { b.OnPointerClick(); });
          button->Click();
        }
      } else if (target && (tap || (releasedOn && releasedOn->gameObject() == target))) {
        // Without a button the release must hit the very object that was pressed, unless it is a
        // tap.
        SendPointerHook(target, [](Behaviour& b) { b.OnPointerClick(); });
      }
    } else if (Button* button = press_.button.get()) {
      // A drag or a cancelled release clears the pressed state without a click.
      button->SetPressed(false);
    }
  }
  press_ = Press{};
}

void UISystem::OnInput() {
  if (engine_ != Engine::currentOrNull()) return;
  // Hit testing reads the nodes, so they are rebuilt first to take in changes made since the last
  // layout.
  UpdateLayout();
  auto& input = engine_->input;
  const Hit hover = Raycast(input.pointer);
  if (input.down) StartPress(hover, input.pointer);
  bool overUI = hover.graphic != nullptr;
  if (press_.active) {
    // During a press the answer depends on where the press began: one that started on the scene
    // doesn't count as over the interface when it slides across a panel.
    overUI = press_.onUI;
    ContinuePress(input.pointer);
    // Testing held as well ends a press whose release was never reported. A press and release
    // within one frame pass through all three steps here.
    if (input.up || !input.held) EndPress(Raycast(input.pointer));
  }
  input.pointerOverUI = overUI;
}

void UISystem::FlushLateInput() {
  if (ScrollRect* s = pendingEndDrag_.get()) {
    // Cleared before the listeners run, so a nested call can't send the notice twice.
    pendingEndDrag_ = nullptr;
    s->onEndDrag.Invoke();
  }
  pendingEndDrag_ = nullptr;
}

void UISystem::OnLateFrame() {
  if (engine_ != Engine::currentOrNull()) return;
  UpdateLayout();
  // Unscaled time lets scroll views coast while the game's time is slowed or stopped.
  const float dt = Time::unscaledDeltaTime();
  // An index is used because a listener run from Tick may register another scroll view, and
  // growing the vector would invalidate iterators.
  for (size_t i = 0; i < scrolls_.size(); ++i) scrolls_[i]->Tick(dt);
}
