/*
 * Composes a card face as one SVG document. cardFace defines the suit's emblem once under the id
 * e, and the pips, the corner marks and the emblem a figure holds are all placed copies of it. The
 * layers go down as paper, frame, then pips or figure, and the corner indices last, so that the
 * indices stay readable over the art.
 */
#include "tools/artgen/card_face.h"

#include "tools/artgen/emblems.h"
#include "tools/artgen/figures.h"
#include "tools/artgen/glyphs.h"
#include "tools/artgen/pips.h"
#include "tools/artgen/svg.h"

namespace artgen {
namespace {

constexpr double kInset = 5.5;

// A frame side from a to b along one axis, broken `gaps` times in the middle.
std::string brokenLine(double from, double to, double at, int gaps, bool horizontal) {
  // The gaps and the 4-unit dashes between them are centred on the side as one group. With 2 gaps
  // from 8.5 to 91.5 the group is 2 * 5 + 4 = 14 wide and starts at 43, leaving strokes 8.5-43,
  // 48-52 and 57-91.5. With 0 gaps the loop is skipped and one whole line remains.
  const double gap = 5, spacing = 9;
  double mid = (from + to) / 2;
  double start = mid - (gaps * gap + (gaps - 1) * (spacing - gap)) / 2;
  std::string d;
  double pos = from;
  for (int i = 0; i < gaps; ++i) {
    double g = start + i * spacing;
    d += horizontal ? fmt("M%.4g,%.4gH%.4g", pos, at, g) : fmt("M%.4g,%.4gV%.4g", at, pos, g);
    pos = g + gap;
  }
  d += horizontal ? fmt("M%.4g,%.4gH%.4g", pos, at, to) : fmt("M%.4g,%.4gV%.4g", at, pos, to);
  return d;
}

std::string frame(const DeckStyle& style, Suit suit) {
  const SuitColors& c = colorsOf(style, suit);
  double a = kInset, b = 100 - kInset, top = kInset, bottom = 148 - kInset;
  // Tested first, so a design with large indices gets this single line whatever its frameBreaks
  // says.
  if (style.largeIndices) {
    return fmt("<rect x=\"3.5\" y=\"3.5\" width=\"93\" height=\"141\" rx=\"4.5\" fill=\"none\" "
               "stroke=\"%s\" stroke-width=\"1.2\"/>", c.ink.c_str());
  }
  if (!style.frameBreaks) {
    return fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"3\" fill=\"none\" "
               "stroke=\"%s\" stroke-width=\"1.3\"/><rect x=\"%g\" y=\"%g\" width=\"%g\" "
               "height=\"%g\" rx=\"2\" fill=\"none\" stroke=\"%s\" stroke-width=\"0.5\"/>",
               a - 1.5, top - 1.5, b - a + 3, bottom - top + 3, c.ink.c_str(), a + 1, top + 1,
               b - a - 2, bottom - top - 2, c.ink.c_str());
  }
  // The number of breaks is the enum's own value, from 0 for oros to 3 for bastos, so renumbering
  // Suit changes the frames. Only the top and bottom sides are broken; they stop 3 units short of
  // the corners, where the curves take over.
  int gaps = static_cast<int>(suit);
  std::string d = brokenLine(a + 3, b - 3, top, gaps, true) +
                  brokenLine(a + 3, b - 3, bottom, gaps, true) +
                  fmt("M%g,%gV%gM%g,%gV%g", a, top + 3, bottom - 3, b, top + 3, bottom - 3) +
                  fmt("M%g,%gQ%g,%g %g,%g", a, top + 3, a, top, a + 3, top) +
                  fmt("M%g,%gQ%g,%g %g,%g", b - 3, top, b, top, b, top + 3) +
                  fmt("M%g,%gQ%g,%g %g,%g", a, bottom - 3, a, bottom, a + 3, bottom) +
                  fmt("M%g,%gQ%g,%g %g,%g", b - 3, bottom, b, bottom, b, bottom - 3);
  return fmt("<path d=\"%s\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.4\" "
             "stroke-linecap=\"round\"/>", d.c_str(), c.ink.c_str());
}

// One corner's index; the opposite corner gets the same turned half a turn.
std::string cornerIndex(const DeckStyle& style, Suit suit, int rank) {
  const SuitColors& c = colorsOf(style, suit);
  NumberLook look{style.indexHeight, style.indexStroke, c.ink};
  int printed = printedNumber(rank);
  if (style.largeIndices) {
    double x = 18.5;
    // A long emblem is about 48 units tall and a round one 24, so each kind needs its own scale
    // and centre to sit under the digits.
    std::string mark = use("e", place(x, isLong(suit) ? 49 : 45, 0, isLong(suit) ? 0.55 : 0.72));
    return numberGlyphs(printed, x, 8, look) + mark;
  }
  double x = 5.5 + 6.5;
  // Two-digit numbers are drawn a little smaller, 13 * 0.92 = 11.96 in the classic design. This
  // has to come before the backing rectangle, which takes its width and height from look.
  if (printed >= 10) look.height *= 0.92;
  // Paper-coloured backing, 1.5 units wider than the digits on every side, that blanks out
  // whatever was drawn beneath them.
  std::string index = fmt("<rect x=\"%g\" y=\"8\" width=\"%g\" height=\"%g\" fill=\"%s\"/>",
                          x - numberWidth(printed, look) / 2 - 1.5,
                          numberWidth(printed, look) + 3, look.height + 3, style.paper.c_str());
  index += numberGlyphs(printed, x, 9.5, look);
  if (style.number == 1) index += use("e", place(x, 29.5, 0, isLong(suit) ? 0.2 : 0.3));
  return index;
}

std::string pips(const DeckStyle& style, Suit suit, int rank) {
  std::vector<Pip> layout = pipLayout(suit, rank);
  if (style.largeIndices) layout = squeezed(layout, 0.62, 0.7, rank == 1 ? 0.8 : 0.72);
  std::string out;
  for (const Pip& p : layout) out += use("e", place(p.x, p.y, p.degrees, p.scale));
  return out;
}

}  // namespace

// Ranks 8, 9 and 10 print as 10, 11 and 12; no card prints 8 or 9.
int printedNumber(int rank) { return rank <= 7 ? rank : rank + 2; }

std::string cardPaper(const std::string& fill, const std::string& edge) {
  // The 1-unit stroke is centred on the outline, so insetting the rectangle by 0.5 brings its
  // outer edge exactly to the 100 x 148 box.
  return fmt("<rect x=\"0.5\" y=\"0.5\" width=\"99\" height=\"147\" rx=\"6\" fill=\"%s\" "
             "stroke=\"%s\" stroke-width=\"1\"/>", fill.c_str(), edge.c_str());
}

std::string cardFace(const DeckStyle& style, Suit suit, int rank) {
  SvgDoc doc(100, 148);
  Emblem e = emblem(suit, style, rank == 1);
  doc.def(e.defs);
  doc.def("<g id=\"e\">" + e.body + "</g>");
  doc.add(cardPaper(style.paper, style.paperEdge));
  doc.add(frame(style, suit));
  if (rank <= 7) {
    doc.add(pips(style, suit, rank));
  } else {
    std::string art = figure(rank, suit, style);
    // Both transforms keep the figure centred on the card while scaling it: 12 + 0.76 * 50 = 50
    // and -6 + 1.12 * 50 = 50, with y staying close to 74 in the same way.
    doc.add(group(style.largeIndices ? "translate(12 17.8) scale(0.76)" : "translate(-6 -9.1) scale(1.12)", art));
  }
  std::string index = cornerIndex(style, suit, rank);
  doc.add(index);
  doc.add(group("rotate(180 50 74)", index));
  return doc.text();
}

}  // namespace artgen
