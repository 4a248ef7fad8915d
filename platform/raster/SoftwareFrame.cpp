/*
 * Renders a frame's camera passes in software, in three steps. Begin plans the passes, collects
 * one draw list and renders the passes that have a target. DrawScreen then reuses both for the
 * passes without one, and End prunes the surfaces kept per target.
 */
#include "platform/raster/SoftwareFrame.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"

Color SoftwareFrame::BackgroundOf(const CameraPass& pass) {
  Color background = pass.camera ? pass.camera->backgroundColor : Color::black();
  if (!pass.target) background.a = 1;  // the screen is always opaque
  return background;
}

void SoftwareFrame::Begin() {
  PlanFrame(passes_);
  CollectFrame(list_);
  for (const CameraPass& pass : passes_) {
    if (!pass.target || pass.target->empty()) continue;
    Surface& target = targets_[pass.target];
    target.Resize(pass.target->width(), pass.target->height());
    if (pass.clear) target.Clear(BackgroundOf(pass));
    // The one list is shared, so it is sorted again for each pass right before that pass draws it.
    SortFrame(list_, pass);
    renderer_.Draw(list_, pass.camera ? RenderView::Of(*pass.camera) : RenderView{}, target);
    target.CopyTo(*pass.target);
  }
}

void SoftwareFrame::DrawScreen(Surface& screen) {
  screen.Resize(Screen::width(), Screen::height());
  for (const CameraPass& pass : passes_) {
    if (pass.target) continue;
    SortFrame(list_, pass);
    const RenderView view = pass.camera ? RenderView::Of(*pass.camera) : RenderView{};
    // A clearing pass has each strip clear its own rows as it draws them (none under a cover).
    if (pass.clear)
      renderer_.Draw(list_, view, screen, BackgroundOf(pass));
    else
      renderer_.Draw(list_, view, screen);
  }
}

void SoftwareFrame::End() {
  renderer_.EndFrame();
  // Needs passes_ as Begin planned it: a surface stays while some pass names its target, even a
  // target skipped as empty.
  std::erase_if(targets_, [this](const auto& kv) {
    return std::none_of(passes_.begin(), passes_.end(), [&kv](const CameraPass& p) { return p.target == kv.first; });
  });
}
