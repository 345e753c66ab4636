// Small icons (24 x 24) in gold line, to sit on buttons or beside counters.
#include <cmath>
#include <vector>

#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

ArtFile icon(const char* name, const std::string& body) {
  SvgDoc doc(24, 24);
  doc.add(fmt("<g fill=\"none\" stroke=\"%s\" stroke-width=\"2\" stroke-linecap=\"round\" "
              "stroke-linejoin=\"round\">%s</g>", kGoldLight, body.c_str()));
  return file(name, doc);
}

std::string gear() {
  std::string teeth;
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    teeth += fmt("M%.3g,%.3gL%.3g,%.3g", 12 + 7 * std::cos(a), 12 + 7 * std::sin(a),
                 12 + 10 * std::cos(a), 12 + 10 * std::sin(a));
  }
  return "<circle cx=\"12\" cy=\"12\" r=\"6.5\"/><circle cx=\"12\" cy=\"12\" r=\"2.6\"/>"
         "<path stroke-width=\"3\" d=\"" + teeth + "\"/>";
}

}  // namespace

std::vector<ArtFile> iconArt() {
  return {
      icon("icon-home.svg", "<path d=\"M3,12L12,4l9,8M6,10v10h4.5v-6h3v6H18V10\"/>"),
      icon("icon-conf.svg", gear()),
      icon("icon-tabla.svg", "<rect x=\"3\" y=\"4\" width=\"18\" height=\"16\" rx=\"2\"/>"
                             "<path d=\"M3,9H21M3,14.5H21M9,4V20M15,4V20\" stroke-width=\"1.4\"/>"),
      icon("icon-escoba.svg", "<path d=\"M17,3L11,12\"/><path d=\"M8,11l6,3 -2,7c-3,-1 -6,-3 -8,-5Z\" "
                              "fill=\"#d9b45a\" stroke-width=\"1.4\"/><path d=\"M6.5,16.5l3,-2"
                              "M8.5,19l2.5,-3\" stroke-width=\"1\"/>"),
      icon("icon-menu.svg", "<path d=\"M15,5L8,12l7,7\"/>"),
      icon("icon-jugar.svg", "<rect x=\"5\" y=\"4\" width=\"10\" height=\"15\" rx=\"1.6\" "
                             "transform=\"rotate(-12 10 11)\"/><path d=\"M15,15h6m-3,-3l3,3 -3,3\"/>"),
  };
}

}  // namespace artgen::ui
