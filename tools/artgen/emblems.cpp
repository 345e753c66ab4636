/*
 * Draws the suit emblems as SVG fragments centred on the origin, for callers to scale and place.
 * emblem() picks one function per suit; each returns the gradient it needs as defs and its shapes
 * as body, painted back to front, with colours and line width taken from the deck style. The body
 * names its gradient by id, so both strings have to end up in the same document.
 */
#include "tools/artgen/emblems.h"

#include <cmath>

#include "tools/artgen/svg.h"

namespace artgen {
namespace {

std::string stroke(const SuitColors& c, double width) {
  // Starts with a space so that it can be appended straight after a closing quote inside a tag.
  return fmt(" stroke=\"%s\" stroke-width=\"%.3g\" stroke-linejoin=\"round\"",
             c.dark.c_str(), width);
}

std::string radial(const std::string& id, const SuitColors& c) {
  // Coordinates are fractions of the painted shape's bounding box, so the highlight sits up and to
  // the left whatever the shape's size.
  return fmt("<radialGradient id=\"%s\" cx=\"0.38\" cy=\"0.34\" r=\"0.75\">"
             "<stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"1\" stop-color=\"%s\"/>"
             "</radialGradient>",
             id.c_str(), c.light.c_str(), c.main.c_str());
}

std::string across(const std::string& id, const SuitColors& c) {
  // Runs main, light, main from left to right, which makes a flat shape look rounded. It too
  // follows the bounding box, so on the club the trunk and each branch get a highlight of their
  // own.
  return fmt("<linearGradient id=\"%s\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
             "<stop offset=\"0\" stop-color=\"%s\"/><stop offset=\"0.45\" stop-color=\"%s\"/>"
             "<stop offset=\"1\" stop-color=\"%s\"/></linearGradient>",
             id.c_str(), c.main.c_str(), c.light.c_str(), c.main.c_str());
}

// Points of a star with `n` tips, outer radius r1, inner radius r2.
std::string starPath(int n, double r1, double r2) {
  // Tips and notches alternate: even points lie at r1, odd ones at r2, a step of pi / n apart, and
  // the -pi / 2 turns the first tip upwards. For the coin's n = 8 that makes 16 points, 22.5
  // degrees apart.
  std::string d;
  for (int i = 0; i < 2 * n; ++i) {
    double a = M_PI * i / n - M_PI / 2;
    double r = (i % 2 == 0) ? r1 : r2;
    d += fmt("%s%.3g,%.3g", i == 0 ? "M" : "L", r * std::cos(a), r * std::sin(a));
  }
  return d + "Z";
}

Emblem coin(const DeckStyle& s, bool ornate) {
  const SuitColors& c = colorsOf(s, Suit::oros);
  double w = s.outlineWidth;
  Emblem e{radial("oros-g", c), ""};
  // Even with the widest outline in use, 1.1, the edge reaches 11.4 + 0.55 = 11.95 and stays
  // inside the radius of 12 that callers count on.
  e.body += fmt("<circle r=\"11.4\" fill=\"url(#oros-g)\"%s/>", stroke(c, w).c_str());
  e.body += fmt("<circle r=\"8.6\" fill=\"none\"%s/>", stroke(c, w * 0.7).c_str());
  // 24 beads at radius 10, midway between the rings at 11.4 and 8.6.
  if (ornate) {
    for (int i = 0; i < 24; ++i) {
      double a = M_PI * i / 12;
      e.body += fmt("<circle cx=\"%.3g\" cy=\"%.3g\" r=\"0.55\" fill=\"%s\"/>",
                    10 * std::cos(a), 10 * std::sin(a), c.dark.c_str());
    }
  }
  e.body += fmt("<path d=\"%s\" fill=\"%s\"%s/>", starPath(8, 6.6, 3.1).c_str(),
                c.accent.c_str(), stroke(c, w * 0.5).c_str());
  e.body += fmt("<circle r=\"2.2\" fill=\"%s\"%s/>", c.light.c_str(), stroke(c, w * 0.5).c_str());
  return e;
}

Emblem cup(const DeckStyle& s, bool ornate) {
  const SuitColors& c = colorsOf(s, Suit::copas);
  std::string line = stroke(c, s.outlineWidth);
  // Points into the style's own string, so it stays valid as long as the style passed in does.
  const char* gold = c.accent.c_str();
  Emblem e{radial("copas-g", c), ""};
  e.body += fmt("<path d=\"M-6.6,11.6C-6.6,8.8-2.4,8.4-1.3,6.6H1.3C2.4,8.4 6.6,8.8 6.6,11.6Z\" "
                "fill=\"%s\"%s/>", gold, line.c_str());
  e.body += fmt("<rect x=\"-1.4\" y=\"2.6\" width=\"2.8\" height=\"4.6\" fill=\"%s\"%s/>",
                gold, line.c_str());
  e.body += fmt("<ellipse cy=\"5\" rx=\"2.9\" ry=\"1.4\" fill=\"%s\"%s/>", gold, line.c_str());
  // Painted after the stem, whose top at y = 2.6 disappears behind the bowl's lowest point at 3.2.
  e.body += fmt("<path d=\"M-9.6,-9.2C-9.6,-1.6-5.2,3.2 0,3.2C5.2,3.2 9.6,-1.6 9.6,-9.2Z\" "
                "fill=\"url(#copas-g)\"%s/>", line.c_str());
  e.body += fmt("<path d=\"M-8.9,-4.6C-5,-3 5,-3 8.9,-4.6\" fill=\"none\" stroke=\"%s\" "
                "stroke-width=\"1.5\"/>", gold);
  if (ornate) {
    e.body += fmt("<path d=\"M0,-3.2l1.4,2.6-1.4,2.6-1.4-2.6Z\" fill=\"%s\"%s/>", gold,
                  stroke(c, s.outlineWidth * 0.5).c_str());
  }
  // The rim comes last because it covers the bowl's straight upper edge, which has the same height
  // and half width, -9.2 and 9.6.
  e.body += fmt("<ellipse cy=\"-9.2\" rx=\"9.6\" ry=\"1.9\" fill=\"%s\"%s/>", gold, line.c_str());
  return e;
}

Emblem sword(const DeckStyle& s, bool ornate) {
  const SuitColors& c = colorsOf(s, Suit::espadas);
  std::string line = stroke(c, s.outlineWidth);
  const char* gold = c.accent.c_str();
  Emblem e{across("espadas-g", c), ""};
  e.body += fmt("<path d=\"M0,-24.4L2.8,-19V9.6H-2.8V-19Z\" fill=\"url(#espadas-g)\"%s/>",
                line.c_str());
  e.body += fmt("<path d=\"M0,-18.6V8\" stroke=\"%s\" stroke-width=\"0.5\"/>", c.dark.c_str());
  e.body += fmt("<path d=\"M-6.8,8.6C-4.6,10.6 4.6,10.6 6.8,8.6L7.2,11.4C4.6,13 -4.6,13-7.2,11.4Z\" "
                "fill=\"%s\"%s/>", gold, line.c_str());
  // The middle of the grip is at 12.2 + 7.6 / 2 = 16 below the origin. held() in figures.cpp puts
  // the hand at that distance, so moving the grip means changing the 16 there as well.
  e.body += fmt("<rect x=\"-1.6\" y=\"12.2\" width=\"3.2\" height=\"7.6\" rx=\"0.8\" fill=\"%s\"%s/>",
                c.main.c_str(), line.c_str());
  e.body += fmt("<path d=\"M-1.6,14.4H1.6M-1.6,16.6H1.6\" stroke=\"%s\" stroke-width=\"0.5\"/>",
                c.dark.c_str());
  // Overlaps the end of the grip, 19.4 against 19.8, and finishes at y = 24, the bottom of the
  // emblem's box.
  e.body += fmt("<circle cy=\"21.7\" r=\"2.3\" fill=\"%s\"%s/>", gold, line.c_str());
  if (ornate) {
    e.body += fmt("<circle cx=\"-7\" cy=\"10\" r=\"1.2\" fill=\"%s\"%s/>"
                  "<circle cx=\"7\" cy=\"10\" r=\"1.2\" fill=\"%s\"%s/>",
                  gold, line.c_str(), gold, line.c_str());
  }
  return e;
}

Emblem club(const DeckStyle& s, bool ornate) {
  const SuitColors& c = colorsOf(s, Suit::bastos);
  std::string line = stroke(c, s.outlineWidth);
  std::string thin = stroke(c, s.outlineWidth * 0.6);
  Emblem e{across("bastos-g", c), ""};
  // Cut side branches first, so the trunk's outline covers their roots.
  const double stubs[][3] = {{-1, -9, 1.6}, {1, -1, 1.4}, {-1, 8, 1.25}, {1, 15.5, 1.1}};
  for (const auto& b : stubs) {
    double side = b[0], y = b[1], r = b[2];
    // Approximates the trunk's half width, which shrinks towards the bottom: about 4.3 at y = -9
    // and 2.8 at y = 15.5. The branch starts 1 unit further in, so no gap shows beside the trunk.
    double root = 5.2 - (y + 24) * 0.06;
    e.body += fmt("<path d=\"M%.3g,%.3gL%.3g,%.3gL%.3g,%.3gL%.3g,%.3gZ\" fill=\"url(#bastos-g)\"%s/>",
                  side * (root - 1), y - r * 1.2, side * (root + 2.6), y - r * 1.6,
                  side * (root + 3), y + r * 0.4, side * (root - 1), y + r * 1.2, thin.c_str());
    // The pale ellipse is the sawn end of the branch. Multiplying each x by side mirrors the same
    // shape to the left or right.
    e.body += fmt("<ellipse cx=\"%.3g\" cy=\"%.3g\" rx=\"%.3g\" ry=\"%.3g\" fill=\"%s\"%s/>",
                  side * (root + 2.8), y - r * 0.6, r * 0.55, r, c.light.c_str(), thin.c_str());
  }
  e.body += fmt("<path d=\"M-2.6,22.8C-3.2,14-4,4-4.6,-4C-5.6,-10-6.6,-15-6.2,-19.2"
                "C-5.6,-23.2-2.8,-24.2 0,-24.2C3.2,-24.2 6,-22.8 6.2,-19C6.4,-15 5.2,-10 4.6,-4"
                "C4,4 3.2,14 2.6,22.8C1.4,24-1.4,24-2.6,22.8Z\" fill=\"url(#bastos-g)\"%s/>",
                line.c_str());
  e.body += fmt("<path d=\"M-1.8,-20C-2.6,-8-1.8,6-1,19M2.2,-14C2.6,-8 2.2,0 1.6,6\" fill=\"none\" "
                "stroke=\"%s\" stroke-width=\"0.6\" stroke-linecap=\"round\" opacity=\"0.55\"/>",
                c.dark.c_str());
  // Sprouts beside the right-hand branch at y = -1. Its coordinates are fixed, so it does not
  // follow if the stubs table changes.
  e.body += fmt("<path d=\"M7.6,-2.4C10,-5 12,-4.6 12.6,-3.4C11,-2 9.4,-1.6 7.8,-1.6Z\" "
                "fill=\"%s\"%s/>", c.accent.c_str(), thin.c_str());
  if (ornate) {
    // The same leaf mirrored and raised by 10, next to the left-hand branch at y = -9.
    e.body += fmt("<path d=\"M-7.6,-12.4C-10,-15-12,-14.6-12.6,-13.4C-11,-12-9.4,-11.6-7.8,-11.6Z\" "
                  "fill=\"%s\"%s/>", c.accent.c_str(), thin.c_str());
  }
  return e;
}

}  // namespace

bool isLong(Suit suit) { return suit == Suit::espadas || suit == Suit::bastos; }

Emblem emblem(Suit suit, const DeckStyle& style, bool ornate) {
  switch (suit) {
    case Suit::oros: return coin(style, ornate);
    case Suit::copas: return cup(style, ornate);
    case Suit::espadas: return sword(style, ornate);
    case Suit::bastos: return club(style, ornate);
  }
  // Reached only by a value outside the four enumerators, which then gets the coin.
  return coin(style, ornate);
}

}  // namespace artgen
