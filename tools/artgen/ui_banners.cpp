// The three growing banners (a ribbon with folded tails, centred on its
// origin) and the sparkles that fly round an escoba.
#include <cmath>
#include <vector>

#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

struct RibbonLook {
  const char* name;
  const char* bandTop;
  const char* bandBottom;
  const char* tail;
  const char* tailDark;
  const char* rim;
  bool rays;  // a burst of light behind the ribbon
};

// Canvas 420 x 100 whose centre (210, 50) is the banner's origin; the band
// runs x 36..384 and swells from y 28..72 at its ends to 20..80 in the middle,
// so the message sits centred on the origin.
constexpr double kW = 420, kH = 100, kCx = 210, kCy = 50;

std::string tails(const RibbonLook& k) {
  std::string out;
  for (int side : {-1, 1}) {
    double inner = kCx + side * 150, outer = kCx + side * 207;
    // A notched tail hanging a little lower than the band, and the fold that tucks it under.
    out += fmt("<path d=\"M%g,42H%gl%g,21 %g,21H%gZ\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.5\" "
               "stroke-linejoin=\"round\"/>",
               inner, outer, -side * 14.0, side * 14.0, inner, k.tail, k.rim);
    out += fmt("<path d=\"M%g,47H%g\" stroke=\"#fff\" stroke-width=\"1\" opacity=\"0.3\"/>", inner,
               outer - side * 5);
    out += fmt("<path d=\"M%g,72L%g,84V72Z\" fill=\"%s\"/>", kCx + side * 174, kCx + side * 160,
               k.tailDark);
  }
  return out;
}

std::string rays() {
  std::string d;
  for (int i = 0; i < 20; ++i) {
    double a = i * M_PI / 10, b = a + M_PI / 26;
    d += fmt("M%g,%gL%.4g,%.4gL%.4g,%.4gZ", kCx, kCy, kCx + 210 * std::cos(a), kCy + 50 * std::sin(a),
             kCx + 210 * std::cos(b), kCy + 50 * std::sin(b));
  }
  // The rays fade out before the canvas edge, so no straight cut shows.
  return fmt("<radialGradient id=\"ray\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0.25\" "
             "stop-color=\"%s\" stop-opacity=\"0.75\"/><stop offset=\"1\" stop-color=\"%s\" "
             "stop-opacity=\"0\"/></radialGradient><path d=\"%s\" fill=\"url(#ray)\"/>",
             kGoldLight, kGoldLight, d.c_str());
}

// A soft halo behind the band, so the banner lifts off the cards beneath.
std::string halo(const char* color) {
  return fmt("<radialGradient id=\"halo\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0.55\" "
             "stop-color=\"%s\" stop-opacity=\"0.45\"/><stop offset=\"1\" stop-color=\"%s\" "
             "stop-opacity=\"0\"/></radialGradient><ellipse cx=\"%g\" cy=\"%g\" rx=\"208\" ry=\"48\" "
             "fill=\"url(#halo)\"/>",
             color, color, kCx, kCy);
}

std::string sparkle(double x, double y, double r, const char* color) {
  return fmt("<path d=\"M%g,%gQ%g,%g %g,%gQ%g,%g %g,%gQ%g,%g %g,%gQ%g,%g %g,%gZ\" fill=\"%s\"/>",
             x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r, color);
}

ArtFile ribbon(const RibbonLook& k) {
  SvgDoc doc(kW, kH);
  doc.def(vgradient("band", k.bandTop, k.bandBottom));
  doc.add(k.rays ? rays() : halo("#000"));
  doc.add(tails(k));
  const char* band = "M36,28Q210,12 384,28V72Q210,88 36,72Z";
  doc.add(fmt("<path d=\"%s\" fill=\"#000\" opacity=\"0.3\" transform=\"translate(3 4)\"/>", band));
  doc.add(fmt("<path d=\"%s\" fill=\"url(#band)\" stroke=\"%s\" stroke-width=\"3\" "
              "stroke-linejoin=\"round\"/>", band, k.rim));
  // Stitching along both edges and a gloss over the upper half.
  doc.add(fmt("<path d=\"M44,33Q210,18.5 376,33M44,67Q210,81.5 376,67\" fill=\"none\" stroke=\"%s\" "
              "stroke-width=\"1.2\" stroke-dasharray=\"5 3\" opacity=\"0.8\"/>", k.rim));
  doc.add("<path d=\"M42,32Q210,17 378,32V46Q210,36 42,46Z\" fill=\"#fff\" opacity=\"0.22\"/>");
  // Small diamonds at both ends of the band, clear of the message.
  for (double x : {50.0, 370.0})
    doc.add(fmt("<path d=\"M%g,42l8,8 -8,8 -8,-8Z\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1\"/>", x,
                k.tail, k.rim));
  if (k.rays) {
    doc.add(sparkle(20, 24, 9, "#fff") + sparkle(402, 76, 9, "#fff") + sparkle(64, 12, 5, "#fff") +
            sparkle(356, 90, 5, "#fff") + sparkle(300, 10, 4, "#fff") + sparkle(120, 90, 4, "#fff"));
  }
  return file(k.name, doc);
}

ArtFile spark(const char* name, const char* outer, const char* inner) {
  SvgDoc doc(60, 60);
  doc.add(fmt("<circle cx=\"30\" cy=\"30\" r=\"13\" fill=\"%s\" opacity=\"0.25\"/>", outer));
  doc.add(sparkle(30, 30, 29, outer) + sparkle(30, 30, 15, inner));
  return file(name, doc);
}

ArtFile star() {
  SvgDoc doc(60, 60);
  std::string d;
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 11.5 : 28;
    d += fmt("%s%.4g,%.4g", i ? "L" : "M", 30 + r * std::cos(a), 31 + r * std::sin(a));
  }
  doc.def(vgradient("st", "#fff3b8", "#e9a91c"));
  doc.add(fmt("<path d=\"%sZ\" fill=\"url(#st)\" stroke=\"%s\" stroke-width=\"1.6\" "
              "stroke-linejoin=\"round\"/>", d.c_str(), kGoldDark));
  return file("estrella.svg", doc);
}

// The turn indicator: a gold chevron pointing down at the seat to play.
ArtFile turnArrow() {
  SvgDoc doc(40, 30);
  doc.def(vgradient("ar", "#fff0b0", "#d9a22c"));
  doc.add("<path d=\"M4,4H36L20,27Z\" fill=\"#000\" opacity=\"0.25\" transform=\"translate(1.5 2)\"/>");
  doc.add(fmt("<path d=\"M4,4H36L20,27Z\" fill=\"url(#ar)\" stroke=\"%s\" stroke-width=\"1.6\" "
              "stroke-linejoin=\"round\"/>", kGoldDark));
  return file("turno-flecha.svg", doc);
}

}  // namespace

std::vector<ArtFile> bannerArt() {
  const RibbonLook looks[3] = {
      {"textocreciente.svg", "#ffe48a", "#e0a92e", "#b3261e", "#6e1410", "#8a5a14", false},
      {"textocreciente2.svg", "#c8382c", "#7e1812", "#e0a92e", "#8a6a24", "#f3cf6a", false},
      {"textocreciente3.svg", "#fff0a8", "#e6ac2a", "#c0392b", "#6e1410", "#8a5a14", true},
  };
  std::vector<ArtFile> out;
  for (const RibbonLook& k : looks) out.push_back(ribbon(k));
  out.push_back(spark("chispa.svg", "#ffd24a", "#ffffff"));
  out.push_back(spark("chispa-blanca.svg", "#ffffff", "#fff6d0"));
  out.push_back(star());
  out.push_back(turnArrow());
  return out;
}

}  // namespace artgen::ui
