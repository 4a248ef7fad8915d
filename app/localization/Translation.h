#pragma once
// One entry of a translated element's list: a language code and the content for it.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Picture.h"

struct TextTranslation {
  std::string Language;
  std::string Text;
};

struct ImageTranslation {
  std::string Language;
  PicturePtr sprite;
};

// The first entry whose code equals the profile's language exactly, or null.
template <class T> const T* FindTranslation(const std::vector<T>& translations, const std::string& language) {
  for (const T& t : translations)
    if (t.Language == language) return &t;
  return nullptr;
}

// The language code of the current profile ("" when there is none).
std::string CurrentLanguage();
