/*
 * Draws the sota, caballo and rey in the card's 100 x 148 coordinates. figure() works out the
 * clothing colours and outline once, in an Ink, and hands it to one function per rank; these stack
 * shapes from back to front, so the order of the appends decides what hides what. The suit shows
 * in the colours and in the emblem, which held() places as a copy of the definition with id e. The
 * document around the figure must therefore contain that definition, as cardFace provides.
 */
#include "tools/artgen/figures.h"

#include <cmath>

#include "tools/artgen/emblems.h"
#include "tools/artgen/svg.h"

namespace artgen {
namespace {

struct Ink {
  std::string line;  // stroke attributes for every shape
  // Both references point into the caller's style, so an Ink must not outlive it.
  const DeckStyle& s;
  const SuitColors& c;
  std::string trim;  // braid on the clothes: gold, or red on the gold of oros
  std::string robe;  // the clothes: the suit colour, green for the wood of bastos
  // The reverse of robe: the wood colour for bastos, the accent for the other suits.
  std::string cape;
};

std::string shape(const Ink& k, const char* d, const std::string& fill) {
  return fmt("<path d=\"%s\" fill=\"%s\"%s/>", d, fill.c_str(), k.line.c_str());
}

std::string face(const Ink& k, double x, double y) {
  std::string out = fmt("<ellipse cx=\"%g\" cy=\"%g\" rx=\"6\" ry=\"7\" fill=\"%s\"%s/>", x, y,
                        k.s.skin.c_str(), k.line.c_str());
  out += fmt("<g fill=\"%s\"><circle cx=\"%g\" cy=\"%g\" r=\"0.75\"/><circle cx=\"%g\" cy=\"%g\" "
             "r=\"0.75\"/></g>", k.s.outline.c_str(), x - 2.4, y + 0.2, x + 2.4, y + 0.2);
  out += fmt("<g fill=\"#e0796a\" opacity=\"0.35\"><circle cx=\"%g\" cy=\"%g\" r=\"1.4\"/>"
             "<circle cx=\"%g\" cy=\"%g\" r=\"1.4\"/></g>", x - 3.4, y + 2.6, x + 3.4, y + 2.6);
  // Brows, nose and mouth in one path. Each part starts at an absolute point taken from x and y
  // and goes on with relative commands, so the whole face moves with its centre.
  out += fmt("<path d=\"M%g,%gh2.4M%g,%gh2.4M%g,%gl-0.8,2.8h1.2M%g,%gq1.6,0.9 3.2,0\" "
             "fill=\"none\" stroke=\"%s\" stroke-width=\"0.55\" stroke-linecap=\"round\"/>",
             x - 3.6, y - 1.7, x + 1.2, y - 1.7, x, y + 0.6, x - 1.6, y + 4.4,
             k.s.skinLine.c_str());
  return out;
}

// A soft shadow laid over the right side of a garment, for a little volume.
std::string shade(const char* d) {
  return fmt("<path d=\"%s\" fill=\"#000\" opacity=\"0.13\"/>", d);
}

std::string hand(const Ink& k, double x, double y) {
  // With a radius of 2.3 the hand is wide enough to cover the end of a sleeve or part of a handle,
  // which is why it is appended after them.
  return fmt("<circle cx=\"%g\" cy=\"%g\" r=\"2.3\" fill=\"%s\"%s/>", x, y, k.s.skin.c_str(),
             k.line.c_str());
}

// The emblem in the figure's hand: a round one raised beside the hand at
// (rx, ry); a long one gripped by its handle at the hand (hx, hy).
std::string held(Suit suit, double rx, double ry, double roundScale, double hx, double hy,
                 double degrees, double longScale) {
  // Round emblems have no handle, so they ignore the hand position, the tilt and longScale.
  if (!isLong(suit)) return use("e", place(rx, ry, 0, roundScale));
  // Must happen before grip is computed, or the hand would miss the handle of the smaller club.
  if (suit == Suit::bastos) longScale *= 0.85;
  // The handle lies 16 units below the emblem's origin, so the origin is set that far, scaled,
  // from the hand along the tilted axis. The caballo's sword has scale 0.95 and 18 degrees: grip
  // is 15.2, and from the hand at (66.6, 52.4) the centre lands near (71.3, 37.9). At 0 degrees it
  // is straight above the hand.
  const double grip = 16 * longScale, a = degrees * M_PI / 180;
  return use("e", place(hx + std::sin(a) * grip, hy - std::cos(a) * grip, degrees, longScale));
}

std::string sota(const Ink& k, Suit suit) {
  const std::string& main = k.robe;
  std::string out;
  // Cape and legs go first so that the tunic, painted later, covers their upper ends.
  out += shape(k, "M38.5,53C30,70 29.5,90 32.5,104L45,99V55Z", k.cape);
  out += shape(k, "M43,97L42,121H46.6L47.6,97ZM52.4,97L53.4,121H58L57,97Z", k.c.dark);
  out += fmt("<g fill=\"%s\"><ellipse cx=\"44\" cy=\"122.6\" rx=\"4.6\" ry=\"2\"/>"
             "<ellipse cx=\"56\" cy=\"122.6\" rx=\"4.6\" ry=\"2\"/></g>", k.s.outline.c_str());
  out += shape(k, "M39,53C42,50.6 58,50.6 61,53L63,80C64,88 66,94 67.5,99H32.5"
                  "C34,94 36,88 37,80Z", main);
  out += fmt("<path d=\"M33.4,96H66.6M37.6,77.5H62.4M50,54V95\" stroke=\"%s\" "
             "stroke-width=\"2.2\"/>", k.trim.c_str());
  // Its right edge repeats the tunic's outline point for point; change both together or the shadow
  // spills over the side.
  out += shade("M51,53C56,52 60,52 61,53L63,80C64,88 66,94 67.5,99H57C56,88 54,70 51,53Z");
  out += shape(k, "M39,54C35,61 34,68 35,75H39.6C39.6,69 40.6,63 42.5,58Z", main);
  out += hand(k, 37.2, 77);
  // A bare neck without an outline: the face covers its top and the collar its lower end.
  out += fmt("<rect x=\"47\" y=\"45\" width=\"6\" height=\"6\" fill=\"%s\"/>", k.s.skin.c_str());
  out += face(k, 50, 41);
  out += shape(k, "M43.8,42C43,45.6 43.6,48.6 46,49.6L45.6,41.6ZM56.2,42C57,45.6 56.4,48.6 54,49.6"
                  "L54.4,41.6Z", k.s.hair);
  out += fmt("<ellipse cx=\"50\" cy=\"51.6\" rx=\"8.2\" ry=\"2.6\" fill=\"%s\"%s/>",
             k.s.cloth.c_str(), k.line.c_str());
  out += shape(k, "M40.4,35.4C40.6,27.4 59.4,27.4 59.6,35.4C53,33.6 47,33.6 40.4,35.4Z", main);
  out += shape(k, "M44,31C39,22 33,21.6 29,19C32,26 37,30 42.6,33Z", k.s.cloth);
  // Painted between the body and the raised arm. The sleeve and hand that follow lie over the
  // emblem, so the fingers seem to close round it.
  out += held(suit, 67, 62, 1.1, 64.4, 73.4, 0, 1.25);
  out += shape(k, "M61,54C65,61 66.4,67 66.4,72H62C61.6,67 60.6,63 58.4,58Z", main);
  out += hand(k, 64.4, 73.4);
  return out;
}

std::string horse(const Ink& k) {
  // Brown in design 1, pale grey in the other two.
  const std::string coat = k.s.number == 1 ? "#9a6a3c" : "#dcd5c8";
  const std::string& mane = k.s.hair;
  std::string out;
  out += shape(k, "M74,93C82,97 83,110 78,119C79,108 77,101 72,98Z", mane);
  // All four legs start at y = 99 to 102, above the belly's lower edge at 96 + 10.5 = 106.5, so
  // the body painted next hides where they begin.
  out += shape(k, "M39,100L37,123H41L43.5,102ZM45,102L45.5,123H49.5L49.5,102Z"
                  "M62,102L63,123H67L66.5,101ZM68,100L71,123H75L72.5,99Z", coat);
  out += fmt("<path d=\"M37,123h4M45.5,123h4M63,123h4M71,123h4\" stroke=\"%s\" "
             "stroke-width=\"2.4\"/>", k.s.outline.c_str());
  out += fmt("<ellipse cx=\"56\" cy=\"96\" rx=\"21\" ry=\"10.5\" fill=\"%s\"%s/>", coat.c_str(),
             k.line.c_str());
  out += shape(k, "M37,93C33,85 30,77 30,70L38.6,65.6C40,74 42.6,82 47,88Z", coat);
  out += shape(k, "M30.6,66.6C26.4,67 21.8,72 18.8,78C18,80.4 19.6,82.6 22,82C25,81 27.6,79.4 "
                  "30.6,78.6C34,77.6 37.4,74.6 38.6,69.4C37,66.4 33.6,66 30.6,66.6Z", coat);
  out += shape(k, "M31.4,66.6L32.4,61.6L35,66Z", coat);
  out += shape(k, "M35,65.6C39.6,67 41,76 45,84L47.6,87C43,80 42.6,70 38.6,64.8Z", mane);
  out += fmt("<circle cx=\"28.6\" cy=\"71.2\" r=\"0.9\" fill=\"%s\"/>", k.s.outline.c_str());
  // The saddle cloth, in the rider's colour, lies over the back and flanks and needs the whole
  // body beneath it.
  out += shape(k, "M38,86C46,82.6 66,83 76,89L74.4,108H38.6Z", k.robe);
  out += fmt("<path d=\"M38.6,105H74.6\" stroke=\"%s\" stroke-width=\"2.4\"/>", k.trim.c_str());
  // The rein runs from the muzzle to (46, 74), beside the rider's lower hand, which caballo() puts
  // at (44.4, 77). Move one and the other has to follow.
  out += fmt("<path d=\"M27,76C34,78 40,76 46,74\" fill=\"none\" stroke=\"%s\" "
             "stroke-width=\"0.7\"/>", k.s.outline.c_str());
  return out;
}

std::string caballo(const Ink& k, Suit suit) {
  const std::string& main = k.robe;
  // The horse is complete before the rider starts, so the rider's boot falls in front of the
  // saddle cloth.
  std::string out = horse(k);
  out += shape(k, "M48,60C43,70 42,80 44,88L50,86V62Z", k.cape);
  out += shape(k, "M47.4,60C50,57.6 58,57.6 60.6,60L62,86H46Z", main);
  out += fmt("<path d=\"M54,60V85M46.4,82H61.8\" stroke=\"%s\" stroke-width=\"1.8\"/>",
             k.trim.c_str());
  out += shape(k, "M50.6,84H57L56.2,99L59.2,102.6H50.6L51.4,98Z", k.s.outline);
  out += shape(k, "M48,61C45,66 43,71 42.6,75.4L46.4,76C47,72 48.6,68 50.6,64.6Z", main);
  out += hand(k, 44.4, 77);
  out += fmt("<rect x=\"51.4\" y=\"53\" width=\"5.2\" height=\"5.4\" fill=\"%s\"/>",
             k.s.skin.c_str());
  out += face(k, 54, 49);
  out += shape(k, "M48,50C47.4,45 49.4,42.6 54,42.6C58.6,42.6 60.6,45 60,50C59.4,47 57.4,45.6 54,45.6"
                  "C50.6,45.6 48.6,47 48,50Z", k.s.hair);
  // Brim and crown of the hat come after the hair so that they sit on top of it.
  out += shape(k, "M45,43.2C45.6,40 62.4,40 63,43.2C57,42.2 51,42.2 45,43.2Z", k.c.dark);
  out += shape(k, "M48.6,42.4C48.6,36.6 59.4,36.6 59.4,42.4Z", k.c.dark);
  out += shape(k, "M58,38C63,31 68,31 72,29C69,35 64,38 59.4,40Z", k.s.cloth);
  // The only figure that tilts a long emblem, by 18 degrees; a round one stays upright at (69.5,
  // 45).
  out += held(suit, 69.5, 45, 1.0, 66.6, 52.4, 18, 0.95);
  out += shape(k, "M60.6,61C64,59 66.6,56 67.6,53.4L64.4,51.8C63,54 61,56 58.4,58Z", main);
  out += hand(k, 66.6, 52.4);
  return out;
}

std::string rey(const Ink& k, Suit suit) {
  const std::string& main = k.robe;
  std::string out;
  out += fmt("<g fill=\"%s\"><ellipse cx=\"44\" cy=\"125\" rx=\"4.6\" ry=\"2\"/>"
             "<ellipse cx=\"56\" cy=\"125\" rx=\"4.6\" ry=\"2\"/></g>", k.s.outline.c_str());
  out += shape(k, "M37,55C34,80 31,104 29,124H71C69,104 66,80 63,55Z", main);
  out += shape(k, "M45.6,57L43,124H57L54.4,57Z", k.trim);
  // Five diamonds, each 8 tall, every 11.5 units down the front panel. The last runs from 112 to
  // 120 and its tip goes under the ermine hem, which begins at 119.6 and is painted afterwards.
  for (int i = 0; i < 5; ++i) {
    double y = 66 + i * 11.5;
    out += fmt("<path d=\"M50,%gl2.4,4 -2.4,4 -2.4,-4Z\" fill=\"%s\"/>", y, main.c_str());
  }
  out += shade("M57,124L54.6,58L63,55C66,80 69,104 71,124Z");
  out += shape(k, "M29.4,119.6H70.6L71,124H29Z", k.s.ermine);
  out += shape(k, "M36.6,55C40,64.6 60,64.6 63.4,55C60,50.4 40,50.4 36.6,55Z", k.s.ermine);
  out += fmt("<g fill=\"%s\"><path d=\"M41,56.6h1.4v2.2h-1.4ZM57.6,56.6h1.4v2.2h-1.4Z"
             "M49.3,59.6h1.4v2.2h-1.4ZM34,121h1.4v2h-1.4ZM64.6,121h1.4v2h-1.4Z\"/></g>",
             k.s.outline.c_str());
  out += shape(k, "M37,57C33,65 32,73 33,81H37.6C37.6,74 38.6,67 41,62Z", main);
  out += hand(k, 35.4, 83);
  out += face(k, 50, 41);
  // The beard overlaps the lower face and the collar, so it follows both; the hair and then the
  // crown close the head from above.
  out += shape(k, "M43.8,42C43.8,50.4 46.6,55.6 50,56.6C53.4,55.6 56.2,50.4 56.2,42"
                  "C55,45.6 53,46.4 50,46.4C47,46.4 45,45.6 43.8,42Z", k.s.hair);
  out += shape(k, "M43.6,41C43,36.6 45,34.4 50,34.4C55,34.4 57,36.6 56.4,41C55.6,38.4 53.4,37.4 50,37.4"
                  "C46.6,37.4 44.4,38.4 43.6,41Z", k.s.hair);
  out += shape(k, "M42.6,35.6L41.8,26.4L45.6,30.4L48,24.6L50,29.4L52,24.6L54.4,30.4L58.2,26.4"
                  "L57.4,35.6Z", k.s.gold);
  // The jewels take the main colour of copas, red in all three designs, whatever the card's own
  // suit.
  out += fmt("<g fill=\"%s\"><circle cx=\"46\" cy=\"33.2\" r=\"0.9\"/><circle cx=\"50\" "
             "cy=\"33.2\" r=\"0.9\"/><circle cx=\"54\" cy=\"33.2\" r=\"0.9\"/></g>",
             colorsOf(k.s, Suit::copas).main.c_str());
  out += held(suit, 69, 71, 1.1, 65, 83, 0, 1.3);
  out += shape(k, "M63,57C67,65 68,73 67,81H62.4C62.4,74 61.4,67 59,62Z", main);
  out += hand(k, 65, 83);
  return out;
}

}  // namespace

std::string figure(int rank, Suit suit, const DeckStyle& style) {
  // Filled by position in Ink's field order. Outlines are thinner than on the emblems, 0.8 * 0.8 =
  // 0.64 in the classic design, before cardFace scales the figure.
  Ink k{fmt(" stroke=\"%s\" stroke-width=\"%.3g\" stroke-linejoin=\"round\"",
            style.outline.c_str(), style.outlineWidth * 0.8),
        style, colorsOf(style, suit),
        suit == Suit::oros ? colorsOf(style, suit).accent : style.gold,
        suit == Suit::bastos ? colorsOf(style, suit).accent : colorsOf(style, suit).main,
        suit == Suit::bastos ? colorsOf(style, suit).main : colorsOf(style, suit).accent};
  switch (rank) {
    case 8: return sota(k, suit);
    case 9: return caballo(k, suit);
    // Rank 10 arrives here, and so would any rank other than 8 and 9; cardFace calls this only for
    // ranks above 7.
    default: return rey(k, suit);
  }
}

}  // namespace artgen
