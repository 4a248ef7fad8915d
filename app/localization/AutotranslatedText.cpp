/*
 * Two label components that write the current language's text to the Text on their object, either
 * through a routine that waits one frame or directly through UpdateText. With no matching entry
 * the label keeps its text.
 */
#include "app/localization/AutotranslatedText.h"

#include "platform/base/Log.h"
#include "platform/ui/Text.h"

void AutotranslatedText::Awake() {
  // An UpdateText call made before Awake has already applied the text, so nothing is scheduled
  // then.
  if (!marked) StartRoutine(ApplyNextFrame());
}

Routine AutotranslatedText::ApplyNextFrame() {
  co_await NextFrame();
  Apply();
}

void AutotranslatedText::UpdateText() {
  marked = true;
  StopAllRoutines();
  Apply();
}

void AutotranslatedText::Apply() {
  const TextTranslation* match = FindTranslation(translations, CurrentLanguage());
  if (!match) return;
  if (auto* text = GetComponent<Text>()) text->text = match->Text;
}

// Keeps no mark, so an UpdateText call before Start is followed by one more Apply.
void AutotranslatedRichText::Start() { StartRoutine(ApplyNextFrame()); }

Routine AutotranslatedRichText::ApplyNextFrame() {
  co_await NextFrame();
  Apply();
}

void AutotranslatedRichText::UpdateText() {
  StopAllRoutines();
  Apply();
}

void AutotranslatedRichText::Apply() {
  std::string language = CurrentLanguage();
  const TextTranslation* match = FindTranslation(translations, language);
  if (!match) {
    Log::Warning("AutotranslatedRichText: Language not found (" + language + ")");
    return;
  }
  if (auto* text = GetComponent<Text>()) text->text = match->Text;
}
