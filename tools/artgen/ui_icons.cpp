// Small icons (24 x 24) in gold line, to sit on buttons or beside counters.
#include <cmath>
#include <vector>

#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

// The group supplies the shared line style, and shapes in `body` inherit it unless they set their
// own attribute. That is why most shapes carry no stroke colour, and why a solid shape has to name
// its fill.
ArtFile icon(const char* name, const std::string& body) {
  SvgDoc doc(24, 24);
  doc.add(fmt("<g fill=\"none\" stroke=\"%s\" stroke-width=\"2\" stroke-linecap=\"round\" "
              "stroke-linejoin=\"round\">%s</g>", kGoldLight, body.c_str()));
  return file(name, doc);
}

std::string gear() {
  std::string teeth;
  for (int i = 0; i < 8; ++i) {
    // Each tooth is a separate radial stroke, 45 degrees from the last, running from radius 7 to
    // 10; the first is M19,12L22,12. The ring of radius 6.5 has a stroke 2 wide and so reaches
    // 7.5, which makes the teeth overlap it without a gap.
    double a = i * M_PI / 4;
    teeth += fmt("M%.3g,%.3gL%.3g,%.3g", 12 + 7 * std::cos(a), 12 + 7 * std::sin(a),
                 12 + 10 * std::cos(a), 12 + 10 * std::sin(a));
  }
  return "<circle cx=\"12\" cy=\"12\" r=\"6.5\"/><circle cx=\"12\" cy=\"12\" r=\"2.6\"/>"
         "<path stroke-width=\"3\" d=\"" + teeth + "\"/>";
}

// A gold coin with a rim; `inside` is drawn over it.
std::string coin(const std::string& inside) {
  return fmt("<circle cx=\"12\" cy=\"12\" r=\"9\" fill=\"#d9b45a\" stroke-width=\"1.4\"/>"
             "<circle cx=\"12\" cy=\"12\" r=\"5.6\" stroke=\"#8a6a24\" stroke-width=\"1\"/>%s",
             inside.c_str());
}

// A stroked seven whose box starts at (x, y), `s` its scale, in the icon's line colour or `color`.
std::string seven(double x, double y, double s, const char* color = nullptr) {
  // The path runs right, then down and back to the left: at (7, 4) with scale 1 it goes to (17, 4)
  // and ends at (12, 20). Line width doesn't follow the scale but switches between two values.
  // Without a colour the last three strings are empty, so no stroke attribute is written and the
  // group's gold applies.
  return fmt("<path d=\"M%g,%gh%gl%g,%g\" stroke-width=\"%g\"%s%s%s/>", x, y, 10 * s, -5 * s, 16 * s,
             s < 1 ? 1.8 : 2.4, color ? " stroke=\"" : "", color ? color : "", color ? "\"" : "");
}

std::string star(double cx, double cy, double outer, double inner) {
  std::string d;
  for (int i = 0; i < 10; ++i) {
    // Points come every 36 degrees starting straight up, even ones on the outer radius and odd
    // ones on the inner. With centre (12, 12.5) and radii 9 and 4, the first is 12,3.5 and the
    // second 14.4,9.26.
    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
    d += fmt("%s%.3g,%.3g", i ? "L" : "M", cx + r * std::cos(a), cy + r * std::sin(a));
  }
  return "<path d=\"" + d + "Z\" stroke-width=\"1.4\"/>";
}

}  // namespace

// Each entry pairs an output file name with its body. In icon-cartas.svg the front card needs its
// dark fill, since the inherited fill of none would let the outline of the card behind show
// through.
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
      // The rows of the score table: cards, coins, sevens, the seven of coins, this deal, the game.
      icon("icon-cartas.svg", "<rect x=\"4\" y=\"5\" width=\"10\" height=\"15\" rx=\"1.6\" "
                              "transform=\"rotate(-10 9 12)\"/><rect x=\"10\" y=\"4\" width=\"10\" "
                              "height=\"15\" rx=\"1.6\" fill=\"#0b341d\" transform=\"rotate(8 15 11)\"/>"),
      icon("icon-oros.svg", coin("")),
      icon("icon-sietes.svg", seven(7, 4, 1.0)),
      icon("icon-sieteoros.svg", coin(seven(9, 7.5, 0.6, "#5a1d00"))),
      icon("icon-mano.svg", star(12, 12.5, 9, 4)),
      icon("icon-total.svg", "<path d=\"M7,4H17V9C17,13 15,15 12,15C9,15 7,13 7,9Z\" fill=\"#d9b45a\" "
                             "stroke-width=\"1.4\"/><path d=\"M7,6H4C4,9 5,11 7.5,11.5M17,6H20C20,9 19,11 "
                             "16.5,11.5M12,15V18M8,20H16\" stroke-width=\"1.6\"/>"),
  };
}

}  // namespace artgen::ui
