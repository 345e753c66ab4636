/*
 * Draws the card backs as SVG text. Each design function fills a BackLook with colours and one
 * pattern tile, lets field() lay down paper, colour, pattern and trim line, then appends its own
 * medallion. Later fragments cover earlier ones, so the order of the appends is the order of the
 * layers. The body reaches the pattern only through the id p, so whoever places a BackArt body
 * must emit its defs in the same document, as cardBack does.
 */
#include "tools/artgen/backs.h"

#include <cmath>

#include "tools/artgen/card_face.h"
#include "tools/artgen/svg.h"

namespace artgen {
namespace {

std::string rosette(int petals, double r1, double r2, const std::string& fill,
                    const std::string& line) {
  // Every petal leaves the origin on one quadratic curve, reaches its tip at radius r1 and returns
  // on a second. The control points sit at radius r2, 0.5 radians to either side of the petal's
  // axis, so r2 governs how fat a petal is. Petal 0 points up, since y grows downwards and the
  // angle enters as (sin, -cos). An even count makes the rosette look the same after a half turn.
  std::string d;
  for (int i = 0; i < petals; ++i) {
    double a = 2 * M_PI * i / petals;
    double ax = r1 * std::sin(a), ay = -r1 * std::cos(a);
    d += fmt("M0,0Q%.3g,%.3g %.3g,%.3gQ%.3g,%.3g 0,0Z", r2 * std::sin(a - 0.5),
             -r2 * std::cos(a - 0.5), ax, ay, r2 * std::sin(a + 0.5), -r2 * std::cos(a + 0.5));
  }
  return fmt("<path d=\"%s\" fill=\"%s\" stroke=\"%s\" stroke-width=\"0.6\"/>", d.c_str(),
             fill.c_str(), line.c_str());
}

struct BackLook {
  std::string field, pattern, trim, medal, medalLine;
  std::string patternDef;  // a <pattern id="p"> definition
};

// Small rosettes in the four corners of the patterned field.
std::string corners(int petals, const std::string& fill, const std::string& line) {
  std::string out;
  // Mirrored about the card's centre: 100 - 17 = 83 and 148 - 17 = 131.
  const double spots[][2] = {{17, 17}, {83, 17}, {17, 131}, {83, 131}};
  for (const auto& p : spots) {
    out += group(place(p[0], p[1]), rosette(petals, 6, 3.4, fill, line) +
                                        fmt("<circle r=\"1.3\" fill=\"%s\"/>", line.c_str()));
  }
  return out;
}

std::string field(const BackLook& look) {
  std::string out = cardPaper("#ffffff", "#b9b2a4");
  out += fmt("<rect x=\"6\" y=\"6\" width=\"88\" height=\"136\" rx=\"3.5\" fill=\"%s\"/>",
             look.field.c_str());
  // The same rectangle again, now filled with the pattern. The tiles have no background of their
  // own, so the colour laid just before shows between their lines.
  out += "<rect x=\"6\" y=\"6\" width=\"88\" height=\"136\" rx=\"3.5\" fill=\"url(#p)\"/>";
  out += fmt("<rect x=\"9\" y=\"9\" width=\"82\" height=\"130\" rx=\"2\" fill=\"none\" "
             "stroke=\"%s\" stroke-width=\"1.2\"/>", look.trim.c_str());
  return out;
}

BackArt classicBack() {
  // Values go in by position, in BackLook's field order. The diamond touches the middle of each
  // tile edge, so neighbouring tiles join into an unbroken lattice.
  BackLook look{"#1e3a74", "#4a6fb5", "#e9c56a", "#f7eed6", "#e9c56a",
                "<pattern id=\"p\" width=\"8\" height=\"8\" patternUnits=\"userSpaceOnUse\">"
                "<path d=\"M4,0L8,4L4,8L0,4Z\" fill=\"none\" stroke=\"#4a6fb5\" "
                "stroke-width=\"0.8\"/><circle cx=\"4\" cy=\"4\" r=\"0.9\" fill=\"#8fb0e6\"/>"
                "</pattern>"};
  BackArt doc{look.patternDef, field(look)};
  doc.body += ("<ellipse cx=\"50\" cy=\"74\" rx=\"25\" ry=\"35\" fill=\"#1e3a74\" stroke=\"#e9c56a\" "
          "stroke-width=\"1.6\"/><ellipse cx=\"50\" cy=\"74\" rx=\"21\" ry=\"31\" fill=\"#f7eed6\" "
          "stroke=\"#e9c56a\" stroke-width=\"0.8\"/>");
  doc.body += (group("translate(50 74)", rosette(8, 17, 9, "#c9a33e", "#7a5a14") +
                                       rosette(8, 9, 5, "#1e3a74", "#0f2147") +
                                       "<circle r=\"2.6\" fill=\"#e9c56a\"/>"));
  doc.body += (corners(4, "#e9c56a", "#1e3a74"));
  return doc;
}

BackArt antiqueBack() {
  // The circles centred on the tile's corners are cut to quarter arcs by its edges and completed
  // by the neighbouring tiles, giving overlapping rings without a seam.
  BackLook look{"#6e1a27", "#d9a531", "#d9a531", "#6e1a27", "#d9a531",
                "<pattern id=\"p\" width=\"10\" height=\"10\" patternUnits=\"userSpaceOnUse\">"
                "<circle cx=\"5\" cy=\"5\" r=\"5\" fill=\"none\" stroke=\"#a8474f\" "
                "stroke-width=\"0.6\"/><circle cx=\"0\" cy=\"0\" r=\"5\" fill=\"none\" "
                "stroke=\"#a8474f\" stroke-width=\"0.6\"/><circle cx=\"10\" cy=\"10\" r=\"5\" "
                "fill=\"none\" stroke=\"#a8474f\" stroke-width=\"0.6\"/><circle cx=\"10\" "
                "cy=\"0\" r=\"5\" fill=\"none\" stroke=\"#a8474f\" stroke-width=\"0.6\"/>"
                "<circle cx=\"0\" cy=\"10\" r=\"5\" fill=\"none\" stroke=\"#a8474f\" "
                "stroke-width=\"0.6\"/></pattern>"};
  BackArt doc{look.patternDef, field(look)};
  doc.body += ("<path d=\"M50,36L78,74L50,112L22,74Z\" fill=\"#6e1a27\" stroke=\"#d9a531\" "
          "stroke-width=\"1.8\"/><path d=\"M50,43L72.6,74L50,105L27.4,74Z\" fill=\"none\" "
          "stroke=\"#d9a531\" stroke-width=\"0.7\"/>");
  doc.body += (group("translate(50 74)", rosette(12, 16, 7, "#d9a531", "#7a4b0c") +
                                       "<circle r=\"4.2\" fill=\"#6e1a27\" stroke=\"#d9a531\"/>"));
  doc.body += ("<g fill=\"#d9a531\"><circle cx=\"50\" cy=\"22\" r=\"2\"/><circle cx=\"50\" cy=\"126\" "
          "r=\"2\"/><circle cx=\"18\" cy=\"74\" r=\"2\"/><circle cx=\"82\" cy=\"74\" r=\"2\"/></g>");
  doc.body += (corners(8, "#d9a531", "#6e1a27"));
  return doc;
}

BackArt boldBack() {
  // The chevron enters and leaves the tile at the same height, y = 9, so a row of tiles reads as
  // one continuous zigzag.
  BackLook look{"#0b5e3c", "#ffffff", "#ffffff", "#ffffff", "#ffffff",
                "<pattern id=\"p\" width=\"12\" height=\"12\" patternUnits=\"userSpaceOnUse\">"
                "<path d=\"M0,9L6,3L12,9\" fill=\"none\" stroke=\"#2f8f63\" stroke-width=\"2.2\"/>"
                "</pattern>"};
  BackArt doc{look.patternDef, field(look)};
  doc.body += ("<circle cx=\"50\" cy=\"74\" r=\"27\" fill=\"#0b5e3c\" stroke=\"#ffffff\" "
          "stroke-width=\"3\"/><circle cx=\"50\" cy=\"74\" r=\"21\" fill=\"#ffffff\"/>");
  doc.body += (group("translate(50 74)", rosette(6, 18, 11, "#0b5e3c", "#0b5e3c") +
                                       "<circle r=\"4.4\" fill=\"#f5ab00\"/>"));
  return doc;
}

}  // namespace

BackArt backArt(int design) {
  switch (design) {
    case 1: return antiqueBack();
    case 2: return boldBack();
    // Design 0 and every number other than 1 and 2 get the classic back, the same fallback
    // deckStyle uses.
    default: return classicBack();
  }
}

std::string cardBack(int design) {
  BackArt art = backArt(design);
  SvgDoc doc(100, 148);
  doc.def(art.defs);
  doc.add(art.body);
  return doc.text();
}

}  // namespace artgen
