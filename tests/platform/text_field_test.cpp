/*
 * Checks where break_lines splits a text and how a TextField's line count follows its text and
 * wrap setting.
 */
#include "platform/display/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::platform {
namespace {

// Every glyph one em wide: line breaks become easy to predict.
class MonospaceMeasurer : public TextMeasurer {
 public:
  double line_width(std::string_view text, const TextStyle& style) const override {
    return static_cast<double>(text.size()) * style.size;
  }
};

TEST(TextFieldTest, BreakLines) {
  struct Case {
    std::string text;
    double wrap;
    std::vector<std::string> lines;
  };
  // At size 10 each byte is 10 wide: "uno dos" measures 70 and just fits a wrap of 70, while
  // adding " tres" would make 120. A wrap of 0 breaks at newlines only, and empty text still gives
  // one line.
  const Case cases[] = {
      {"JUG 1", 0, {"JUG 1"}},
      {"JUG 1", 100, {"JUG 1"}},
      {"uno dos tres", 70, {"uno dos", "tres"}},
      {"uno dos tres", 30, {"uno", "dos", "tres"}},
      {"larguisimo", 30, {"larguisimo"}},  // a word longer than the box stays whole
      {"a\nb c", 0, {"a", "b c"}},
      {"", 50, {""}},
  };
  MonospaceMeasurer mono;
  TextStyle style;
  style.size = 10;
  for (const Case& c : cases) EXPECT_EQ(break_lines(c.text, style, c.wrap, mono), c.lines) << c.text;
}

TEST(TextFieldTest, WrappingFieldCountsItsLines) {
  TextField field;
  field.set_font_size(14);
  field.set_box_width(80);
  field.set_text("JUG 1");
  field.set_wrap(true);
  EXPECT_EQ(field.num_lines(), 1);
  field.set_text("Margarita Fernandez de la Sierra");
  // The field is given no measurer here, so only a lower bound is asked for.
  EXPECT_GE(field.num_lines(), 2);
  field.set_wrap(false);
  EXPECT_EQ(field.num_lines(), 1);
}

}  // namespace
}  // namespace velmora::platform
