/*
 * Routes pointer input to display objects and, on each frame, steps the playing clips before
 * painting what changed. Pointer calls find a target with hit_test, then fire events at it and its
 * ancestors, holding references because handlers may change the tree. Stepping refills playing_,
 * which wants_frame, idle_frames and skip_frames then read to tell the loop whether frames matter.
 * A full repaint request outranks a dirty area, and painting clears both.
 */
#include "platform/display/stage.h"

#include <algorithm>

#include "platform/display/clip.h"

namespace velmora::platform {

namespace {

// The target and its ancestors up to the stage, kept alive while handlers run.
struct Chain {
  std::vector<DisplayObject*> nodes;
  // May hold fewer entries than nodes, since a node that no shared_ptr owns cannot be locked and
  // is then listed by raw pointer alone.
  std::vector<DisplayObject::Ptr> keep;
};

Chain chain_of(DisplayObject* target) {
  Chain chain;
  for (DisplayObject* n = target; n; n = n->parent()) {
    chain.nodes.push_back(n);
    if (auto shared = n->weak_from_this().lock()) chain.keep.push_back(std::move(shared));
  }
  return chain;
}

bool in_chain(const Chain& chain, const DisplayObject* node) {
  return std::find(chain.nodes.begin(), chain.nodes.end(), node) != chain.nodes.end();
}

}  // namespace

Stage::Stage(EventLoop& loop, StageSettings settings)
    : loop_(loop), settings_(settings), screen_resolution_x_(static_cast<int>(settings.width)) {
  loop_.add_frame_listener(*this);
}

Stage::~Stage() { loop_.remove_frame_listener(*this); }

void Stage::set_painter(StagePainter* painter) {
  painter_ = painter;
  dirty_ = true;
}

void Stage::set_text_measurer(const TextMeasurer* measurer) {
  measurer_ = measurer;
  dirty_ = true;
}

const TextMeasurer& Stage::text_measurer() const { return measurer_ ? *measurer_ : estimated_measurer_; }

DisplayObject* Stage::hit_test(Point p) {
  // Children are tried last to first, so where two overlap the later one wins.
  for (auto it = children().rbegin(); it != children().rend(); ++it) {
    if (DisplayObject* found = (*it)->hit(p)) return found;
  }
  return this;
}

void Stage::bubble(PointerKind kind, DisplayObject* from, DisplayObject* target, Point p) {
  Chain chain = chain_of(from);
  for (DisplayObject* node : chain.nodes) node->fire({kind, p, target, node});
}

// Compares the old and new chains, so only nodes entered or left get an event. Moving from child A
// to sibling B in panel P fires RollOut on A and RollOver on B, and nothing on P. RollOut runs
// innermost first, RollOver outermost first.
void Stage::update_hover(DisplayObject* target, Point p) {
  Chain now = target ? chain_of(target) : Chain{};
  Chain before;
  for (auto& weak : hovered_) {
    if (auto node = weak.lock()) {
      before.nodes.push_back(node.get());
      before.keep.push_back(node);
    }
  }
  // Replaced before any handler runs, so a handler that sends pointer input again starts from the
  // new chain.
  hovered_.clear();
  for (DisplayObject* node : now.nodes) {
    if (node != this) hovered_.push_back(node->weak_from_this());
  }
  for (DisplayObject* node : before.nodes) {
    if (!in_chain(now, node)) node->fire({PointerKind::RollOut, p, node, node});
  }
  for (auto it = now.nodes.rbegin(); it != now.nodes.rend(); ++it) {
    if (*it != this && !in_chain(before, *it)) (*it)->fire({PointerKind::RollOver, p, *it, *it});
  }
}

void Stage::pointer_move(Point p) {
  DisplayObject* target = hit_test(p);
  update_hover(target, p);
  bubble(PointerKind::Move, target, target, p);
}

void Stage::pointer_down(Point p) {
  DisplayObject* target = hit_test(p);
  update_hover(target, p);
  // A press on the stage itself is kept as a flag, which needs no shared owner as a weak pointer
  // would.
  stage_pressed_ = target == this;
  pressed_ = stage_pressed_ ? std::weak_ptr<DisplayObject>{} : target->weak_from_this();
  // Runs before the press handlers, so a field that takes the focus in its handler keeps it.
  keyboard_.pointer_down(target);
  bubble(PointerKind::Press, target, target, p);
}

void Stage::pointer_up(Point p) {
  DisplayObject* target = hit_test(p);
  auto pressed = pressed_.lock();
  DisplayObject* pressed_node = stage_pressed_ ? this : pressed.get();
  pressed_.reset();
  stage_pressed_ = false;
  // Captured before Release handlers run, so the Tap test uses the tree as it was at release.
  Chain release_chain = chain_of(target);
  bubble(PointerKind::Release, target, target, p);
  // Tap needs the release on the pressed node or a descendant: pressing a panel and releasing on
  // its child taps the panel, the reverse taps nothing. The stage check drops a node that a
  // Release handler removed.
  if (pressed_node && in_chain(release_chain, pressed_node) && pressed_node->stage() == this)
    bubble(PointerKind::Tap, pressed_node, pressed_node, p);
}

void Stage::pointer_leave() { update_hover(nullptr, {}); }

void Stage::pointer_wheel(Point p, double notches) {
  DisplayObject* target = hit_test(p);
  Chain chain = chain_of(target);
  for (DisplayObject* node : chain.nodes) node->fire({PointerKind::Wheel, p, target, node, notches});
}

void Stage::touch(double x, double y) {
  Point p{x, y};
  pointer_move(p);
  pointer_down(p);
  pointer_up(p);
  pointer_leave();
}

namespace {

// The playing clips in tree order, or nothing when one of them would run a
// callback (which may change the tree under a walk that holds no references).
bool playing_without_callbacks(DisplayObject& node, std::vector<Clip*>& out) {
  if (node.kind() == DisplayKind::Clip) {
    auto& clip = static_cast<Clip&>(node);
    if (clip.playing()) {
      if (clip.calls_back()) return false;
      out.push_back(&clip);
    }
  }
  for (const auto& child : node.children()) {
    if (!playing_without_callbacks(*child, out)) return false;
  }
  return true;
}

}  // namespace

void Stage::step_all_clips() {
  // Most frames only a glow or a spinner plays: step those without copying the tree.
  std::vector<Clip*> quiet;
  // The walk steps nothing, so giving up halfway is harmless: the partial list is dropped and
  // step_clips starts from the root.
  if (!playing_without_callbacks(*this, quiet)) return step_clips(*this);
  for (Clip* clip : quiet) {
    clip->advance_frame();
    if (clip->playing()) playing_.push_back(clip->weak_from_this());
  }
}

void Stage::step_clips(DisplayObject& node) {
  if (node.kind() == DisplayKind::Clip) {
    auto& clip = static_cast<Clip&>(node);
    clip.advance_frame();
    if (clip.playing()) playing_.push_back(clip.weak_from_this());
  }
  std::vector<Ptr> kids = node.children();  // a frame callback may change the tree
  for (auto& child : kids) {
    // Skips a child that an earlier sibling's callback removed or moved elsewhere.
    if (child->parent() == &node) step_clips(*child);
  }
}

bool Stage::wants_frame() const { return needs_paint() || !playing_.empty(); }

// The smallest count among the playing clips wins: with clips idle for 3 and 5 frames the result
// is 3. A pending paint gives 0.
int Stage::idle_frames() const {
  if (needs_paint()) return 0;
  int idle = kAllFramesIdle;
  for (const auto& weak : playing_) {
    auto node = weak.lock();
    // The cast holds because only clips are ever put into playing_.
    if (node && node->stage() == this) idle = std::min(idle, static_cast<const Clip&>(*node).idle_frames());
  }
  return idle;
}

void Stage::skip_frames(int count) {
  std::vector<std::weak_ptr<DisplayObject>> still;
  for (const auto& weak : playing_) {
    auto node = weak.lock();
    if (!node || node->stage() != this) continue;
    auto& clip = static_cast<Clip&>(*node);
    clip.skip_frames(count);
    if (clip.playing()) still.push_back(weak);
  }
  playing_ = std::move(still);
}

void Stage::mark_dirty_area(const Rect& area) {
  // Areas merge into one box covering both, which may include unchanged space between them.
  dirty_area_ = dirty_area_ ? dirty_area_->united(area) : area;
}

void Stage::on_frame() {
  keyboard_.drop_if_detached(*this);
  // Stepping only appends, so without this clips would pile up as duplicates.
  playing_.clear();
  step_all_clips();
  if (dirty_) {
    paint_now();
  } else if (dirty_area_) {
    const Rect area = *dirty_area_;
    // Cleared even without a painter; otherwise needs_paint would stay true and no frame would
    // count as idle.
    dirty_area_.reset();
    if (painter_) painter_->paint_area(*this, area);
  }
}

void Stage::paint_now() {
  dirty_ = false;
  dirty_area_.reset();
  if (painter_) painter_->paint(*this);
}

}  // namespace velmora::platform
