// The framed panels of the table: seat boxes with their turn glow, the two
// score boxes, the winner box, the exit dialog and the options panel. Each
// canvas matches the box the screen library gives it (see docs/art.md).
#include <cmath>
#include <vector>

#include "tools/artgen/ui_common.h"

namespace artgen::ui {
namespace {

// Panel body gradient shared by every panel, id "pg".
void panelGradient(SvgDoc& doc) { doc.def(vgradient("pg", kPanelTop, kPanelBottom)); }

// A gold line with a small diamond in the middle, for section breaks.
std::string ornamentLine(double x1, double x2, double y) {
  double mid = (x1 + x2) / 2;
  return fmt("<path d=\"M%g,%gH%gM%g,%gH%g\" stroke=\"%s\" stroke-width=\"1\" opacity=\"0.7\"/>"
             "<path d=\"M%g,%gl4,-4 4,4 -4,4Z\" fill=\"%s\"/>",
             x1, y, mid - 8, mid + 8, y, x2, kGold, mid - 4, y, kGold);
}

std::string seatPanel(SvgDoc& doc) {
  panelGradient(doc);
  Box panel{4, 4, 116, 128, 10};
  std::string out = shadow(panel, 2, 2) + rimmedPanel(panel, "url(#pg)", 2);
  // The escobas row sits below the name, under its own ornament line.
  out += "<rect x=\"10\" y=\"108\" width=\"104\" height=\"21\" rx=\"6\" fill=\"#000\" opacity=\"0.3\"/>";
  out += ornamentLine(14, 110, 105);
  return out;
}

// Gold glow round the seat box, `level` 0..1: soft strokes spreading out from
// the rim into the margin of the canvas, and a faint warm tint inside.
std::string turnGlow(double level) {
  std::string out = fmt("<rect x=\"12\" y=\"12\" width=\"112\" height=\"124\" rx=\"9\" fill=\"%s\" "
                        "opacity=\"%.3g\"/>", kGoldLight, 0.12 * level);
  const double widths[4] = {14, 9, 4.5, 2};
  const double alphas[4] = {0.18, 0.35, 0.75, 1.0};
  for (int i = 0; i < 4; ++i) {
    out += fmt("<rect x=\"9\" y=\"9\" width=\"118\" height=\"130\" rx=\"12\" fill=\"none\" "
               "stroke=\"%s\" stroke-width=\"%g\" opacity=\"%.3g\"/>",
               i == 3 ? kGoldLight : kGold, widths[i], alphas[i] * level);
  }
  return out;
}

// Canvas 136 x 148: the 124 x 136 box with a margin of 6 all round for the glow.
std::vector<ArtFile> seatBoxes() {
  std::vector<ArtFile> out;
  SvgDoc idle(136, 148);
  idle.add(group(place(6, 6), seatPanel(idle)));
  out.push_back(file("cuadrosap-1.svg", idle));
  for (int k = 0; k < 8; ++k) {
    SvgDoc turn(136, 148);
    std::string body = group(place(6, 6), seatPanel(turn));
    double level = 0.35 + 0.65 * (0.5 + 0.5 * std::cos(2 * M_PI * k / 8));
    turn.add(body + turnGlow(level));
    out.push_back(file(fmt("cuadrosap-%d.svg", k + 2), turn));
  }
  return out;
}

// Alternate row stripes and column rules of a score table.
std::string scoreGrid(const std::vector<double>& rows, double rowHeight,
                      const std::vector<double>& rules, double top, double bottom) {
  std::string out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out += fmt("<rect x=\"6\" y=\"%g\" width=\"288\" height=\"%g\" rx=\"4\" fill=\"#fff\" "
               "opacity=\"%s\"/>", rows[i], rowHeight, i % 2 ? "0.05" : "0.1");
  }
  for (double x : rules) {
    out += fmt("<path d=\"M%g,%gV%g\" stroke=\"#fff\" stroke-width=\"0.6\" opacity=\"0.14\"/>", x,
               top, bottom);
  }
  return out;
}

ArtFile scoreBoxFour() {
  SvgDoc doc(304, 295);
  panelGradient(doc);
  Box panel{0, 0, 300, 290, 12};
  doc.add(shadow(panel) + rimmedPanel(panel, "url(#pg)", 3));
  doc.add("<rect x=\"6\" y=\"6\" width=\"288\" height=\"62\" rx=\"8\" fill=\"#000\" opacity=\"0.2\"/>");
  doc.add(ornamentLine(80, 294, 72));
  doc.add(scoreGrid({100, 144, 188, 232}, 36, {70, 102, 134, 166, 198, 262}, 80, 270));
  doc.add(fmt("<rect x=\"229\" y=\"80\" width=\"2\" height=\"192\" fill=\"%s\" opacity=\"0.8\"/>",
              kGold));
  doc.add(fmt("<path d=\"M8,98H292\" stroke=\"%s\" stroke-width=\"1\" opacity=\"0.6\"/>", kGold));
  return file("cuadropartidas.svg", doc);
}

ArtFile scoreBoxTwo() {
  SvgDoc doc(304, 305);
  panelGradient(doc);
  Box panel{0, 0, 300, 300, 12};
  doc.add(shadow(panel) + rimmedPanel(panel, "url(#pg)", 3));
  doc.add("<rect x=\"6\" y=\"6\" width=\"288\" height=\"66\" rx=\"8\" fill=\"#000\" opacity=\"0.2\"/>");
  // A medallion between the two players.
  doc.add(fmt("<circle cx=\"141\" cy=\"38\" r=\"15\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.5\"/>"
              "<circle cx=\"141\" cy=\"38\" r=\"10.5\" fill=\"none\" stroke=\"%s\" "
              "stroke-width=\"0.8\"/><path d=\"M141,29.5l2.5,6 6,2.5 -6,2.5 -2.5,6 -2.5,-6 -6,-2.5 "
              "6,-2.5Z\" fill=\"%s\"/>", kGold, kGoldDark, kGoldDark, kRedDark));
  doc.add(ornamentLine(12, 288, 76));
  doc.add(scoreGrid({82, 111, 140, 169, 198, 227, 256}, 26, {}, 0, 0));
  doc.add("<rect x=\"50\" y=\"80\" width=\"60\" height=\"204\" rx=\"5\" fill=\"#fff\" opacity=\"0.04\"/>"
          "<rect x=\"171\" y=\"80\" width=\"60\" height=\"204\" rx=\"5\" fill=\"#fff\" opacity=\"0.04\"/>");
  doc.add(fmt("<rect x=\"6\" y=\"255\" width=\"288\" height=\"2\" fill=\"%s\"/>", kGold));
  return file("cuadropartidas2.svg", doc);
}

// A laurel sprig: a curved stem with pointed leaves in pairs, mirrored by
// `side` (1 grows to the right, -1 to the left).
std::string laurel(double x, double y, int side, int pairs) {
  const double ax = 0, ay = 17, cx = -3.0 * side, cy = -4, bx = 11.0 * side, by = -17;
  std::string leaves;
  for (int i = 0; i < pairs; ++i) {
    double t = 0.18 + 0.8 * i / pairs, u = 1 - t;
    double px = u * u * ax + 2 * u * t * cx + t * t * bx, py = u * u * ay + 2 * u * t * cy + t * t * by;
    double tx = 2 * u * (cx - ax) + 2 * t * (bx - cx), ty = 2 * u * (cy - ay) + 2 * t * (by - cy);
    double angle = std::atan2(ty, tx) * 180 / M_PI;
    for (int k : {-1, 1}) {
      leaves += fmt("<path d=\"M0,0Q4,-3 9,0Q4,3 0,0Z\" transform=\"translate(%.3g %.3g) "
                    "rotate(%.3g)\"/>", px, py, angle + k * 38);
    }
  }
  return fmt("<g transform=\"translate(%g %g)\"><path d=\"M%g,%gQ%g,%g %g,%g\" fill=\"none\" "
             "stroke=\"%s\" stroke-width=\"1.2\"/><g fill=\"%s\" stroke=\"%s\" "
             "stroke-width=\"0.4\">%s</g></g>",
             x, y, ax, ay, cx, cy, bx, by, kGold, kGold, kGoldDark, leaves.c_str());
}

ArtFile winnerBox() {
  SvgDoc doc(388, 51);
  panelGradient(doc);
  Box panel{0, 0, 384, 46, 10};
  doc.add(shadow(panel) + rimmedPanel(panel, "url(#pg)", 3));
  doc.add(laurel(16, 23, 1, 5) + laurel(368, 23, -1, 5));
  return file("cuadroganador.svg", doc);
}

ArtFile exitDialog() {
  SvgDoc doc(270, 155);
  panelGradient(doc);
  Box panel{0, 0, 266, 150, 12};
  doc.add(shadow(panel) + rimmedPanel(panel, "url(#pg)", 3));
  doc.add(ornamentLine(20, 246, 82));
  return file("cuadrosal.svg", doc);
}

ArtFile optionsPanel() {
  SvgDoc doc(436, 515);
  panelGradient(doc);
  Box panel{0, 0, 432, 510, 16};
  doc.add(shadow(panel) + rimmedPanel(panel, "url(#pg)", 3));
  doc.add("<rect x=\"8\" y=\"8\" width=\"416\" height=\"54\" rx=\"10\" fill=\"#000\" opacity=\"0.22\"/>");
  for (double y : {64.0, 146.0, 226.0, 394.0}) doc.add(ornamentLine(40, 392, y));
  return file("pantopc-panel.svg", doc);
}

}  // namespace

std::vector<ArtFile> panelArt() {
  std::vector<ArtFile> out = seatBoxes();
  for (ArtFile f : {scoreBoxFour(), scoreBoxTwo(), winnerBox(), exitDialog(), optionsPanel()})
    out.push_back(std::move(f));
  return out;
}

}  // namespace artgen::ui
