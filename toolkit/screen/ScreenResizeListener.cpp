/*
 * Subscribes to the shared OnResizeCamera list in OnEnable, invokes OnResizeScreen on each notice,
 * and unsubscribes in OnDisable.
 */
#include "toolkit/screen/ScreenResizeListener.h"

#include "toolkit/screen/ScreenResolution.h"

void ScreenResizeListener::OnEnable() {
  subscription_ = ScreenResolution::OnResizeCamera.Add(this, [this] { OnResizeScreen.Invoke(); });
}

void ScreenResizeListener::OnDisable() {
  ScreenResolution::OnResizeCamera.Remove(subscription_);
  subscription_ = 0;
}
