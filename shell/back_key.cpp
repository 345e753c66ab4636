#include "shell/back_key.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace velmora::shell {
namespace {

// The controls that take a screen or a notice away: back buttons, close
// buttons (the online screens' too), and the notices that close when touched.
constexpr std::array<std::string_view, 9> kBackControls = {"cerrarbt",   "volverbt",   "menubt",    "nofacebook",
                                                           "avisologin", "avisopuntos", "cerrar_bt", "volver_bt",
                                                           "salir_bt"};

bool is_back_control(const platform::DisplayObject& o) {
  return std::find(kBackControls.begin(), kBackControls.end(), o.name()) != kBackControls.end();
}

// Visible candidates in drawing order, the one on top last.
void collect(platform::DisplayObject& node, std::vector<platform::DisplayObject*>& out) {
  if (!node.visible()) return;
  if (is_back_control(node)) out.push_back(&node);
  for (const auto& child : node.children()) collect(*child, out);
}

}  // namespace

bool press_back_control(platform::Stage& stage) {
  std::vector<platform::DisplayObject*> candidates;
  for (const auto& child : stage.children()) collect(*child, candidates);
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

}  // namespace velmora::shell
