/*
 * Estimates text widths from per-character averages and breaks text into lines with whichever
 * measurer is passed in. break_lines() splits at newlines first and hands each paragraph to
 * wrap_paragraph() when there is a width to wrap to.
 */
#include "platform/display/text_measurer.h"

namespace velmora::platform {

namespace {

// Widths in ems, close to a humanist sans-serif face.
double glyph_em(unsigned char c) {
  if (c == ' ') return 0.32;
  if (c == 'i' || c == 'l' || c == 'j' || c == '!' || c == '.' || c == ',' || c == '\'' || c == '|') return 0.28;
  if (c == 'm' || c == 'w' || c == 'M' || c == 'W') return 0.9;
  if (c >= 'A' && c <= 'Z') return 0.68;
  if (c >= '0' && c <= '9') return 0.64;
  return 0.56;
}

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

double EstimatedTextMeasurer::line_width(std::string_view text, const TextStyle& style) const {
  double ems = 0;
  for (unsigned char c : text) {
    // Only the first byte of a multi-byte character adds width, so an accented letter counts once,
    // as 0.56.
    if (!is_continuation(c)) ems += glyph_em(c);
  }
  // "Hi" at size 10 is (0.68 + 0.28) * 10 = 9.6, or about 10.37 in bold.
  return ems * style.size * (style.bold ? 1.08 : 1.0);
}

namespace {

// Greedy wrapping: words join the line until the next would make it too wide. The whole candidate
// is measured each time, not a sum of word widths, so the measurer sees the line as it would
// stand.
void wrap_paragraph(std::string_view para, const TextStyle& style, double wrap_width,
                    const TextMeasurer& measurer, std::vector<std::string>& out) {
  std::string line;
  std::size_t pos = 0;
  while (pos <= para.size()) {
    std::size_t space = para.find(' ', pos);
    std::string_view word = para.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
    std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // A word wider than the limit is not split: it gets a line of its own that exceeds wrap_width.
    if (!line.empty() && measurer.line_width(candidate, style) > wrap_width) {
      out.push_back(line);
      line = std::string(word);
    } else {
      line = std::move(candidate);
    }
    // Checked before pos moves on, since npos + 1 would wrap round to 0 and start the paragraph
    // again.
    if (space == std::string_view::npos) break;
    pos = space + 1;
  }
  // Pushed even when empty, so a blank paragraph keeps its line.
  out.push_back(line);
}

}  // namespace

std::vector<std::string> break_lines(std::string_view text, const TextStyle& style, double wrap_width,
                                     const TextMeasurer& measurer) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (wrap_width > 0) {
      wrap_paragraph(para, style, wrap_width, measurer, lines);
    } else {
      lines.emplace_back(para);
    }
    // Text ending in a newline goes round once more: "a\n" gives "a" and an empty line. Empty text
    // gives one empty line.
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace velmora::platform
