#pragma once
// Shows the text of the profile's language on the interface text of its object: one frame after it
// is created, or at once when asked (after a language change).

#include <vector>

#include "app/localization/Translation.h"
#include "platform/core/Behaviour.h"

class AutotranslatedText : public Behaviour {
  COMPONENT(AutotranslatedText)

 public:
  std::vector<TextTranslation> translations;

  void Awake() override;
  // Applies the current language now and cancels the pending first application.
  void UpdateText();

 private:
  Routine ApplyNextFrame();
  void Apply();
  bool marked = false;
};

// The same for a rich text label; a missing language is reported.
class AutotranslatedRichText : public Behaviour {
  COMPONENT(AutotranslatedRichText)

 public:
  std::vector<TextTranslation> translations;

  void Start() override;
  void UpdateText();

 private:
  Routine ApplyNextFrame();
  void Apply();
};
