/*
 * Picks the picture for the profile's language once, at start; without an exact match the image
 * keeps its present sprite.
 */
#include "app/localization/AutotranslatedImage.h"

#include "platform/base/Log.h"
#include "platform/ui/Image.h"

void AutotranslatedImage::Start() {
  std::string language = CurrentLanguage();
  const ImageTranslation* match = FindTranslation(translations, language);
  if (!match) {
    Log::Warning("Language: NOPE");
    return;
  }
  Log::Warning("Language: " + language);
  if (auto* image = GetComponent<Image>()) image->sprite = match->sprite;
}
