/*
 * Shows a list of items one at a time, driven by a routine that steps _currentItem. StartCountDown
 * resets the state and CountDown hands over from item to item, then reports the end.
 */
#include "shell/FullScreenCountDown.h"

#include "toolkit/AppServices.h"
#include "toolkit/tween/CodeAnimation.h"

void FullScreenCountDown::Awake() { HideItems(); }

void FullScreenCountDown::HideItems() {
  for (const Ref<GameObject>& item : _countDownItems)
    if (item) item->SetActive(false);
}

void FullScreenCountDown::StartCountDown() {
  if (_counting) return;
  HideItems();
  _counting = true;
  gameObject()->SetActive(true);
  // The routine increments before it shows, so -1 makes item 0 the first.
  _currentItem = -1;
  if (isActiveAndEnabled()) StartRoutine(CountDown());
  else _counting = false;  // an object under a hidden parent cannot count
}

Routine FullScreenCountDown::CountDown() {
  const int count = static_cast<int>(_countDownItems.size());
  while (true) {
    if (_currentItem >= 0 && _currentItem < count && _countDownItems[_currentItem])
      _countDownItems[_currentItem]->SetActive(false);
    ++_currentItem;
    // With three items this is true at index 2; with none, 0 >= -1 holds at once.
    const bool last = _currentItem >= count - 1;
    if (_currentItem < count) {
      if (GameObject* item = _countDownItems[_currentItem].get()) {
        item->SetActive(true);
        item->transform()->SetLocalScale(Vector3::zero());
        CodeAnimation::Animate(item->transform(), _timePerItem, CodeAnimation::CurveType::OUT_CUBIC,
                               {.xScale = 1, .yScale = 1, .zScale = 1});
      }
      AppServices::PlaySound(last ? _finalSoundEffect : _soundEffect, false);
    }
    co_await Wait(kSecondsPerItem);
    // Without items the count-down ends after its one second.
    if (last) break;
  }
  // The handlers run while _counting is still true, so a StartCountDown called from one of them is
  // ignored.
  _onEndCountDown.Invoke();
  _counting = false;
  gameObject()->SetActive(false);
}
