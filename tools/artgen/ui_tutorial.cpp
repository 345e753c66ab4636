// Art of the rules screens and the tutorial: the page panel every rules
// screen is written on, and the two notice boards of the lesson (a small one
// beside the table and a large one over it). Canvases match the boxes the
// library gives them (see docs/art.md).
#include <vector>

#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

// A gold line broken by a small diamond, for the rule under a title.
std::string titleRule(double x1, double x2, double y) {
  double mid = (x1 + x2) / 2;
  return fmt("<path d=\"M%g,%gH%gM%g,%gH%g\" stroke=\"%s\" stroke-width=\"1.2\" opacity=\"0.8\"/>"
             "<path d=\"M%g,%gl5,-5 5,5 -5,5Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"0.6\"/>",
             x1, y, mid - 10, mid + 10, y, x2, kGold, mid - 5, y, kGold, kGoldDark);
}

// Small four-point sparkles in the corners of a panel, inset by `in`.
std::string cornerSparkles(const Box& b, double in, double size, const char* colour) {
  std::string out;
  for (double x : {b.x + in, b.x + b.w - in}) {
    for (double y : {b.y + in, b.y + b.h - in}) {
      out += fmt("<path d=\"M%g,%gq%g,%g %g,%gq%g,%g %g,%gq%g,%g %g,%gq%g,%g %g,%gZ\" fill=\"%s\"/>",
                 x, y - size, size * 0.18, size * 0.82, size, size, -size * 0.82, size * 0.18, -size,
                 size, -size * 0.18, -size * 0.82, -size, -size, size * 0.82, -size * 0.18, size, -size,
                 colour);
    }
  }
  return out;
}

// The rules page: a dark green panel with a gold rim, a title band and the
// rule under the title; the body text goes on the plain part below.
ArtFile rulesPage() {
  SvgDoc doc(448, 628);
  doc.def(vgradient("pg", kPanelTop, kPanelBottom));
  Box panel{0, 0, 444, 622, 18};
  doc.add(shadow(panel, 4, 6) + rimmedPanel(panel, "url(#pg)", 3.5));
  doc.add("<rect x=\"10\" y=\"10\" width=\"424\" height=\"66\" rx=\"12\" fill=\"#000\" opacity=\"0.22\"/>");
  doc.add(titleRule(60, 384, 86));
  doc.add(cornerSparkles(panel, 20, 5, kGold));
  return file("rules-pagina.svg", doc);
}

// A notice of the lesson: cream card with a gold rim over a soft shadow, and
// a thin inner line, so the dark text reads well over the green baize.
ArtFile notice(const char* name, double w, double h) {
  SvgDoc doc(w + 4, h + 5);
  doc.def(vgradient("ng", kCream, "#efe2bf"));
  Box panel{0, 0, w, h, 12};
  doc.add(shadow(panel, 3, 4) + rimmedPanel(panel, "url(#ng)", 3));
  doc.add(fmt("<rect x=\"7\" y=\"7\" width=\"%g\" height=\"%g\" rx=\"8\" fill=\"none\" stroke=\"%s\" "
              "stroke-width=\"0.8\" opacity=\"0.7\"/>",
              w - 14, h - 14, kGoldDark));
  doc.add(cornerSparkles(panel, 13, 3.5, kGold));
  return file(name, doc);
}

}  // namespace

std::vector<ArtFile> tutorialArt() {
  return {rulesPage(), notice("tutorial-cartel.svg", 236, 150), notice("tutorial-cartel-grande.svg", 430, 230)};
}

}  // namespace artgen::ui
