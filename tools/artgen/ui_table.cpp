/*
 * Draws the playing surface and the three draw piles, then gathers them with the framed panels
 * into one list. Each drawing registers its gradients, patterns or card definitions in its own
 * SvgDoc and adds shapes that refer to them. Shapes are painted in the order they are added, so
 * the order of the add calls decides what covers what.
 */
#include "tools/artgen/ui_table.h"

#include <cmath>

#include "tools/artgen/backs.h"
#include "tools/artgen/ui_common.h"

namespace artgen::ui {
namespace {

// Fine specks that give the felt its nap; positions from a fixed sequence.
std::string feltPattern() {
  std::string dots;
  unsigned state = 12345;
  for (int i = 0; i < 28; ++i) {
    // Unsigned arithmetic wraps around, so the sequence is well defined and the specks land in the
    // same places on every run. Dropping the low 8 bits and reducing modulo 240 gives positions
    // from 0 to 23.9 in tenths, inside the 24-unit tile; with a 32-bit unsigned the first x is
    // 19.8.
    state = state * 1103515245u + 12345u;
    double x = (state >> 8) % 240 / 10.0;
    state = state * 1103515245u + 12345u;
    double y = (state >> 8) % 240 / 10.0;
    bool light = i % 2 == 0;
    dots += fmt("<rect x=\"%g\" y=\"%g\" width=\"0.8\" height=\"0.8\" fill=\"%s\" opacity=\"%s\"/>",
                x, y, light ? "#ffffff" : "#000000", light ? "0.07" : "0.12");
  }
  return "<pattern id=\"nap\" width=\"24\" height=\"24\" patternUnits=\"userSpaceOnUse\">" + dots +
         "</pattern>";
}

ArtFile baize() {
  SvgDoc doc(500, 700);
  doc.def(feltPattern());
  doc.def(fmt("<radialGradient id=\"felt\" cx=\"0.5\" cy=\"0.46\" r=\"0.62\"><stop offset=\"0\" "
              "stop-color=\"%s\"/><stop offset=\"0.7\" stop-color=\"%s\"/><stop offset=\"1\" "
              "stop-color=\"%s\"/></radialGradient>", kFeltLight, kFelt, kFeltDark));
  doc.add("<rect width=\"500\" height=\"700\" fill=\"#0a2e19\"/>");
  doc.add("<rect x=\"5\" y=\"5\" width=\"490\" height=\"690\" rx=\"14\" fill=\"url(#felt)\"/>");
  // A shape takes a single fill, so the specks need a second rectangle of the same size laid over
  // the gradient.
  doc.add("<rect x=\"5\" y=\"5\" width=\"490\" height=\"690\" rx=\"14\" fill=\"url(#nap)\"/>");
  doc.add(fmt("<rect x=\"5\" y=\"5\" width=\"490\" height=\"690\" rx=\"14\" fill=\"none\" "
              "stroke=\"%s\" stroke-width=\"2\"/>", kGold));
  doc.add("<rect x=\"11\" y=\"11\" width=\"478\" height=\"678\" rx=\"10\" fill=\"none\" "
          "stroke=\"#3f9a62\" stroke-width=\"1\" opacity=\"0.8\"/>");
  doc.add("<rect x=\"104\" y=\"136\" width=\"318\" height=\"400\" rx=\"26\" fill=\"#ffffff\" "
          "opacity=\"0.035\"/>");
  doc.add(fmt("<rect x=\"104\" y=\"136\" width=\"318\" height=\"400\" rx=\"26\" fill=\"none\" "
              "stroke=\"%s\" stroke-width=\"1.2\" stroke-dasharray=\"2 5\" stroke-linecap=\"round\" "
              "opacity=\"0.45\"/>", kGold));
  // A pale rosette pressed into the felt at the centre of the play area.
  std::string petals;
  for (int i = 0; i < 8; ++i) {
    petals += fmt("<ellipse cx=\"0\" cy=\"-34\" rx=\"9\" ry=\"30\" transform=\"rotate(%d)\"/>",
                  i * 45);
  }
  // The translation is the centre of the play area drawn above: 104 + 318 / 2 = 263 and 136 + 400
  // / 2 = 336. Petals turn about that origin, so moving the area means changing these numbers too.
  doc.add(fmt("<g transform=\"translate(263 336)\" fill=\"none\" stroke=\"#ffffff\" "
              "stroke-width=\"1.4\" opacity=\"0.06\">%s<circle r=\"70\"/><circle r=\"76\"/></g>",
              petals.c_str()));
  return file("table-baize.svg", doc);
}

// A draw pile: three backs of one design, slightly offset, over a shadow.
ArtFile taco(int design) {
  SvgDoc doc(106, 156);
  BackArt back = backArt(design);
  doc.def(back.defs);
  doc.add("<rect x=\"7\" y=\"9\" width=\"99\" height=\"147\" rx=\"6\" fill=\"#000\" "
          "opacity=\"0.25\"/>");
  // The bottom back comes first and the top one last, at the origin. All three share the
  // definitions registered once above.
  const double offsets[3][2] = {{5, 6}, {2.5, 3}, {0, 0}};
  for (const auto& o : offsets) doc.add(group(place(o[0], o[1]), back.body));
  return file(fmt("taco-%d.svg", design), doc);
}

}  // namespace



std::vector<ArtFile> tableArt() {
  std::vector<ArtFile> out = {baize(), taco(0), taco(1), taco(2)};
  for (ArtFile& f : panelArt()) out.push_back(std::move(f));
  return out;
}

}  // namespace artgen::ui
