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

// Canvas 400 x 80 whose centre (200, 40) is the banner's origin.
std::string tails(const RibbonLook& k) {
  std::string out;
  for (int side : {-1, 1}) {
    double x0 = 200 + side * 160, x1 = 200 + side * 198;
    out += fmt("<path d=\"M%g,22H%gl%g,18 %g,18H%gZ\" fill=\"%s\" stroke=\"%s\" stroke-width=\"1.5\" "
               "stroke-linejoin=\"round\"/>",
               x0, x1, -side * 10.0, side * 10.0, x0, k.tail, k.rim);
    // The fold where the tail tucks under the band.
    out += fmt("<path d=\"M%g,58L%g,66V58Z\" fill=\"%s\"/>", x0, x0 - side * 12, k.tailDark);
  }
  return out;
}

std::string rays() {
  std::string d;
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8, b = a + M_PI / 20;
    d += fmt("M200,40L%.4g,%.4gL%.4g,%.4gZ", 200 + 200 * std::cos(a), 40 + 40 * std::sin(a),
             200 + 200 * std::cos(b), 40 + 40 * std::sin(b));
  }
  // The rays fade out before the canvas edge, so no straight cut shows.
  return fmt("<radialGradient id=\"ray\" cx=\"0.5\" cy=\"0.5\" r=\"0.5\"><stop offset=\"0.3\" "
             "stop-color=\"%s\" stop-opacity=\"0.6\"/><stop offset=\"1\" stop-color=\"%s\" "
             "stop-opacity=\"0\"/></radialGradient><path d=\"%s\" fill=\"url(#ray)\"/>",
             kGoldLight, kGoldLight, d.c_str());
}

std::string sparkle(double x, double y, double r, const char* color) {
  return fmt("<path d=\"M%g,%gQ%g,%g %g,%gQ%g,%g %g,%gQ%g,%g %g,%gQ%g,%g %g,%gZ\" fill=\"%s\"/>",
             x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r, color);
}

ArtFile ribbon(const RibbonLook& k) {
  SvgDoc doc(400, 80);
  doc.def(vgradient("band", k.bandTop, k.bandBottom));
  if (k.rays) doc.add(rays());
  doc.add(tails(k));
  doc.add("<rect x=\"17\" y=\"13\" width=\"370\" height=\"58\" rx=\"6\" fill=\"#000\" opacity=\"0.3\"/>");
  doc.add(fmt("<path d=\"M14,10Q200,2 386,10V60Q200,52 14,60Z\" fill=\"url(#band)\" stroke=\"%s\" "
              "stroke-width=\"3\" stroke-linejoin=\"round\"/>", k.rim));
  doc.add(fmt("<path d=\"M22,16Q200,8.5 378,16M22,54Q200,46.5 378,54\" fill=\"none\" stroke=\"%s\" "
              "stroke-width=\"1.2\" opacity=\"0.75\"/>", k.rim));
  doc.add("<path d=\"M24,18Q200,10 376,18V30Q200,22 24,30Z\" fill=\"#fff\" opacity=\"0.22\"/>");
  if (k.rays) {
    doc.add(sparkle(30, 35, 7, "#fff") + sparkle(370, 35, 7, "#fff") + sparkle(45, 20, 4, "#fff") +
            sparkle(355, 50, 4, "#fff"));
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
      {"textocreciente3.svg", "#fff0a8", "#e6ac2a", "#1f6a40", "#0b341d", "#8a5a14", true},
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
