// Menu art: the menu background, the crest of the four suits, the deck
// previews of the options screen (a fan of three faces over a back), and the
// turning ring of the loading clip.
#include <cmath>
#include <vector>

#include "tools/artgen/backs.h"
#include "tools/artgen/card_face.h"
#include "tools/artgen/deck_style.h"
#include "tools/artgen/emblems.h"
#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A whole card document as a group: its ids prefixed so several can share a file.
std::string inlineCard(std::string svg, const std::string& prefix, const std::string& transform) {
  std::size_t open = svg.find('>', svg.find("<svg")) + 1;
  std::size_t close = svg.rfind("</svg>");
  std::string inner = svg.substr(open, close - open);
  replaceAll(inner, "id=\"", "id=\"" + prefix);
  replaceAll(inner, "url(#", "url(#" + prefix);
  replaceAll(inner, "href=\"#", "href=\"#" + prefix);
  return group(transform, inner);
}

ArtFile deckPreview(int frame, int design) {
  const DeckStyle& style = deckStyle(design);
  SvgDoc doc(200, 170);
  doc.add("<ellipse cx=\"100\" cy=\"160\" rx=\"80\" ry=\"7\" fill=\"#000\" opacity=\"0.25\"/>");
  struct Fan {
    Suit suit;
    int rank;
    double dx, deg;
  };
  const Fan fan[3] = {{Suit::oros, 1, -34, -13}, {Suit::copas, 7, 0, 0}, {Suit::espadas, 10, 34, 13}};
  for (int i = 0; i < 3; ++i) {
    const Fan& f = fan[i];
    // Each card turns about the middle of its bottom edge, like a hand of cards.
    doc.add(inlineCard(cardFace(style, f.suit, f.rank), fmt("c%d", i),
                       fmt("translate(%g 156) rotate(%g) translate(-38 -112) scale(0.76)",
                           100 + f.dx, f.deg)));
  }
  return file(fmt("bar-%d.svg", frame), doc);
}

// The four suit emblems round a rosette, in a gold ring.
std::string crestBody(double cx, double cy, double r) {
  const DeckStyle& style = deckStyle(0);
  std::string out = fmt("<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"url(#crest)\" stroke=\"%s\" "
                        "stroke-width=\"4\"/><circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"none\" "
                        "stroke=\"%s\" stroke-width=\"1.2\"/>",
                        cx, cy, r, kGold, cx, cy, r - 7, kGoldLight);
  const Suit suits[4] = {Suit::oros, Suit::copas, Suit::espadas, Suit::bastos};
  for (int i = 0; i < 4; ++i) {
    Emblem e = emblem(suits[i], style, false);
    double a = -M_PI / 2 + i * M_PI / 2;
    double x = cx + r * 0.52 * std::cos(a), y = cy + r * 0.52 * std::sin(a);
    bool isLongSuit = isLong(suits[i]);
    out += e.defs.empty() ? "" : "<defs>" + e.defs + "</defs>";
    out += group(place(x, y, isLongSuit ? 45 * (i == 2 ? 1 : -1) : 0, isLongSuit ? r / 70 : r / 45),
                 e.body);
  }
  std::string star;
  for (int i = 0; i < 16; ++i) {
    double a = -M_PI / 2 + i * M_PI / 8, rr = r * (i % 2 ? 0.07 : 0.17);
    star += fmt("%s%.4g,%.4g", i ? "L" : "M", cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  out += fmt("<path d=\"%sZ\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.2\"/><circle cx=\"%g\" "
             "cy=\"%g\" r=\"%g\" fill=\"%s\" stroke=\"%s\"/>",
             star.c_str(), kGold, kGoldDark, cx, cy, r * 0.06, kRed, kGoldDark);
  return out;
}

ArtFile crest() {
  SvgDoc doc(220, 220);
  doc.def(fmt("<radialGradient id=\"crest\" cx=\"0.5\" cy=\"0.4\" r=\"0.6\"><stop offset=\"0\" "
              "stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/></radialGradient>",
              kCream, "#e6d6b0"));
  doc.add("<circle cx=\"112\" cy=\"114\" r=\"104\" fill=\"#000\" opacity=\"0.25\"/>");
  doc.add(crestBody(110, 110, 104));
  return file("escudo.svg", doc);
}

ArtFile menuBackground() {
  SvgDoc doc(500, 700);
  doc.def(fmt("<radialGradient id=\"felt\" cx=\"0.5\" cy=\"0.3\" r=\"0.8\"><stop offset=\"0\" "
              "stop-color=\"%s\"/><stop offset=\"0.6\" stop-color=\"%s\"/><stop offset=\"1\" "
              "stop-color=\"%s\"/></radialGradient>", kFeltLight, kFelt, kFeltDark));
  doc.def("<pattern id=\"lat\" width=\"28\" height=\"28\" patternUnits=\"userSpaceOnUse\">"
          "<path d=\"M14,0L28,14L14,28L0,14Z\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"0.6\" "
          "opacity=\"0.06\"/></pattern>");
  doc.add("<rect width=\"500\" height=\"700\" fill=\"url(#felt)\"/>");
  doc.add("<rect width=\"500\" height=\"700\" fill=\"url(#lat)\"/>");
  doc.add(fmt("<rect x=\"6\" y=\"6\" width=\"488\" height=\"688\" rx=\"14\" fill=\"none\" "
              "stroke=\"%s\" stroke-width=\"2\"/><rect x=\"12\" y=\"12\" width=\"476\" height=\"676\" "
              "rx=\"10\" fill=\"none\" stroke=\"%s\" stroke-width=\"0.8\" opacity=\"0.5\"/>",
              kGold, kGoldLight));
  return file("menu-fondo.svg", doc);
}

// One picture of the loading ring: twelve gold lozenges round the crest, the
// one at `head` lit and the five behind it fading, so the light turns as the
// frames play. Frame 1 has no light: the clip plays from frame 2.
constexpr int kRingSteps = 12;

ArtFile loadingRing(int frame) {
  SvgDoc doc(300, 300);
  const double cx = 150, cy = 150, r = 127;
  doc.add(fmt("<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\" "
              "opacity=\"0.45\"/>", cx, cy, r, kGold));
  const int head = frame - 2;  // -1 on frame 1: nothing lit
  for (int i = 0; i < kRingSteps; ++i) {
    const double a = -M_PI / 2 + i * 2 * M_PI / kRingSteps;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    const int behind = head < 0 ? kRingSteps : (head - i + kRingSteps) % kRingSteps;
    const double glow = behind < 6 ? 1.0 - behind / 6.0 : 0.0;
    const double size = 8 + 5 * glow;
    const std::string fill = glow > 0.8 ? kGoldLight : kGold;
    if (glow > 0.5)
      doc.add(fmt("<circle cx=\"%.4g\" cy=\"%.4g\" r=\"%.4g\" fill=\"%s\" opacity=\"%.3g\"/>", x, y,
                  size * 1.6, kGoldLight, 0.22 * glow));
    doc.add(group(place(x, y, a * 180 / M_PI + 90),
                  fmt("<path d=\"M0,%.4gL%.4g,0L0,%.4gL%.4g,0Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1\" "
                      "opacity=\"%.3g\"/>",
                      -size, size * 0.5, size, -size * 0.5, fill.c_str(), kGoldDark, 0.35 + 0.65 * glow)));
  }
  return file(fmt("cargando-%d.svg", frame), doc);
}

}  // namespace

std::vector<ArtFile> menuArt() {
  // Preview frames follow the options screen: frame 1 shows design 2, 3 shows design 0.
  std::vector<ArtFile> art = {menuBackground(), crest(), deckPreview(1, 2), deckPreview(2, 1), deckPreview(3, 0)};
  for (int frame = 1; frame <= kRingSteps + 1; ++frame) art.push_back(loadingRing(frame));
  return art;
}

}  // namespace artgen::ui
