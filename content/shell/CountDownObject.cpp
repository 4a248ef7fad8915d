/*
 * Builds a countdown of three numbered badges and a closing star, all centred on one overlay
 * canvas. The pictures are gathered in order into a FullScreenCountDown record, which also takes
 * the time per item and two sounds, and is then added to the canvas object. The caller gets that
 * component with its canvas object switched off.
 */
#include "content/shell/CountDownObject.h"

#include <string>

#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/shell/ShellArt.h"
#include "content/shell/ShellSounds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/FullScreenCountDown.h"

namespace CountDownObject {

FullScreenCountDown* Create() {
  // Over the scene and its interface, below the fades and the transition.
  Canvas* canvas = CommonObjects::OverlayCanvas("CountDown", 860);
  FullScreenCountDown countDown;
  for (int i = 0; i < 3; ++i) {
    Image* badge = CommonObjects::CentredImage("Count", canvas->transform(), {440, 440});
    badge->sprite = ShellArt::CountBadge(i);
    GameObject* number = GameObject::Create("Number", badge->transform());
    auto* rt = number->AddComponent<RectTransform>();
    rt->sizeDelta = {440, 440};
    rt->anchoredPosition = {0, -8};
    auto* text = number->AddComponent<Text>();
    // Counts down as i goes up: 0, 1, 2 give "3", "2", "1".
    text->text = std::to_string(3 - i);
    text->fontSize = 300;
    text->bold = true;
    text->color = Palette::White;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // List order matters: the star is appended after the loop, so it comes last.
    countDown._countDownItems.push_back(badge->gameObject());
  }
  Image* go = CommonObjects::CentredImage("Go", canvas->transform(), {560, 560});
  go->sprite = ShellArt::BigStar();
  countDown._countDownItems.push_back(go->gameObject());
  // Four items at 0.6 each come to 2.4 in all.
  countDown._timePerItem = 0.6f;
  countDown._soundEffect = ShellSounds::CountTick();
  countDown._finalSoundEffect = ShellSounds::CountGo();
  auto* made = canvas->gameObject()->AddComponent<FullScreenCountDown>(countDown);
  canvas->gameObject()->SetActive(false);
  return made;
}

}  // namespace CountDownObject
