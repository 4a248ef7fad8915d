/*
 * Splits marked-up text into runs of one style each. ParseRichText scans for tags, hands the plain
 * text before each one to Append, and lets ApplyTag change the open style. Whatever ApplyTag
 * refuses stays in the pending plain text, so it comes out as written.
 */
#include "platform/ui/RichText.h"

#include <string>

#include "platform/base/Numbers.h"

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  // The length check keeps a lone quote character from counting as both the opening and the
  // closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool ParseSize(std::string_view v, float base, float& out) {
  v = Unquote(v);
  bool percent = !v.empty() && v.back() == '%';
  if (percent) v.remove_suffix(1);
  float value = 0;
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!Numbers::ParseFloat(v, value) || !(value > 0)) return false;
  // With a base of 20, "50%" gives 10 and "50" gives 50.
  out = percent ? base * value / 100.0f : value;
  return true;
}

// The tags open at the current position. Colours and sizes are stacks because closing an inner tag
// must bring back the outer value; bold and italic only need a depth.
struct Style {
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
};

bool SameStyle(const TextRun& run, const Style& s) {
  bool hasColor = !s.colors.empty();
  // 0 stands for "no size tag open"; ParseSize lets only positive sizes through, so the two can't
  // be confused.
  float size = s.sizes.empty() ? 0 : s.sizes.back();
  return run.bold == (s.bold > 0) && run.italic == (s.italic > 0) && run.hasColor == hasColor &&
         (!hasColor || run.color == s.colors.back()) && run.size == size;
}

void Append(std::vector<TextRun>& out, const Style& s, std::string_view text) {
  if (text.empty()) return;
  // Text on both sides of a refused tag, or of a tag pair with nothing inside, joins into one run
  // here.
  if (!out.empty() && SameStyle(out.back(), s)) {
    out.back().text.append(text);
    return;
  }
  TextRun run;
  run.text.assign(text);
  run.bold = s.bold > 0;
  run.italic = s.italic > 0;
  run.hasColor = !s.colors.empty();
  if (run.hasColor) run.color = s.colors.back();
  run.size = s.sizes.empty() ? 0 : s.sizes.back();
  out.push_back(std::move(run));
}

// Applies one tag; false when it is not a tag of ours (it is then kept as text).
bool ApplyTag(std::string_view tag, float baseSize, Style& s) {
  bool closing = !tag.empty() && tag.front() == '/';
  if (closing) tag.remove_prefix(1);
  std::string_view name = tag, value;
  size_t eq = tag.find('=');
  if (eq != std::string_view::npos) {
    name = tag.substr(0, eq);
    value = tag.substr(eq + 1);
  }
  // A closing tag takes no value: "</color=red>" stays in the text.
  if (closing && eq != std::string_view::npos) return false;
  if (name == "b" && value.empty()) {
    if (closing) s.bold = s.bold > 0 ? s.bold - 1 : 0;
    else ++s.bold;
    return true;
  }
  if (name == "i" && value.empty()) {
    if (closing) s.italic = s.italic > 0 ? s.italic - 1 : 0;
    else ++s.italic;
    return true;
  }
  if (name == "color") {
    if (closing) {
      if (!s.colors.empty()) s.colors.pop_back();
      return true;
    }
    Color c;
    if (!ParseRichTextColor(Unquote(value), c)) return false;
    s.colors.push_back(c);
    return true;
  }
  if (name == "size") {
    if (closing) {
      if (!s.sizes.empty()) s.sizes.pop_back();
      return true;
    }
    float size;
    if (!ParseSize(value, baseSize, size)) return false;
    s.sizes.push_back(size);
    return true;
  }
  return false;
}
}  // namespace

bool ParseRichTextColor(std::string_view v, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named names[] = {
      {"black", {0, 0, 0, 1}},        {"blue", {0, 0, 1, 1}},      {"green", {0, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.125f, 0.94f, 1}},
      {"red", {1, 0, 0, 1}},          {"white", {1, 1, 1, 1}},     {"yellow", {1, 1, 0, 1}},
  };
  for (const Named& n : names)
    if (v == n.name) {
      out = n.color;
      return true;
    }
  // The exact lengths also guarantee that the digit loop below finds both characters of each pair.
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form is opaque: "#FF8000" gives 255, 128, 0, 255.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 1, b = 0; i < v.size(); i += 2, ++b) {
    int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[b] = hi * 16 + lo;
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

void ParseRichText(std::string_view text, float baseSize, std::vector<TextRun>& out) {
  out.clear();
  Style style;
  size_t plainStart = 0, pos = 0;
  while (pos < text.size()) {
    if (text[pos] != '<') {
      ++pos;
      continue;
    }
    size_t close = text.find('>', pos + 1);
    // With no '>' left there can be no further tag; the Append after the loop takes the rest as
    // text.
    if (close == std::string_view::npos) break;
    // A '<' inside the tag means this one was text: look again from the inner '<'.
    size_t inner = text.find('<', pos + 1);
    if (inner != std::string_view::npos && inner < close) {
      // In "1 < 2 <b>x" the first '<' is passed over this way and the scan resumes at "<b>".
      pos = inner;
      continue;
    }
    // The text so far keeps the style before the tag; an unknown tag joins it again as text.
    Append(out, style, text.substr(plainStart, pos - plainStart));
    // The tag counts as text until ApplyTag accepts it; only then does plainStart move past it.
    plainStart = pos;
    if (ApplyTag(text.substr(pos + 1, close - pos - 1), baseSize, style)) plainStart = close + 1;
    pos = close + 1;
  }
  Append(out, style, text.substr(plainStart));
}
