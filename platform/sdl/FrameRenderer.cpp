#include "platform/sdl/FrameRenderer.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Screen.h"

FrameRenderer::FrameRenderer() {
  renderer_.SetTextPictures(&text_);
  text_.InstallMetrics();
}

void FrameRenderer::Render(Surface& screen) {
  screen.Resize(Screen::width(), Screen::height());
  PlanFrame(passes_);
  CollectFrame(list_);
  for (const CameraPass& pass : passes_) {
    Surface* target = &screen;
    if (pass.target) {
      if (pass.target->empty()) continue;
      target = &targets_[pass.target];
      target->Resize(pass.target->width(), pass.target->height());
    }
    if (pass.clear) {
      Color background = pass.camera ? pass.camera->backgroundColor : Color::black();
      if (!pass.target) background.a = 1;  // the screen is always opaque
      target->Clear(background);
    }
    SortFrame(list_, pass);
    const RenderView view = pass.camera ? RenderView::Of(*pass.camera) : RenderView{};
    renderer_.Draw(list_, view, *target);
    if (pass.target) target->CopyTo(*pass.target);
  }
  renderer_.EndFrame();

  // Forget the surfaces of pictures that no camera draws into any more.
  std::erase_if(targets_, [this](const auto& kv) {
    return std::none_of(passes_.begin(), passes_.end(), [&kv](const CameraPass& p) { return p.target == kv.first; });
  });
}
