/*
 * Draws each frame through a drawer if one is given and every screen pass succeeds, and otherwise
 * redraws the whole screen in software, so a drawer that refuses a later pass leaves no half-drawn
 * frame.
 */
#include "platform/sdl/FrameRenderer.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"

namespace {
bool HasMask(const DrawList& list) {
  for (const auto& item : list.quads())
    if (item.quad.isMask) return true;
  return false;
}
}  // namespace

FrameRenderer::FrameRenderer() {
  frame_.renderer().SetTextPictures(&text_);
  text_.InstallMetrics();
}

bool FrameRenderer::Render(Surface& screen, ScreenDrawer* drawer) {
  // Pictures cameras draw into come first, in software: the screen passes may show them.
  frame_.Begin();
  // Masks need the software renderer's mask buffer.
  bool drawn = drawer && !HasMask(frame_.list()) && DrawScreenPasses(*drawer);
  if (!drawn) {
    frame_.DrawScreen(screen);
    if (drawer) drawer->ShowSoftware(screen);
  }
  frame_.End();
  return drawn;
}

bool FrameRenderer::DrawScreenPasses(ScreenDrawer& drawer) {
  const int width = Screen::width(), height = Screen::height();
  drawer.Begin(width, height);
  for (const CameraPass& pass : frame_.passes()) {
    // Passes with a target picture are not the drawer's work.
    if (pass.target) continue;
    if (pass.clear) drawer.Clear(SoftwareFrame::BackgroundOf(pass));
    // The sort sets the shared list's order for this pass, so its polygons are prepared before the
    // next pass sorts again.
    SortFrame(frame_.list(), pass);
    const RenderView view = pass.camera ? RenderView::Of(*pass.camera) : RenderView{};
    if (!drawer.Draw(frame_.renderer().PreparePolygons(frame_.list(), view, width, height))) return false;
  }
  return true;
}
