/*
 * Turns boxes and colours into SVG markup strings. vgradient returns a definition meant for
 * SvgDoc::def, while the shape helpers return markup that the caller still has to add. pill does
 * half of each: it registers its gradient in the document and returns shapes that refer to it by
 * id, so both must end up in the same document.
 */
#include "tools/artgen/ui_common.h"

namespace artgen::ui {

std::string vgradient(const std::string& id, const std::string& top, const std::string& bottom) {
  return fmt("<linearGradient id=\"%s\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" "
             "stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/></linearGradient>",
             id.c_str(), top.c_str(), bottom.c_str());
}

std::string shadow(const Box& b, double dx, double dy) {
  return fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#000\" "
             "opacity=\"0.18\"/><rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" "
             "fill=\"#000\" opacity=\"0.22\"/>",
             b.x + dx, b.y + dy, b.w, b.h, b.r, b.x + dx * 0.5, b.y + dy * 0.5, b.w, b.h, b.r);
}

std::string rimmedPanel(const Box& b, const std::string& fill, double rim) {
  double in = rim + 1.2;
  // SVG centres a stroke on its path, so pulling the rectangle in by half the rim keeps the gold's
  // outer edge on the box.
  return fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\" "
             "stroke=\"%s\" stroke-width=\"%g\"/><rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" "
             "rx=\"%g\" fill=\"none\" stroke=\"%s\" stroke-width=\"0.8\" opacity=\"0.55\"/>",
             b.x + rim / 2, b.y + rim / 2, b.w - rim, b.h - rim, b.r, fill.c_str(), kGold, rim,
             b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in, b.r > in ? b.r - in / 2 : 1,
             kGoldLight);
}

std::string pill(SvgDoc& doc, const std::string& id, const Box& b, const std::string& top,
                 const std::string& bottom, const std::string& rim) {
  doc.def(vgradient(id, top, bottom));
  double r = b.r;
  std::string out = shadow(b, 2, 3);
  out += fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"url(#%s)\" "
             "stroke=\"%s\" stroke-width=\"2\"/>",
             b.x + 1, b.y + 1, b.w - 2, b.h - 2, r, id.c_str(), rim.c_str());
  // The gloss: a pale band over the upper half.
  out += fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"#fff\" "
             "opacity=\"0.16\"/>",
             b.x + 4, b.y + 3.5, b.w - 8, b.h * 0.42, r * 0.7);
  return out;
}

ArtFile file(const std::string& name, const SvgDoc& doc) { return {name, doc.text()}; }

}  // namespace artgen::ui
