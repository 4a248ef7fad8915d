#include "platform/web/WebFrameRenderer.h"

#include <emscripten.h>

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
  renderer_.SetBandCount(1);  // the page's thread alone until helpers are ready (if ever)
}

bool WebFrameRenderer::UseHelpersWhenReady() {
#if defined(FLUMBITS_WEB_DRAW_HELPERS)
  const int bands = std::min(FLUMBITS_WEB_DRAW_HELPERS + 1, SoftwareRenderer::AutomaticBandCount());
  if (renderer_.bandCount() == bands) return true;
  // The workers the page started for the helpers; a helper started on one that has loaded runs at once.
  const int loaded = EM_ASM_INT({ return PThread.unusedWorkers.filter((w) => w.loaded).length; });
  if (loaded < bands - 1) return false;
  renderer_.SetBandCount(bands);
  return true;
#else
  return false;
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
