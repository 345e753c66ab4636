/*
 * Keeps the tree of display nodes and answers geometry and pointer questions about it. A parent
 * owns its children through shared pointers, while parent_ is a raw pointer back that attaching,
 * removing and destruction must keep in step. Changes to what is drawn climb parent_ to the root
 * and mark the stage there, so a detached tree changes without any repaint. Transforms run up the
 * tree for bounds, and their inverses run down it for hits.
 */
#include "platform/display/display_object.h"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.h"

namespace velmora::platform {

DisplayObject::DisplayObject() = default;

// Shared pointers held elsewhere can keep a child alive longer than this node, so its raw pointer
// back is cleared before it dangles.
DisplayObject::~DisplayObject() {
  for (auto& child : children_) child->parent_ = nullptr;
}

// Setting the value already held asks for no repaint; the other placement setters compare in the
// same way.
void DisplayObject::set_x(double x) {
  if (x_ != x) { x_ = x; mark_changed(); }
}
void DisplayObject::set_y(double y) {
  if (y_ != y) { y_ = y; mark_changed(); }
}
void DisplayObject::set_position(double x, double y) {
  set_x(x);
  set_y(y);
}
void DisplayObject::set_rotation(double degrees) {
  if (rotation_ != degrees) { rotation_ = degrees; mark_changed(); }
}
void DisplayObject::set_scale_x(double s) {
  if (scale_x_ != s) { scale_x_ = s; mark_changed(); }
}
void DisplayObject::set_scale_y(double s) {
  if (scale_y_ != s) { scale_y_ = s; mark_changed(); }
}
void DisplayObject::set_scale(double both) {
  set_scale_x(both);
  set_scale_y(both);
}
void DisplayObject::set_opacity(double opacity) {
  // Clamped before the comparison, so setting 1.5 on an opaque object counts as no change.
  opacity = std::clamp(opacity, 0.0, 1.0);
  if (opacity_ != opacity) { opacity_ = opacity; mark_changed(); }
}
void DisplayObject::set_visible(bool visible) {
  if (visible_ != visible) { visible_ = visible; mark_changed(); }
}

void DisplayObject::mark_changed() {
  if (Stage* s = stage()) s->mark_dirty();
}

void DisplayObject::mark_changed_in_place() {
  // Only its own picture changed; whatever lies on it is drawn again with it.
  if (const std::optional<Rect> own = content_bounds())
    mark_changed_within(*own);
  else
    mark_changed();
}

// The box is mapped with the placement held at the time of the call; for a turned object the area
// grows to the upright box around it.
void DisplayObject::mark_changed_within(const Rect& local_box) {
  if (Stage* s = stage()) s->mark_dirty_area(global_transform().map_bounds(local_box));
}

Stage* DisplayObject::stage() {
  DisplayObject* node = this;
  while (node->parent_) node = node->parent_;
  // Null when the root is not a Stage, which makes the marking functions do nothing.
  return dynamic_cast<Stage*>(node);
}

const Stage* DisplayObject::stage() const { return const_cast<DisplayObject*>(this)->stage(); }

void DisplayObject::add_child(Ptr child) { add_child_at(std::move(child), children_.size()); }

void DisplayObject::add_child_at(Ptr child, std::size_t index) {
  if (!child || child.get() == this) return;
  for (DisplayObject* p = this; p; p = p->parent_) {
    if (p == child.get()) return;  // would make a cycle
  }
  // A child already here is just restacked, without passing through a detached state.
  if (child->parent_ == this) {
    set_child_index(*child, index);
    return;
  }
  // The by-value `child` keeps the object alive while its old parent lets go of it.
  child->remove_from_parent();
  attach_child(std::move(child), std::min(index, children_.size()));
}

void DisplayObject::attach_child(Ptr child, std::size_t index) {
  child->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
  mark_changed();
}

bool DisplayObject::remove_child(const DisplayObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == &child; });
  if (it == children_.end()) return false;
  mark_changed();
  Ptr keep = *it;  // outlive the erase: the caller may hold only a raw reference
  keep->parent_ = nullptr;
  children_.erase(it);
  return true;
}

void DisplayObject::remove_all_children() {
  if (children_.empty()) return;
  mark_changed();
  // The old children are released when `old` goes out of scope, after this list is empty and their
  // parent pointers are cleared.
  std::vector<Ptr> old;
  old.swap(children_);
  for (auto& c : old) c->parent_ = nullptr;
}

void DisplayObject::remove_from_parent() {
  if (parent_) parent_->remove_child(*this);
}

int DisplayObject::child_index(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == &child) return static_cast<int>(i);
  }
  return -1;
}

void DisplayObject::set_child_index(const DisplayObject& child, std::size_t index) {
  int from = child_index(child);
  if (from < 0) return;
  Ptr keep = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  // The index counts places with the child already taken out: moving A to 1 in [A, B, C] gives [B,
  // A, C]. Anything past the end means last.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
  mark_changed();
}

// An object already on top is left alone, which saves a repaint. The parent's list can't be empty
// here, as it holds this object.
void DisplayObject::bring_to_front() {
  if (parent_ && parent_->children_.back().get() != this)
    parent_->set_child_index(*this, parent_->children_.size() - 1);
}

// All direct children are compared before any of them is searched, so a child wins over a deeper
// object of the same name under an earlier sibling.
DisplayObject* DisplayObject::find(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  for (const auto& c : children_) {
    if (DisplayObject* found = c->find(name)) return found;
  }
  return nullptr;
}

DisplayObject::Ptr DisplayObject::shared_child(const DisplayObject& child) const {
  for (const auto& c : children_) {
    if (c.get() == &child) return c;
  }
  return nullptr;
}

Affine DisplayObject::local_transform() const {
  return Affine::placement(x_, y_, rotation_, scale_x_, scale_y_);
}

Affine DisplayObject::global_transform() const {
  Affine m = local_transform();
  // Each ancestor multiplies from the left, so it acts after the placements beneath it.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->local_transform() * m;
  return m;
}

Point DisplayObject::global_to_local(Point p) const {
  Affine m = global_transform();
  // An object scaled to zero has no inverse; the origin is returned in that case.
  return m.invertible() ? m.inverse().apply(p) : Point{};
}

// Hidden children are left out, but this object's own visibility is not looked at, and masks do
// not shrink the box. The result is empty when nothing has content or when `space` cannot be
// inverted.
std::optional<Rect> DisplayObject::bounds_in(const DisplayObject* space) const {
  Affine to_space = global_transform();
  if (space) {
    Affine s = space->global_transform();
    if (!s.invertible()) return std::nullopt;
    to_space = s.inverse() * to_space;
  }
  std::optional<Rect> box;
  if (auto own = content_bounds()) box = to_space.map_bounds(*own);
  for (const auto& c : children_) {
    if (!c->visible_) continue;
    if (auto cb = c->bounds_in(space)) box = box ? box->united(*cb) : *cb;
  }
  return box;
}

// Measured from the content, so placement counts: content 100 by 50 turned by 90 degrees is about
// 50 wide. Zero when there is no content.
double DisplayObject::width() const {
  auto b = bounds_in(parent_);
  return b ? b->width : 0;
}

double DisplayObject::height() const {
  auto b = bounds_in(parent_);
  return b ? b->height : 0;
}

void DisplayObject::set_handler(PointerKind kind, PointerHandler handler) {
  // The kind's numeric value is the slot, so it must stay below the size of handlers_.
  handlers_[static_cast<std::size_t>(kind)] = std::move(handler);
}

bool DisplayObject::has_handler(PointerKind kind) const {
  return static_cast<bool>(handlers_[static_cast<std::size_t>(kind)]);
}

void DisplayObject::fire(const PointerEvent& event) {
  PointerHandler handler = handlers_[static_cast<std::size_t>(event.kind)];  // may detach itself
  if (!handler) return;
  // A copy is changed, so the caller's event keeps its own `current`.
  PointerEvent e = event;
  e.current = this;
  handler(e);
}

bool DisplayObject::content_contains(Point local) const {
  auto b = content_bounds();
  return b && b->contains(local);
}

void DisplayObject::set_mask(std::optional<Rect> box) {
  mask_ = box;
  mark_changed();
}

// Each level takes the point back through its own placement before testing, so the mask, the
// content and the children are all compared in local units. A hidden object, one that cannot be
// inverted, or a point outside the mask ends the search for the whole subtree.
DisplayObject* DisplayObject::hit(Point in_parent) {
  if (!visible_) return nullptr;
  Affine m = local_transform();
  if (!m.invertible()) return nullptr;
  Point local = m.inverse().apply(in_parent);
  if (mask_ && !mask_->contains(local)) return nullptr;
  if (!mouse_children_) {
    // The subtree answers as one object.
    if (!mouse_enabled_) return nullptr;
    if (content_contains(local)) return this;
    // covers() ignores the mouse flags, so a disabled child still counts as part of this object.
    for (const auto& child : children_) {
      if (child->visible_ && child->covers(local)) return this;
    }
    return nullptr;
  }
  // Later children lie on top, so they are asked first, and own content, which lies beneath them,
  // comes last. A disabled object still lets its children be hit.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (DisplayObject* found = (*it)->hit(local)) return found;
  }
  if (mouse_enabled_ && content_contains(local)) return this;
  return nullptr;
}

// Unlike hit(), this asks for no particular object: stacking order and mouse flags play no part.
bool DisplayObject::covers(Point in_parent) const {
  if (!visible_) return false;
  Affine m = local_transform();
  if (!m.invertible()) return false;
  Point local = m.inverse().apply(in_parent);
  if (mask_ && !mask_->contains(local)) return false;
  if (content_contains(local)) return true;
  return std::any_of(children_.begin(), children_.end(), [&](const Ptr& c) { return c->covers(local); });
}

}  // namespace velmora::platform
