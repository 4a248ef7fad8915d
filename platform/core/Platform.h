#pragma once
// What the device reports and offers: its language and culture, the data folders,
// keeping the screen awake and a short vibration. A backend or a test provides the values.

#include <string>

namespace Platform {
// The device's system language by its English name ("Spanish", "Basque", "Korean").
const std::string& systemLanguage();
// The current culture's name ("es-MX"); empty when the device reports none.
const std::string& cultureName();
void SetDeviceLanguage(std::string language, std::string culture);

bool keepScreenAwake();
void SetKeepScreenAwake(bool awake);

void Vibrate();
int vibrationCount();

// The per-installation writable folder and the temporary cache folder.
const std::string& persistentDataPath();
const std::string& temporaryCachePath();
void SetDataPaths(std::string persistentData, std::string temporaryCache);
}  // namespace Platform
