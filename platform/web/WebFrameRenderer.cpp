#include "platform/web/WebFrameRenderer.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"

namespace {
Color BackgroundOf(const CameraPass& pass) {
  Color background = pass.camera ? pass.camera->backgroundColor : Color::black();
  if (!pass.target) background.a = 1;  // the screen is always opaque
  return background;
}
}  // namespace

WebFrameRenderer::WebFrameRenderer() {
  renderer_.SetTextPictures(&text_);
#if defined(FLUMBITS_WEB_DRAW_HELPERS)
  // The page's program with shared memory: its helper threads were started with the page.
  renderer_.SetBandCount(std::min(FLUMBITS_WEB_DRAW_HELPERS + 1, SoftwareRenderer::AutomaticBandCount()));
#else
  renderer_.SetBandCount(1);  // no threads without shared memory
#endif
}

void WebFrameRenderer::Render(Surface& screen) {
  PlanFrame(passes_);
  CollectFrame(list_);
  for (const CameraPass& pass : passes_) {
    if (!pass.target || pass.target->empty()) continue;
    Surface& target = targets_[pass.target];
    target.Resize(pass.target->width(), pass.target->height());
    if (pass.clear) target.Clear(BackgroundOf(pass));
    SortFrame(list_, pass);
    renderer_.Draw(list_, pass.camera ? RenderView::Of(*pass.camera) : RenderView{}, target);
    target.CopyTo(*pass.target);
  }
  screen.Resize(Screen::width(), Screen::height());
  for (const CameraPass& pass : passes_) {
    if (pass.target) continue;
    SortFrame(list_, pass);
    const RenderView view = pass.camera ? RenderView::Of(*pass.camera) : RenderView{};
    // A clearing pass has each strip clear its own rows as it draws them.
    if (pass.clear)
      renderer_.Draw(list_, view, screen, BackgroundOf(pass));
    else
      renderer_.Draw(list_, view, screen);
  }
  renderer_.EndFrame();
  std::erase_if(targets_, [this](const auto& kv) {
    return std::none_of(passes_.begin(), passes_.end(), [&kv](const CameraPass& p) { return p.target == kv.first; });
  });
}
