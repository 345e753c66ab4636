#pragma once
// A node of the display list: placement in its parent (position, rotation in
// degrees clockwise, horizontal and vertical scale), opacity, visibility,
// children in stacking order (last on top), a name, and pointer handlers.
// A plain DisplayObject draws nothing itself; clips, text fields and rectangles
// add content. Press and release bubble from the target up to the stage; a tap
// is a press and release on the same object; roll-over and roll-out fire as the
// pointer enters and leaves an object (a lifted finger leaves).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/pointer_event.h"

namespace velmora::platform {

class Stage;

enum class DisplayKind { Container, Clip, Text, Rectangle };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  using Ptr = std::shared_ptr<DisplayObject>;

  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  virtual DisplayKind kind() const { return DisplayKind::Container; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  double x() const { return x_; }
  double y() const { return y_; }
  void set_x(double x);
  void set_y(double y);
  void set_position(double x, double y);
  double rotation() const { return rotation_; }
  void set_rotation(double degrees);
  double scale_x() const { return scale_x_; }
  double scale_y() const { return scale_y_; }
  void set_scale_x(double s);
  void set_scale_y(double s);
  void set_scale(double both);
  // 0..1; multiplies with the parents'.
  double opacity() const { return opacity_; }
  void set_opacity(double opacity);
  bool visible() const { return visible_; }
  void set_visible(bool visible);
  // A mask: children show and answer the pointer only inside this box of
  // local units (drawn clipped while the object is upright and unturned).
  const std::optional<Rect>& mask() const { return mask_; }
  void set_mask(std::optional<Rect> box);

  // Tree. Adding a child that has a parent moves it.
  DisplayObject* parent() const { return parent_; }
  const std::vector<Ptr>& children() const { return children_; }
  std::size_t num_children() const { return children_.size(); }
  void add_child(Ptr child);
  void add_child_at(Ptr child, std::size_t index);
  bool remove_child(const DisplayObject& child);
  void remove_all_children();
  void remove_from_parent();
  bool has_child(const DisplayObject& child) const { return child.parent_ == this; }
  int child_index(const DisplayObject& child) const;  // -1 when not a child
  void set_child_index(const DisplayObject& child, std::size_t index);
  // Puts this object on top of its parent's other children.
  void bring_to_front();
  // The first descendant with this name, depth first; null when none.
  DisplayObject* find(std::string_view name) const;
  template <class T>
  T* find_as(std::string_view name) const { return dynamic_cast<T*>(find(name)); }
  Ptr shared_child(const DisplayObject& child) const;
  Stage* stage();
  const Stage* stage() const;

  // Geometry: local units are this object's own, before its placement.
  Affine local_transform() const;
  Affine global_transform() const;  // local to stage units
  Point local_to_global(Point p) const { return global_transform().apply(p); }
  Point global_to_local(Point p) const;
  // What this object draws itself, in local units; none for a bare container.
  virtual std::optional<Rect> content_bounds() const { return std::nullopt; }
  // Box around content and visible children, in the units of `space` (null: stage).
  std::optional<Rect> bounds_in(const DisplayObject* space) const;
  // Size in the parent's units, as bounds_in(parent()).
  double width() const;
  double height() const;

  // Pointer input. A disabled object lets the pointer through to what is
  // beneath; with mouse_children off, hits on children count as hits on this.
  void set_handler(PointerKind kind, PointerHandler handler);
  void clear_handler(PointerKind kind) { set_handler(kind, nullptr); }
  void set_on_press(PointerHandler h) { set_handler(PointerKind::Press, std::move(h)); }
  void set_on_release(PointerHandler h) { set_handler(PointerKind::Release, std::move(h)); }
  void set_on_tap(PointerHandler h) { set_handler(PointerKind::Tap, std::move(h)); }
  void set_on_roll_over(PointerHandler h) { set_handler(PointerKind::RollOver, std::move(h)); }
  void set_on_roll_out(PointerHandler h) { set_handler(PointerKind::RollOut, std::move(h)); }
  void set_on_pointer_move(PointerHandler h) { set_handler(PointerKind::Move, std::move(h)); }
  void set_on_wheel(PointerHandler h) { set_handler(PointerKind::Wheel, std::move(h)); }
  bool has_handler(PointerKind kind) const;
  // Runs this object's handler of that kind, if any.
  void fire(const PointerEvent& event);
  bool mouse_enabled() const { return mouse_enabled_; }
  void set_mouse_enabled(bool enabled) { mouse_enabled_ = enabled; }
  bool mouse_children() const { return mouse_children_; }
  void set_mouse_children(bool enabled) { mouse_children_ = enabled; }
  // The topmost enabled object under a point given in this object's parent units.
  DisplayObject* hit(Point in_parent);
  // Whether a point in parent units falls on this object or a visible child.
  bool covers(Point in_parent) const;

 protected:
  // Something drawn changed: the stage repaints on the next frame.
  void mark_changed();
  // What it draws changed but not where: only its box is drawn again.
  void mark_changed_in_place();
  // What it draws changed within this box (local units): only the box is drawn again.
  void mark_changed_within(const Rect& local_box);
  // Whether a point in local units falls on this object's own content.
  virtual bool content_contains(Point local) const;

 private:
  void attach_child(Ptr child, std::size_t index);
  std::string name_;
  double x_ = 0, y_ = 0, rotation_ = 0, scale_x_ = 1, scale_y_ = 1, opacity_ = 1;
  bool visible_ = true;
  std::optional<Rect> mask_;
  bool mouse_enabled_ = true;
  bool mouse_children_ = true;
  DisplayObject* parent_ = nullptr;
  std::vector<Ptr> children_;
  std::array<PointerHandler, 7> handlers_;
};

}  // namespace velmora::platform
