/*
 * Turns styled runs into pieces, byte ranges of a run that sit on one line, and gives them
 * positions in the settings' box. Run walks the text token by token (a word and the spaces after
 * it), grows the open line at the back of lines_, and has FinishLine close it at a newline, at a
 * wrap or at the end of the text. Place comes last because vertical anchoring needs the total
 * height. The lines_ scratch vector is shared by the layouts of a thread, so a width or line
 * height function must not call LayoutText itself.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/render/TextMetrics.h"

// Relies on the enumerators' order, three columns per row: MiddleRight is 5, so 5 % 3 = 2 gives
// Right here and 5 / 3 = 1 gives the middle row in VerticalPart. Reordering TextAnchor breaks
// both.
TextAlign HorizontalAlign(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 0: return TextAlign::Left;
    case 1: return TextAlign::Center;
    default: return TextAlign::Right;
  }
}

namespace {
int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower

// A line's pieces run from firstPiece up to the next line's firstPiece, or to the end of the
// pieces for the last line.
struct Line {
  size_t firstPiece = 0;
  float width = 0;  // of its pieces (trailing spaces included until the line is finished)
  float maxSize = 0;
  // Stays 0 until FinishLine sets it; Place uses that to recognise the open line.
  float height = 0;
};

class LineBreaker {
 public:
  LineBreaker(std::span<const TextRun> runs, const TextLayoutSettings& s, TextLayoutResult& out)
      : runs_(runs), s_(s), out_(out) {}

  void Run() {
    out_.pieces.clear();
    lines_.clear();
    lines_.push_back({});
    bool lineHasContent = false;
    bool afterSpace = true;  // the next token starts a word
    for (uint32_t r = 0; r < runs_.size(); ++r) {
      const TextRun& run = runs_[r];
      std::string_view text = run.text;
      const float size = run.size > 0 ? run.size : s_.size;
      // A run can add bold or italic but cannot switch off what the settings ask for.
      const bool bold = s_.bold || run.bold, italic = s_.italic || run.italic;
      size_t pos = 0;
      while (pos < text.size()) {
        if (text[pos] == '\n') {
          // An empty line takes its height from the run that holds the newline.
          FinishLine(size);
          lineHasContent = false;
          afterSpace = true;
          ++pos;
          continue;
        }
        // The word may be empty when the text here starts with spaces; such a token never causes a
        // wrap.
        size_t wordEnd = pos;
        while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
        size_t end = wordEnd;
        while (end < text.size() && text[end] == ' ') ++end;
        const float wordWidth = TextMetrics::Width(text.substr(pos, wordEnd - pos), size, bold, italic);
        const float spaceWidth = end > wordEnd ? TextMetrics::Width(text.substr(wordEnd, end - wordEnd), size, bold, italic) : 0;
        // Spaces already on the line count towards the limit, those after the new word do not.
        // With 5.5 per character and wrapWidth 30, "aaa bbb" has 22 on the line after "aaa ", and
        // 22 + 16.5 = 38.5 wraps "bbb". A word wider than the limit stays whole on its own line.
        Line* line = &lines_.back();
        // Lines break only before a word that follows a space and would pass the wrap width.
        if (s_.wrapWidth > 0 && afterSpace && lineHasContent && wordEnd > pos && line->width + wordWidth > s_.wrapWidth) {
          FinishLine(size);
          // FinishLine appended to lines_, which may have moved its elements, so the pointer is
          // fetched again.
          line = &lines_.back();
        }
        AddPiece(r, static_cast<uint32_t>(pos), static_cast<uint32_t>(end - pos), wordWidth + spaceWidth, size, bold, italic);
        line->width += wordWidth + spaceWidth;
        line->maxSize = std::max(line->maxSize, size);
        lineHasContent = true;
        // Carries over into the next run: "ab" followed directly by "cd" in another style is one
        // word and is not split between lines.
        afterSpace = end > wordEnd;
        pos = end;
      }
    }
    // The last line ends the text (an empty text has no lines).
    if (lineHasContent || lines_.size() > 1) FinishLine(s_.size);
    else lines_.clear();
    Place();
  }

 private:
  // Extends the last piece when the token continues the same run on the same line, so an unwrapped
  // single-style line ends up as one piece. The firstPiece test stops a merge across a line break.
  // Style needs no comparison, since it is constant within a run.
  void AddPiece(uint32_t run, uint32_t start, uint32_t length, float width, float size, bool bold, bool italic) {
    auto& pieces = out_.pieces;
    if (pieces.size() > lines_.back().firstPiece) {
      TextPiece& last = pieces.back();
      if (last.run == run && last.start + last.length == start) {
        last.length += length;
        last.width += width;
        return;
      }
    }
    TextPiece p;
    p.run = run;
    p.start = start;
    p.length = length;
    p.width = width;
    p.size = size;
    p.bold = bold;
    p.italic = italic;
    pieces.push_back(p);
  }

  // Closes the current line (trimming the spaces at its end) and opens the next.
  void FinishLine(float sizeIfEmpty) {
    // The push_back at the end may invalidate this reference, so everything about the line is
    // written before it.
    Line& line = lines_.back();
    auto& pieces = out_.pieces;
    // Drop trailing spaces from the last pieces so that alignment sees only the words.
    while (pieces.size() > line.firstPiece) {
      TextPiece& last = pieces.back();
      std::string_view text(runs_[last.run].text);
      text = text.substr(last.start, last.length);
      size_t keep = text.find_last_not_of(' ');
      if (keep == std::string_view::npos) {
        // A piece of spaces only disappears and the one before it is examined next: "ab " followed
        // by a run of "  " ends as just "ab".
        pieces.pop_back();
        continue;
      }
      if (keep + 1 < text.size()) {
        float cut = TextMetrics::Width(text.substr(keep + 1), last.size, last.bold, last.italic);
        last.length = static_cast<uint32_t>(keep + 1);
        last.width -= cut;
      }
      break;
    }
    // The running width still includes the trimmed spaces, so it is summed afresh from the
    // remaining pieces.
    line.width = 0;
    for (size_t i = line.firstPiece; i < pieces.size(); ++i) line.width += pieces[i].width;
    float size = line.maxSize > 0 ? line.maxSize : sizeIfEmpty;
    line.height = TextMetrics::LineHeight(size) * s_.lineSpacing;
    Line next;
    next.firstPiece = pieces.size();
    lines_.push_back(next);
  }

  void Place() {
    // FinishLine always leaves an open line behind; it holds nothing.
    if (!lines_.empty() && lines_.back().firstPiece == out_.pieces.size() && lines_.back().height == 0) lines_.pop_back();
    out_.lineCount = static_cast<int>(lines_.size());
    out_.width = out_.height = 0;
    for (const Line& l : lines_) {
      out_.width = std::max(out_.width, l.width);
      out_.height += l.height;
    }
    const TextAlign align = HorizontalAlign(s_.anchor);
    // Y grows upwards, so top starts at the block's upper edge and falls by each line's height.
    // Two lines of 1.2 anchored in the middle of a zero-size box at 0 start at top 1.2 and have
    // their middles at 0.6 and -0.6.
    float top;
    switch (VerticalPart(s_.anchor)) {
      case 0: top = s_.boxY + s_.boxH; break;
      case 1: top = s_.boxY + s_.boxH * 0.5f + out_.height * 0.5f; break;
      default: top = s_.boxY + out_.height; break;
    }
    for (size_t li = 0; li < lines_.size(); ++li) {
      const Line& l = lines_[li];
      const size_t endPiece = li + 1 < lines_.size() ? lines_[li + 1].firstPiece : out_.pieces.size();
      const float middle = top - l.height * 0.5f;
      top -= l.height;
      float left;
      switch (align) {
        case TextAlign::Left: left = s_.boxX; break;
        case TextAlign::Center: left = s_.boxX + (s_.boxW - l.width) * 0.5f; break;
        default: left = s_.boxX + s_.boxW - l.width; break;
      }
      if (endPiece - l.firstPiece == 1) {
        // One piece: let the renderer align it, so the line stays put whatever its real width.
        TextPiece& p = out_.pieces[l.firstPiece];
        p.align = align;
        p.y = middle;
        // For Center and Right the measured width cancels out, leaving the box's centre or right
        // edge.
        p.x = align == TextAlign::Left ? left : align == TextAlign::Center ? left + l.width * 0.5f : left + l.width;
        continue;
      }
      // Several pieces must follow one another, so each starts where the measured width of the
      // previous one ends. An empty line passes through here without placing anything.
      float x = left;
      for (size_t i = l.firstPiece; i < endPiece; ++i) {
        TextPiece& p = out_.pieces[i];
        p.align = TextAlign::Left;
        p.x = x;
        p.y = middle;
        x += p.width;
      }
    }
  }

  std::span<const TextRun> runs_;
  const TextLayoutSettings& s_;
  TextLayoutResult& out_;
  // Kept between calls so layout allocates nothing in steady use.
  static thread_local std::vector<Line> lines_;
};

thread_local std::vector<Line> LineBreaker::lines_;
}  // namespace

void LayoutText(std::span<const TextRun> runs, const TextLayoutSettings& settings, TextLayoutResult& out) {
  LineBreaker(runs, settings, out).Run();
}
