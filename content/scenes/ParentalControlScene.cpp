// "ParentalControl": the grown-ups' gate. A card over a dimmed screen asks a multiplication on two
// lines ("7 x" / "8 ="); the keypad types at most two digits, the orange key clears them, the green
// key checks the answer, the red button (or the back key) closes the gate.

#include <functional>
#include <string>

#include "content/kit/picture/Palette.h"
#include "content/scenes/CommonObjects.h"
#include "content/scenes/GameScenes.h"
#include "content/shop/ShopArt.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ParentalControl.h"

namespace {
Text* Label(Transform* parent, const char* name, const std::string& text, Vector2 at, Vector2 size, float fontSize) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  auto* label = go->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = Palette::Ink;
  label->bold = true;
  label->alignment = TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

Button* Key(Transform* parent, const std::string& name, PicturePtr picture, Vector2 at, Vector2 size,
            const std::string& caption) {
  Image* image = CommonObjects::CentredImage(name.c_str(), parent, size, at);
  image->sprite = std::move(picture);
  image->raycastTarget = true;  // the key's picture takes its presses, not the veil behind it
  auto* button = image->gameObject()->AddComponent<Button>();
  if (!caption.empty()) Label(image->transform(), "Digit", caption, {0, 4}, size, size.y * 0.5f);
  return button;
}
}  // namespace

void BuildParentalControlScene() {
  Canvas* canvas = CommonObjects::OverlayCanvas("ParentalControl", 40);
  // The veil takes every press, so nothing of the game behind answers while the gate is open.
  CommonObjects::FullScreenImage("Veil", canvas->transform(), Palette::WithAlpha(Palette::Ink, 0.6f));
  Image* card = CommonObjects::CentredImage("Card", canvas->transform(), {1000, 860});
  card->sprite = ShopArt::GateCard();
  card->raycastTarget = false;

  Text* operation = Label(card->transform(), "Operation", "", {-230, 120}, {420, 420}, 130);
  Image* answerBox = CommonObjects::CentredImage("AnswerBox", card->transform(), {300, 170}, {-230, -210});
  answerBox->sprite = ShopArt::AnswerBox();
  answerBox->raycastTarget = false;
  Text* answer = Label(answerBox->transform(), "Answer", "", {0, 0}, {300, 170}, 120);

  ParentalControl data;
  data.operationText = operation;
  data.resultText = answer;
  data.minOperand = 2;
  data.maxOperand = 10;
  auto* gate = canvas->gameObject()->AddComponent<ParentalControl>(data);

  // Keypad: 1 2 3 / 4 5 6 / 7 8 9 / clear 0 check, on the card's right half.
  const Vector2 origin{190, 250};
  const float step = 160;
  auto at = [&](int column, int row) { return Vector2{origin.x + (column - 1) * step, origin.y - row * step}; };
  for (int digit = 0; digit <= 9; ++digit) {
    int cell = digit == 0 ? 10 : digit - 1;
    Button* key = Key(card->transform(), "Key" + std::to_string(digit), ShopArt::Key(), at(cell % 3, cell / 3),
                      {150, 150}, std::to_string(digit));
    key->onClick.Add(gate, std::function<void(ParentalControl&)>([digit](ParentalControl& g) { g.CallbackNumber(digit); }));
  }
  Key(card->transform(), "Clear", ShopArt::ClearKey(), at(0, 3), {150, 150}, "")
      ->onClick.Add(gate, &ParentalControl::CallbackRestart);
  Key(card->transform(), "Check", ShopArt::ConfirmKey(), at(2, 3), {150, 150}, "")
      ->onClick.Add(gate, &ParentalControl::CallbackCheck);
  // 150 of the 1080 lines: 100 px on a 720-line screen, a grown-up's fingertip; on the card's corner,
  // clear of the keypad, so a press meant for a key never closes the gate.
  Key(card->transform(), "Close", ShopArt::CloseButton(), {480, 410}, {150, 150}, "")
      ->onClick.Add(gate, &ParentalControl::CallbackClose);
}
