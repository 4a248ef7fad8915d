#include "content/bath/BathVoices.h"

namespace BathVoices {
const Sets& Get() {
  static const Sets sets;
  return sets;
}
}  // namespace BathVoices
