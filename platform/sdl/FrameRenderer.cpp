/*
 * Draws one engine frame from a plan of camera passes and a single draw list shared by them.
 * Passes with a target picture are drawn in software first; the screen passes then go to the
 * ScreenDrawer or into the screen surface. SortFrame runs again before each pass is drawn, because
 * they all reuse list_.
 */
#include "platform/sdl/FrameRenderer.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"

namespace {
Color BackgroundOf(const CameraPass& pass) {
  Color background = pass.camera ? pass.camera->backgroundColor : Color::black();
  if (!pass.target) background.a = 1;  // the screen is always opaque
  return background;
}

bool HasMask(const DrawList& list) {
  for (const auto& item : list.quads())
    if (item.quad.isMask) return true;
  return false;
}
}  // namespace

FrameRenderer::FrameRenderer() {
  renderer_.SetTextPictures(&text_);
  text_.InstallMetrics();
}

bool FrameRenderer::Render(Surface& screen, ScreenDrawer* drawer) {
  PlanFrame(passes_);
  CollectFrame(list_);
  // Pictures cameras draw into come first, in software: the screen passes may show them.
  for (const CameraPass& pass : passes_) {
    if (!pass.target || pass.target->empty()) continue;
    // The first use of a picture creates its surface; later frames find it again by the picture's
    // address.
    Surface& target = targets_[pass.target];
    target.Resize(pass.target->width(), pass.target->height());
    if (pass.clear) target.Clear(BackgroundOf(pass));
    SortFrame(list_, pass);
    renderer_.Draw(list_, pass.camera ? RenderView::Of(*pass.camera) : RenderView{}, target);
    target.CopyTo(*pass.target);
  }
  // Masks need the software renderer's mask buffer.
  bool drawn = drawer && !HasMask(list_) && DrawScreenPasses(*drawer);
  // Reached without a drawer, with masks in the list, or after the drawer refused a pass. Since
  // that may happen halfway through, the screen passes all start over here.
  if (!drawn) {
    screen.Resize(Screen::width(), Screen::height());
    for (const CameraPass& pass : passes_) {
      if (pass.target) continue;
      if (pass.clear) screen.Clear(BackgroundOf(pass));
      SortFrame(list_, pass);
      renderer_.Draw(list_, pass.camera ? RenderView::Of(*pass.camera) : RenderView{}, screen);
    }
    if (drawer) drawer->ShowSoftware(screen);
  }
  renderer_.EndFrame();

  // Forget the surfaces of pictures that no camera draws into any more.
  std::erase_if(targets_, [this](const auto& kv) {
    // Keys are only compared as addresses, never followed.
    return std::none_of(passes_.begin(), passes_.end(), [&kv](const CameraPass& p) { return p.target == kv.first; });
  });
  // False also when the drawer was handed the software frame through ShowSoftware.
  return drawn;
}

// Stops at the first refused pass and leaves earlier ones drawn, so on false the caller must
// replace the whole screen.
bool FrameRenderer::DrawScreenPasses(ScreenDrawer& drawer) {
  const int width = Screen::width(), height = Screen::height();
  drawer.Begin(width, height);
  for (const CameraPass& pass : passes_) {
    if (pass.target) continue;
    if (pass.clear) drawer.Clear(BackgroundOf(pass));
    SortFrame(list_, pass);
    const RenderView view = pass.camera ? RenderView::Of(*pass.camera) : RenderView{};
    if (!drawer.Draw(renderer_.PreparePolygons(list_, view, width, height))) return false;
  }
  return true;
}
