#pragma once
// Shows the picture of the profile's language on the interface image of its object, on its first frame.

#include <vector>

#include "app/localization/Translation.h"
#include "platform/core/Behaviour.h"

class AutotranslatedImage : public Behaviour {
  COMPONENT(AutotranslatedImage)

 public:
  std::vector<ImageTranslation> translations;

  void Start() override;
};
