/*
 * Sends pointer input through a headless stage and checks which handlers run, in what order and
 * with what event data. Fixture puts two boxes on a panel and has a Recorder watch both, so a
 * gesture becomes a list such as "a.over", "a.press" that is compared as a whole. The later tests
 * set handlers of their own to look at bubbling, removal during a press and reattaching.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/headless_stage.h"

namespace velmora::platform {
namespace {

std::shared_ptr<Clip> make_box(double x, double y) {
  ClipFrame frame{{{"ui/box.svg", {0, 0, 100, 100}}}};
  auto clip = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(1, frame));
  clip->set_position(x, y);
  return clip;
}

// Records every handler call as "<object>.<kind>".
struct Recorder {
  std::vector<std::string> log;
  // The handlers keep a pointer to this Recorder, so it must stay at its address while events
  // arrive. Each takes its own copy of entry, which ends with the loop pass.
  void watch(DisplayObject& object, const std::string& name) {
    const std::pair<PointerKind, const char*> kinds[] = {
        {PointerKind::Press, "press"},       {PointerKind::Release, "release"}, {PointerKind::Tap, "tap"},
        {PointerKind::RollOver, "over"},     {PointerKind::RollOut, "out"}};
    for (auto [kind, label] : kinds) {
      std::string entry = name + "." + label;
      object.set_handler(kind, [this, entry](const PointerEvent&) { log.push_back(entry); });
    }
  }
};

// Box a covers x 0 to 100 and b covers 200 to 300; the gap between them is where a gesture slides
// off.
struct Fixture {
  HeadlessStage h;
  std::shared_ptr<DisplayObject> panel = std::make_shared<DisplayObject>();
  std::shared_ptr<Clip> a = make_box(0, 0);
  std::shared_ptr<Clip> b = make_box(200, 0);
  Recorder rec;
  Fixture() {
    panel->add_child(a);
    panel->add_child(b);
    h.stage.add_child(panel);
    rec.watch(*a, "a");
    rec.watch(*b, "b");
  }
};

TEST(PointerTest, GesturesGiveTheseHandlerCalls) {
  struct Case {
    std::string name;
    std::function<void(Stage&)> gesture;
    std::vector<std::string> expected;
  };
  // A tap needs press and release on the same object: releasing on b gives b.release but no tap,
  // while sliding off a and back still gives a.tap. Moving within a box adds no second "over".
  const std::vector<Case> cases = {
      {"touch", [](Stage& s) { s.touch(50, 50); }, {"a.over", "a.press", "a.release", "a.tap", "a.out"}},
      {"press on a, release on b",
       [](Stage& s) {
         s.pointer_down({50, 50});
         s.pointer_move({250, 50});
         s.pointer_up({250, 50});
       },
       {"a.over", "a.press", "a.out", "b.over", "b.release"}},
      {"press, slide off and back, release",
       [](Stage& s) {
         s.pointer_down({50, 50});
         s.pointer_move({150, 50});
         s.pointer_move({60, 60});
         s.pointer_up({60, 60});
       },
       {"a.over", "a.press", "a.out", "a.over", "a.release", "a.tap"}},
      {"mouse hover and leave", [](Stage& s) {
         s.pointer_move({50, 50});
         s.pointer_move({55, 55});
         s.pointer_leave();
       }, {"a.over", "a.out"}},
      {"touch on empty stage", [](Stage& s) { s.touch(150, 300); }, {}},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.gesture(f.h.stage);
    EXPECT_EQ(f.rec.log, c.expected) << c.name;
  }
}

TEST(PointerTest, PressAndTapBubbleToAncestorsWithTheTarget) {
  Fixture f;
  std::vector<std::string> seen;
  f.panel->set_on_tap([&](const PointerEvent& e) {
    seen.push_back(std::string("panel tap from ") + (e.target == f.b.get() ? "b" : "?"));
  });
  // The stage comes first in the list because the press is delivered before the tap.
  f.h.stage.set_on_press([&](const PointerEvent& e) {
    seen.push_back(std::string("stage press, current is stage: ") + (e.current == &f.h.stage ? "yes" : "no"));
  });
  f.h.stage.touch(250, 50);
  EXPECT_EQ(seen, (std::vector<std::string>{"stage press, current is stage: yes", "panel tap from b"}));
}

TEST(PointerTest, HandlerThatRemovesItsObjectEndsTheGestureSafely) {
  Fixture f;
  int taps = 0;
  // Captures a raw pointer, as a shared_ptr held by the object's own handler would keep it alive
  // in a cycle.
  f.a->set_on_press([raw = f.a.get()](const PointerEvent&) { raw->remove_from_parent(); });
  f.a->set_on_tap([&](const PointerEvent&) { ++taps; });
  std::weak_ptr<Clip> weak = f.a;
  // Leaves the panel's reference to hold the box, so removal in the press handler lets it be
  // destroyed.
  f.a.reset();
  f.h.stage.touch(50, 50);
  EXPECT_EQ(taps, 0);
  EXPECT_TRUE(weak.expired());
}

TEST(PointerTest, DetachedHandlerCanBeAttachedAgain) {
  // A button that disables itself while its dialog is open, then comes back.
  Fixture f;
  int opened = 0;
  std::function<void(const PointerEvent&)> open = [&](const PointerEvent&) {
    ++opened;
    f.a->clear_handler(PointerKind::Tap);
  };
  f.a->set_on_tap(open);
  f.h.stage.touch(50, 50);
  // The first tap cleared its own handler, so this touch must not raise the count.
  f.h.stage.touch(50, 50);
  EXPECT_EQ(opened, 1);
  f.a->set_on_tap(open);
  f.h.stage.touch(50, 50);
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace velmora::platform
