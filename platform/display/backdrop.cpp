/*
 * Searches the stage's tree depth first, a node before its children and lower siblings before
 * higher ones, and returns the art file of the first clip layer whose mapped box covers the stage.
 */
#include "platform/display/backdrop.h"

#include "platform/display/clip.h"

namespace velmora::platform {
namespace {

bool covers(const Rect& box, double width, double height) {
  // Half a unit of slack at each edge: a box from 0.4 to 799.6 still covers a stage 800 wide.
  constexpr double kSlack = 0.5;
  return box.x <= kSlack && box.y <= kSlack && box.x + box.width >= width - kSlack &&
         box.y + box.height >= height - kSlack;
}

std::optional<std::string> search(const DisplayObject& node, const Affine& parent, double width, double height) {
  // A parent's opacity and visibility reach its children, so the whole subtree is ruled out.
  if (!node.visible() || node.opacity() < 1) return std::nullopt;
  const Affine m = parent * node.local_transform();
  if (node.kind() == DisplayKind::Clip) {
    for (const ArtLayer& layer : static_cast<const Clip&>(node).frame().layers)
      if (!layer.file.empty() && covers(m.map_bounds(layer.rect), width, height)) return layer.file;
  }
  for (const auto& child : node.children())
    if (auto found = search(*child, m, width, height)) return found;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> find_backdrop(const Stage& stage) {
  for (const auto& child : stage.children())
    if (auto found = search(*child, Affine{}, stage.stage_width(), stage.stage_height())) return found;
  return std::nullopt;
}

}  // namespace velmora::platform
