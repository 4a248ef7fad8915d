#include "app/wobblecrest/Dict.h"

#include <map>

namespace Wobblecrest {

std::string Dict::FromCode(const std::string& code) {
  // The Russian name starts with a Latin capital P, as it always has.
  static const std::map<std::string, std::string> names = {
      {"en", "ENGLISH"},  {"pt", "PORTUGUÊS"}, {"de", "DEUTSH"},         {"fr", "FRANÇAIS"},
      {"ru", "P\u0443\u0441\u0441\u043a\u0438\u0439"}, {"it", "ITALIANO"}, {"es", "ESPAÑOL"},
      {"la", "ESPAÑOL LATINO"}, {"ko", "한국어"},
  };
  auto it = names.find(code);
  return it == names.end() ? "Missing" : it->second;
}

}  // namespace Wobblecrest
