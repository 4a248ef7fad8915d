#include "platform/web/WebFrameRenderer.h"

#include <emscripten.h>

#include <algorithm>

WebFrameRenderer::WebFrameRenderer() {
  frame_.renderer().SetTextPictures(&text_);
  frame_.renderer().SetBandCount(1);  // the page's thread alone until helpers are ready (if ever)
}

bool WebFrameRenderer::UseHelpersWhenReady() {
#if defined(FLUMBITS_WEB_DRAW_HELPERS)
  const int bands = std::min(FLUMBITS_WEB_DRAW_HELPERS + 1, SoftwareRenderer::AutomaticBandCount());
  if (frame_.renderer().bandCount() == bands) return true;
  // The workers the page started for the helpers; a helper started on one that has loaded runs at once.
  const int loaded = EM_ASM_INT({ return PThread.unusedWorkers.filter((w) => w.loaded).length; });
  if (loaded < bands - 1) return false;
  frame_.renderer().SetBandCount(bands);
  return true;
#else
  return false;
#endif
}

void WebFrameRenderer::Render(Surface& screen) {
  frame_.Begin();
  frame_.DrawScreen(screen);
  frame_.End();
}
