#pragma once
// Display names of the language codes.

#include <string>

namespace Wobblecrest {

class Dict {
 public:
  // The display name of `code`, or "Missing" when there is none (for example "fa").
  static std::string FromCode(const std::string& code);
};

}  // namespace Wobblecrest
