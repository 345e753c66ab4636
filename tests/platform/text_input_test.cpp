// The input field on the headless stage: typing, editing by key, the
// longest allowed text, scrolling, submit and cancel, and the focus.
#include "platform/display/text_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/headless_stage.h"
#include "platform/display/text_input_utf8.h"

namespace velmora::platform {
namespace {

// Every character one em wide, whatever its bytes: caret places are easy to predict.
class MonospaceMeasurer : public TextMeasurer {
 public:
  double line_width(std::string_view text, const TextStyle& style) const override {
    return static_cast<double>(count_characters(text)) * style.size;
  }
};

TEST(TextInputUtf8Test, TypedCharactersKeepValidPrintableOnesUpToTheLimit) {
  struct Case {
    std::string typed;
    std::size_t max;
    std::string kept;
  };
  const Case cases[] = {
      {"hola", 10, "hola"},
      {"año €😀", 10, "año €😀"},
      {"a\nb\tc\r\x7f", 10, "abc"},           // control characters never go in
      {"\xc2\x85x", 10, "x"},                  // nor C1 controls
      {"a\xff\xfe" "b", 10, "ab"},             // stray bytes are dropped
      {"\xc0\xaf" "c", 10, "c"},               // an overlong slash is no character
      {"\xed\xa0\x80" "d", 10, "d"},           // nor a lone surrogate
      {"\xe2\x82", 10, ""},                    // a character cut short
      {"ññññ", 3, "ñññ"},                      // the limit counts characters, not bytes
      {"😀😀", 1, "😀"},
  };
  for (const Case& c : cases) EXPECT_EQ(typed_characters(c.typed, c.max), c.kept) << c.typed;
  const std::string s = "añ€😀";
  std::vector<std::size_t> forward{0};
  while (forward.back() < s.size()) forward.push_back(next_character(s, forward.back()));
  EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 6, 10}));
  std::vector<std::size_t> back{s.size()};
  while (back.back() > 0) back.push_back(previous_character(s, back.back()));
  EXPECT_EQ(back, (std::vector<std::size_t>{10, 6, 3, 1, 0}));
}

class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.stage.set_text_measurer(&mono_);
    auto panel = std::make_shared<DisplayObject>();
    panel->set_position(50, 100);
    auto field = std::make_shared<TextField>();
    field->set_name("txt");
    field->set_position(20, 30);
    field->set_box_width(100);
    field->set_font_size(10);
    panel->add_child(std::make_shared<DisplayObject>());
    panel->add_child(field);
    h_.stage.add_child(panel);
    panel_ = panel;
    input_ = TextInput::replace(*field, 12);
    h_.stage.keyboard().set_on_change([this](bool on) { changes_.push_back(on); });
  }
  void type(std::string_view s) { h_.stage.keyboard().text(s); }
  bool key(Key k) { return h_.stage.keyboard().key({k}); }
  void press_field(double local_x) { h_.stage.touch(50 + 20 + local_x, 100 + 30 + 5); }

  HeadlessStage h_;
  MonospaceMeasurer mono_;
  std::shared_ptr<DisplayObject> panel_;
  std::shared_ptr<TextInput> input_;
  std::vector<bool> changes_;
};

TEST_F(TextInputTest, TakesTheFieldsPlaceAndShowsTheTextFromIt) {
  ASSERT_TRUE(input_);
  EXPECT_EQ(panel_->child_index(*input_), 1);
  EXPECT_EQ(panel_->find("txt"), &input_->field());
  EXPECT_EQ(input_->x(), 20);
  EXPECT_EQ(input_->y(), 30);
  EXPECT_FALSE(input_->focused());
  EXPECT_FALSE(key(Key::enter)) << "no field has the focus: the key is the app's";
  type("ignored");
  EXPECT_EQ(input_->text(), "");
}

TEST_F(TextInputTest, TypingAndEditingKeysChangeTheTextAtTheCaret) {
  press_field(0);
  ASSERT_TRUE(input_->focused());
  EXPECT_EQ(changes_, std::vector<bool>{true});
  type("holá");
  for (Key k : {Key::left, Key::left, Key::backspace}) EXPECT_TRUE(key(k));
  type("X");
  EXPECT_EQ(input_->text(), "hXlá");
  key(Key::del);
  EXPECT_EQ(input_->text(), "hXá");
  key(Key::end);
  key(Key::backspace);  // the two bytes of one character go together
  EXPECT_EQ(input_->text(), "hX");
  key(Key::home);
  type("¡");
  EXPECT_EQ(input_->text(), "¡hX");
  EXPECT_EQ(input_->field().text(), "¡hX");
  for (Key k : {Key::r, Key::space, Key::up, Key::tab}) EXPECT_TRUE(key(k)) << "taken, not typed";
  EXPECT_EQ(input_->text(), "¡hX");
}

TEST_F(TextInputTest, NoMoreCharactersThanAllowedGoIn) {
  input_->focus();
  type("0123456789");
  type("ñññ");  // two of three fit
  EXPECT_EQ(input_->text(), "0123456789ññ");
  key(Key::home);
  type("a");
  EXPECT_EQ(input_->text(), "0123456789ññ");
  input_->set_text("una línea mucho más larga que el campo");
  EXPECT_EQ(input_->text(), "una línea mu");
  EXPECT_EQ(input_->caret(), input_->text().size());
}

TEST_F(TextInputTest, LongTextScrollsSoTheCaretStaysInTheBox) {
  input_->focus();
  type("abcdefghijkl");  // 120 units in a box of 100
  EXPECT_DOUBLE_EQ(input_->scroll(), 120 + 1.5 - 100);
  key(Key::home);
  EXPECT_DOUBLE_EQ(input_->scroll(), 0);
  for (int i = 0; i < 11; ++i) key(Key::right);
  EXPECT_DOUBLE_EQ(input_->scroll(), 110 + 1.5 - 100);
  press_field(5);  // nearest "b|c" of the scrolled text; it stays in sight
  EXPECT_EQ(input_->caret(), 2u);
  EXPECT_DOUBLE_EQ(input_->scroll(), 110 + 1.5 - 100);
  EXPECT_EQ(input_->mask()->width, 100);
}

TEST_F(TextInputTest, EnterSubmitsEscCancelsAndComposingIsNotYetText) {
  int submits = 0, cancels = 0;
  input_->set_on_submit([&] { ++submits; });
  input_->focus();
  type("ho");
  h_.stage.keyboard().composition("la");
  EXPECT_EQ(input_->text(), "ho");
  EXPECT_EQ(input_->field().text(), "hola");
  key(Key::enter);  // the input method's own Enter
  EXPECT_EQ(submits, 0);
  type("la");
  EXPECT_EQ(input_->text(), "hola");
  key(Key::enter);
  h_.stage.keyboard().key({Key::enter, true, true});  // held down: once
  EXPECT_EQ(submits, 1);
  key(Key::escape);  // nothing listens: only the focus goes
  EXPECT_FALSE(input_->focused());
  input_->set_on_cancel([&] { ++cancels; });
  input_->focus();
  key(Key::escape);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(input_->text(), "hola");
}

TEST_F(TextInputTest, FocusGoesWithAPressElsewhereOrTheFieldLeavingTheStage) {
  press_field(10);
  EXPECT_TRUE(input_->focused());
  press_field(30);  // on the field again: it keeps it
  h_.stage.touch(400, 600);
  EXPECT_FALSE(input_->focused());
  EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
  input_->focus();
  panel_->remove_from_parent();
  h_.loop.advance(100);
  EXPECT_FALSE(input_->focused());
  EXPECT_EQ(h_.stage.keyboard().current(), nullptr);
  EXPECT_EQ(changes_, (std::vector<bool>{true, false, true, false}));
  input_->focus();  // off the stage: nothing to focus
  EXPECT_FALSE(input_->focused());
}

}  // namespace
}  // namespace velmora::platform
