/*
 * Loads JSON descriptions of display objects into a library and checks the objects it creates from
 * them by name. Loading returns a list of messages, empty when all went well, and a faulty entry
 * is dropped without taking its neighbours along. References between entries are followed when an
 * object is created, so an unknown, circular or multiplying one passes loading and is dealt with
 * in create(). Most tests feed text straight to load_text(); the first loads the test assets from
 * disk.
 */
#include "platform/display/library.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/rectangle_shape.h"
#include "platform/display/text_field.h"

namespace velmora::platform {
namespace {

// A plain substring search over all messages, so tests depend on a key word and not on the exact
// wording. An empty list gives false.
bool mentions(const std::vector<std::string>& errors, const std::string& word) {
  for (const auto& e : errors) {
    if (e.find(word) != std::string::npos) return true;
  }
  return false;
}

TEST(LibraryTest, ShippedCardClipAndDrawPile) {
  Library library(VELMORA_TEST_ASSETS);
  // Compared with an empty list rather than tested with empty(), so a failure prints the messages
  // themselves.
  EXPECT_EQ(library.load_all(), std::vector<std::string>{});
  auto carta = library.create_clip("carta");
  ASSERT_TRUE(carta);
  EXPECT_EQ(carta->total_frames(), 141);
  struct Case {
    int frame;
    std::string art;
  };
  // Frames count from 1 and match the number in the file name. The samples include the first and
  // the last of the 141.
  for (const Case& c : {Case{1, "cards/card-1.svg"}, Case{41, "cards/card-41.svg"}, Case{91, "cards/card-91.svg"},
                        Case{140, "cards/card-140.svg"}, Case{141, "cards/card-141.svg"}}) {
    carta->show_frame(c.frame);
    // Must hold before layers[0] is read.
    ASSERT_EQ(carta->frame().layers.size(), 1u);
    EXPECT_EQ(carta->frame().layers[0].file, c.art);
  }
  // Placed by the middle of its top edge, 100 x 148 at scale 1.
  Rect r = *carta->content_bounds();
  EXPECT_EQ(r.x, -50);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(r.width, 100);
  EXPECT_EQ(r.height, 148);
  auto taco = library.create_clip("taco");
  ASSERT_TRUE(taco);
  EXPECT_EQ(taco->total_frames(), 3);
}

// Each faulty entry is loaded next to a valid one. The message has to name both the entry and what
// is wrong with it, and only the faulty entry may be missing afterwards.
TEST(LibraryTest, BadEntriesAreReportedAndLeftOut) {
  struct Case {
    std::string entry;  // JSON of the bad entry "bad"
    std::string message_word;
  };
  const Case cases[] = {
      {R"({"kind": "banana"})", "banana"},
      {R"({"kind": "clip"})", "frames"},
      {R"({"kind": "clip", "frames": []})", "frames"},
      {R"({"kind": "clip", "frames": [{"art": 5, "rect": [0,0,1,1]}]})", "art"},
      {R"({"kind": "clip", "frames": [{"art": "a.svg", "rect": [0,0,1]}]})", "rect"},
      {R"({"kind": "clip", "frames": [{"art": "../../etc/passwd", "rect": [0,0,1,1]}]})", "inside"},
      {R"({"kind": "clip", "frames": {"count": 1000000, "art": "a.svg", "rect": [0,0,1,1]}})", "count"},
      {R"({"kind": "clip", "frames": [{"art": "a.svg", "rect": [0,0,1,1]}], "frame": 2})", "frame"},
      {R"({"kind": "text", "size": -3})", "size"},
      {R"({"kind": "text", "align": "middle"})", "align"},
      {R"({"kind": "rect", "rect": [0,0,10,10], "line": "red"})", "line"},
      {R"({"x": "ten"})", "'x'"},
      {R"({"children": [{"kind": "text", "color": "#12"}]})", "color"},
      {R"({"use": "carta"})", "use"},
      {R"([1, 2])", "object"},
  };
  for (const Case& c : cases) {
    // The folder does not matter here because load_text() gets its JSON directly.
    Library library("/nonexistent");
    auto errors = library.load_text(R"({"entries": {"good": {"kind": "sprite"}, "bad": )" + c.entry + "}}", "t.json");
    EXPECT_TRUE(mentions(errors, c.message_word)) << c.entry << " -> " << (errors.empty() ? "no error" : errors[0]);
    EXPECT_TRUE(mentions(errors, "bad")) << c.entry;
    EXPECT_FALSE(library.has("bad")) << c.entry;
    EXPECT_TRUE(library.has("good")) << c.entry;
  }
}

// Covers text that does not parse, such as "" and "{", and valid JSON of the wrong shape, such as
// a list, null or a number where the entries belong. Each must give a message and leave no names
// behind.
TEST(LibraryTest, UnreadableFilesGiveErrors) {
  struct Case {
    std::string text;
  };
  for (const Case& c : {Case{""}, Case{"{"}, Case{"[]"}, Case{"null"}, Case{"{\"entries\": 3}"}}) {
    Library library("/nonexistent");
    EXPECT_FALSE(library.load_text(c.text, "broken.json").empty()) << c.text;
    EXPECT_TRUE(library.names().empty());
  }
  Library missing("/nonexistent");
  // A missing folder is reported in the returned list, and an unknown name then gives a null
  // object, so callers have to check what create() returns.
  EXPECT_FALSE(missing.load_all().empty());
  EXPECT_EQ(missing.create("anything"), nullptr);
}

// One entry exercises named children, a shared style, a reference with its own placement, and two
// references that cannot be resolved fully: one to a name that does not exist and one back to the
// screen itself.
TEST(LibraryTest, ScreenWithNamedChildrenStylesAndUses) {
  Library library("/nonexistent");
  auto errors = library.load_text(R"({
    "styles": {"nombre": {"size": 14, "color": "#ffffff", "bold": true, "align": "center"}},
    "entries": {
      "boton": {"kind": "clip", "frames": [{"art": "ui/b1.svg", "rect": [0,0,80,40]},
                                           {"art": "ui/b2.svg", "rect": [0,0,80,40]}]},
      "pantalla": {"children": [
        {"name": "jugar_bt", "use": "boton", "x": 277, "y": 582, "scale": 0.5, "visible": false},
        {"name": "nombre", "kind": "text", "style": "nombre", "size": 18, "text": "JUG 1", "width": 90,
         "wrap": true, "x": 5, "y": 54},
        {"name": "marco", "kind": "rect", "rect": [0,0,80,112], "line": "#ff0000", "line_width": 6},
        {"name": "hueco", "use": "no_such_entry"},
        {"name": "lazo", "use": "pantalla"}
      ]}
    }})",
                                  "screen.json");
  // Neither the unresolvable references nor art files absent from this folder count as loading
  // errors.
  EXPECT_EQ(errors, std::vector<std::string>{});
  auto screen = library.create("pantalla");
  ASSERT_TRUE(screen);
  auto* button = screen->find_as<Clip>("jugar_bt");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->total_frames(), 2);
  EXPECT_EQ(button->x(), 277);
  // The single "scale" value must reach the vertical axis as well.
  EXPECT_EQ(button->scale_y(), 0.5);
  EXPECT_FALSE(button->visible());
  // Finding the child by type also proves that "kind" chose the right class. The style and the
  // child share the name "nombre" without a clash.
  auto* name = screen->find_as<TextField>("nombre");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "JUG 1");
  EXPECT_EQ(name->style().size, 18);  // the entry's own size wins over the style's
  EXPECT_TRUE(name->style().bold);
  EXPECT_EQ(name->style().align, TextAlign::Center);
  EXPECT_EQ(name->style().color, Color::rgb(0xffffff));
  auto* frame = screen->find_as<RectangleShape>("marco");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->line_width(), 6);
  // An unknown or looping reference still gives a findable object.
  EXPECT_NE(screen->find("hueco"), nullptr);
  EXPECT_NE(screen->find("lazo"), nullptr);
  // Each creation is a new object.
  EXPECT_NE(library.create("pantalla"), screen);
}

}  // namespace
}  // namespace velmora::platform

namespace velmora::platform {
namespace {

// The text itself is small, 25 entries, and has no loop, so detecting cycles would not stop it.
// The test passes if create() comes back with an object at all; it does not fix where the tree is
// cut.
TEST(LibraryTest, ReferencesThatMultiplyAreCut) {
  // Each level uses the next twice: 2^24 objects if nothing stopped it.
  std::string entries;
  // Builds entries such as "n0": {"children": [{"use": "n1"}, {"use": "n1"}]}, each ending in a
  // comma, which is why the empty "n24" is added last without one.
  for (int i = 0; i < 24; ++i) {
    std::string next = "n" + std::to_string(i + 1);
    entries += "\"n" + std::to_string(i) + "\": {\"children\": [{\"use\": \"" + next + "\"}, {\"use\": \"" + next +
               "\"}]},";
  }
  entries += "\"n24\": {}";
  Library library("/nonexistent");
  EXPECT_TRUE(library.load_text("{\"entries\": {" + entries + "}}", "bomb.json").empty());
  auto object = library.create("n0");
  ASSERT_TRUE(object);
}

}  // namespace
}  // namespace velmora::platform
