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
  renderer_.SetBandCount(1);  // no threads in the page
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
    if (pass.clear) screen.Clear(BackgroundOf(pass));
    SortFrame(list_, pass);
    renderer_.Draw(list_, pass.camera ? RenderView::Of(*pass.camera) : RenderView{}, screen);
  }
  renderer_.EndFrame();
  std::erase_if(targets_, [this](const auto& kv) {
    return std::none_of(passes_.begin(), passes_.end(), [&kv](const CameraPass& p) { return p.target == kv.first; });
  });
}
