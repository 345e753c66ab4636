#include "shell/back_key.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace velmora::shell {
namespace {

// The notices that close when touched.
constexpr std::array<std::string_view, 4> kNotices = {"nofacebook", "avisologin", "avisopuntos", "nointernet"};
// The controls that take a screen away: back buttons and close buttons (the
// online screens' too).
constexpr std::array<std::string_view, 6> kBackButtons = {"cerrarbt",  "volverbt",  "menubt",
                                                          "cerrar_bt", "volver_bt", "salir_bt"};

template <std::size_t N>
bool named(const platform::DisplayObject& o, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), o.name()) != names.end();
}

// Visible candidates in drawing order, the one on top last.
void collect(platform::DisplayObject& node, bool buttons, std::vector<platform::DisplayObject*>& out) {
  if (!node.visible()) return;
  if (named(node, kNotices) || (buttons && named(node, kBackButtons))) out.push_back(&node);
  for (const auto& child : node.children()) collect(*child, buttons, out);
}

bool press_on_top(platform::Stage& stage, bool buttons) {
  std::vector<platform::DisplayObject*> candidates;
  for (const auto& child : stage.children()) collect(*child, buttons, candidates);
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    const auto box = (*it)->bounds_in(nullptr);
    if (!box) continue;
    const platform::Point middle{box->x + box->width / 2, box->y + box->height / 2};
    // Only one a finger would reach there: not one covered by another screen.
    for (platform::DisplayObject* p = stage.hit_test(middle); p; p = p->parent()) {
      if (p != *it) continue;
      stage.touch(middle.x, middle.y);
      return true;
    }
  }
  return false;
}

}  // namespace

bool press_back_control(platform::Stage& stage) { return press_on_top(stage, true); }

bool press_notice(platform::Stage& stage) { return press_on_top(stage, false); }

}  // namespace velmora::shell
