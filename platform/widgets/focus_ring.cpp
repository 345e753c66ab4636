/*
 * Turns keys into a walk over the pressable controls and draws the mark on the chosen one. key()
 * hands each key to step(), go() or press(), and all three ask candidates() for a fresh list from
 * the display tree, so no list of controls is kept that could go stale. Between keys only a weak
 * reference to the control and one reusable ring object remain. focus() is where both change: it
 * detaches the ring, records the control, measures it and hangs the ring under it.
 */
#include "platform/widgets/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::platform {
namespace {

const Color kRingColor = Color::rgb(0xffd23f);
const Color kEdgeColor = Color::rgb(0x1a1408);
constexpr double kRingWidth = 3;   // stage units
constexpr double kEdgeWidth = 5;
constexpr double kOutside = 4;     // between the control's box and the ring
constexpr double kSameRow = 12;    // middles this close in height read as one row

bool pressable(const DisplayObject& o) {
  return o.mouse_enabled() && (o.has_handler(PointerKind::Tap) || o.has_handler(PointerKind::Press) ||
                               o.has_handler(PointerKind::Release));
}

bool shown(const DisplayObject* o) {
  for (; o; o = o->parent())
    if (!o->visible()) return false;
  return true;
}

// Gives nullopt for an object without a box or with an empty one. Code that dereferences the
// result relies on candidates() having dropped such objects through reachable().
std::optional<Point> middle(const DisplayObject& o) {
  const auto box = o.bounds_in(nullptr);
  if (!box || box->width <= 0 || box->height <= 0) return std::nullopt;
  return Point{box->x + box->width / 2, box->y + box->height / 2};
}

// A finger at its middle would reach it: nothing covers it there.
bool reachable(Stage& stage, DisplayObject& o) {
  const auto m = middle(o);
  if (!m || m->x < 0 || m->y < 0 || m->x > stage.stage_width() || m->y > stage.stage_height()) return false;
  // The hit may land on a child, such as a label on a button, so the walk up through the parents
  // lets it count for the control.
  for (DisplayObject* p = stage.hit_test(*m); p; p = p->parent())
    if (p == &o) return true;
  return false;
}

void collect(DisplayObject& node, const DisplayObject* ring, std::vector<DisplayObject*>& out) {
  // An invisible node ends the descent, because its children are not shown either.
  if (!node.visible() || &node == ring) return;
  if (pressable(node)) out.push_back(&node);
  for (const auto& child : node.children()) collect(*child, ring, out);
}

// Rows from top to bottom, each from left to right.
void reading_order(std::vector<std::pair<Point, DisplayObject*>>& items) {
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
  for (auto row = items.begin(); row != items.end();) {
    // A row is measured from its topmost item, not from neighbour to neighbour: middles at heights
    // 100, 110 and 115 give a row of the first two, and 115 starts the next (15 > 12). The first
    // item differs from itself by 0, so a row holds at least one item and the loop advances.
    auto end = std::find_if(row, items.end(), [&](const auto& i) { return i.first.y - row->first.y > kSameRow; });
    std::stable_sort(row, end, [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
    row = end;
  }
}

// How far `to` lies the arrow's way from `from`; infinite when not that way.
double distance_along(Key arrow, Point from, Point to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const bool across = arrow == Key::left || arrow == Key::right;
  const double ahead = arrow == Key::left ? -dx : arrow == Key::right ? dx : arrow == Key::up ? -dy : dy;
  if (ahead <= 1) return std::numeric_limits<double>::infinity();
  // Sideways offset costs double, which favours controls straight ahead: for the right arrow, one
  // at dx 100, dy 30 scores 160 and loses to one at dx 140, dy 0.
  return ahead + 2 * std::abs(across ? dy : dx);
}

}  // namespace

FocusRing::FocusRing(Stage& stage) : stage_(stage) {}

// The control holds the ring as a child, so without this it would stay on display after the
// FocusRing is gone.
FocusRing::~FocusRing() { remove_ring(); }

// Kept as a plain pointer and dereferenced by candidates(), so the scope must outlive its use here
// or be replaced first.
void FocusRing::set_scope(const DisplayObject* scope) { scope_ = scope; }

std::vector<DisplayObject*> FocusRing::candidates() const {
  std::vector<DisplayObject*> all;
  // collect() looks only from the root downwards, so a hidden ancestor of the scope has to be
  // caught here.
  if (scope_ && !shown(scope_)) return all;
  DisplayObject& root = scope_ ? const_cast<DisplayObject&>(*scope_) : static_cast<DisplayObject&>(stage_);
  collect(root, ring_.get(), all);
  std::vector<std::pair<Point, DisplayObject*>> items;
  for (DisplayObject* o : all)
    if (reachable(stage_, *o)) items.emplace_back(*middle(*o), o);
  reading_order(items);
  std::vector<DisplayObject*> out;
  for (const auto& [at, o] : items) out.push_back(o);
  return out;
}

DisplayObject* FocusRing::focused() const {
  const auto control = focused_.lock();
  if (!control) return nullptr;
  const auto now = candidates();
  return std::find(now.begin(), now.end(), control.get()) != now.end() ? control.get() : nullptr;
}

const DisplayObject* FocusRing::ring() const { return ring_ && ring_->parent() ? ring_.get() : nullptr; }

bool FocusRing::key(const KeyEvent& e) {
  switch (e.key) {
    case Key::tab: if (e.down) step(e.shift ? -1 : 1); return true;
    case Key::left:
    case Key::right:
    case Key::up:
    // The release of a handled key also returns true, though only the way down acts.
    case Key::down: if (e.down) go(e.key); return true;
    case Key::enter:
    case Key::space: if (e.down && !e.repeat) press(); return true;
    default: return false;
  }
}

void FocusRing::step(int by) {
  const auto all = candidates();
  if (all.empty()) return remove_ring();
  const auto at = std::find(all.begin(), all.end(), focused());
  if (at == all.end()) return focus(by > 0 ? all.front() : all.back());
  const auto n = static_cast<long>(all.size());
  // Adding n keeps the remainder from going negative: from index 0 of 3, a step of -1 gives (0 - 1
  // + 3) % 3 = 2, the last control.
  focus(all[static_cast<std::size_t>(((at - all.begin()) + by + n) % n)]);
}

void FocusRing::go(Key arrow) {
  DisplayObject* from = focused();
  if (!from) return step(1);
  const Point here = *middle(*from);
  DisplayObject* best = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (DisplayObject* o : candidates()) {
    // The starting control gets the current best as its distance, so it can't pass the strict
    // comparison below. On a tie the earlier one in reading order stays.
    const double d = o == from ? nearest : distance_along(arrow, here, *middle(*o));
    if (d < nearest) nearest = d, best = o;
  }
  if (best) focus(best);
}

// As a finger would: the handlers run as for a tap at its middle.
void FocusRing::press() {
  DisplayObject* control = focused();
  if (!control) return step(1);
  // focused() has just confirmed that a hit at this point leads to the control.
  const Point at = *middle(*control);
  stage_.touch(at.x, at.y);
}

void FocusRing::focus(DisplayObject* control) {
  // Detached before measuring, so a ring already on this control can't widen the box it is fitted
  // to.
  remove_ring();
  focused_ = control->shared_from_this();
  const auto local = control->bounds_in(control);
  const auto global = control->bounds_in(nullptr);
  if (!local || !global || local->width <= 0) return;
  if (!ring_) {
    ring_ = std::make_shared<DisplayObject>();
    ring_->set_name("focus_ring");
    ring_->set_mouse_enabled(false);
    // The edge goes in before the gold and lies beneath it; being 5 wide against 3, it shows 1
    // unit on either side.
    edge_ = std::make_shared<RectangleShape>(Rect{}, kEdgeColor, kEdgeWidth);
    gold_ = std::make_shared<RectangleShape>(Rect{}, kRingColor, kRingWidth);
    ring_->add_child(edge_);
    ring_->add_child(gold_);
  }
  // Stage units into the control's own, which may be scaled.
  const double unit = local->width / global->width;
  const double out = kOutside * unit;
  const Rect around{local->x - out, local->y - out, local->width + 2 * out, local->height + 2 * out};
  edge_->set_line_width(kEdgeWidth * unit);
  gold_->set_line_width(kRingWidth * unit);
  edge_->set_rect(around);
  gold_->set_rect(around);
  control->add_child(ring_);
}

void FocusRing::remove_ring() {
  if (ring_ && ring_->parent()) ring_->remove_from_parent();
}

}  // namespace velmora::platform
