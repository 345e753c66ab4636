// The result screen, its record panel, sign-in prompt and no-internet
// notice, and the rankings: entry rows, list cells, page arrows and the
// waiting sign. Panels match the boxes the screen library gives them.
#include <cmath>
#include <vector>

#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

void panelGradient(SvgDoc& doc) { doc.def(vgradient("pg", kPanelTop, kPanelBottom)); }

std::string inset(double x, double y, double w, double h, double opacity = 0.28) {
  return fmt("<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"8\" fill=\"#000\" opacity=\"%g\"/>"
             "<rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"8\" fill=\"none\" stroke=\"%s\" "
             "stroke-width=\"0.8\" opacity=\"0.45\"/>",
             x, y, w, h, opacity, x + 0.5, y + 0.5, w - 1, h - 1, kGold);
}

std::string ornament(double x1, double x2, double y) {
  double mid = (x1 + x2) / 2;
  return fmt("<path d=\"M%g,%gH%gM%g,%gH%g\" stroke=\"%s\" stroke-width=\"1\" opacity=\"0.7\"/>"
             "<path d=\"M%g,%gl5,-5 5,5 -5,5Z\" fill=\"%s\"/>",
             x1, y, mid - 10, mid + 10, y, x2, kGold, mid - 5, y, kGold);
}

// A framed panel of w x h on a canvas with room for its shadow.
SvgDoc framed(double w, double h, double band) {
  SvgDoc doc(w + 4, h + 5);
  panelGradient(doc);
  Box panel{0, 0, w, h, 14};
  doc.add(shadow(panel) + rimmedPanel(panel, "url(#pg)", 3));
  if (band > 0) {
    doc.add(fmt("<rect x=\"7\" y=\"7\" width=\"%g\" height=\"%g\" rx=\"9\" fill=\"#000\" opacity=\"0.22\"/>",
                w - 14, band));
    doc.add(ornament(16, w - 16, band + 10));
  }
  return doc;
}

// Result screen, 440 x 580: title band, two statistics sections, the record area.
ArtFile resultPanel() {
  SvgDoc doc = framed(440, 580, 50);
  doc.add(inset(16, 92, 408, 134) + inset(16, 236, 408, 134) + inset(16, 380, 408, 122, 0.36));
  for (double y : {150.0, 188.0, 294.0, 332.0}) {
    doc.add(fmt("<path d=\"M30,%gH410\" stroke=\"#fff\" stroke-width=\"0.6\" opacity=\"0.12\"/>", y));
  }
  return file("tablarecord-panel.svg", doc);
}

// Record panel, 392 x 96: three columns under their captions.
// A lighter panel of w x h that sits inside the result screen's record area.
SvgDoc innerPanel(double w, double h) {
  SvgDoc doc(w + 4, h + 5);
  doc.def(vgradient("rp", "#1d5a36", "#0d3520"));
  Box panel{0, 0, w, h, 10};
  doc.add(shadow(panel, 2, 3) + rimmedPanel(panel, "url(#rp)", 2));
  return doc;
}

ArtFile recordPanel() {
  SvgDoc doc = innerPanel(392, 96);
  for (double x : {132.0, 262.0}) {
    doc.add(fmt("<path d=\"M%g,14V68\" stroke=\"%s\" stroke-width=\"1\" opacity=\"0.55\"/>", x, kGold));
  }
  doc.add(fmt("<path d=\"M40,74H352\" stroke=\"%s\" stroke-width=\"0.6\" opacity=\"0.35\"/>", kGold));
  return file("record-panel.svg", doc);
}

ArtFile promptPanel() { return file("conecta-panel.svg", innerPanel(392, 100)); }

// The no-internet notice: a panel with a struck-through signal mark.
ArtFile noInternet() {
  SvgDoc doc = framed(460, 270, 0);
  std::string waves;
  for (int i = 0; i < 3; ++i) {
    double r = 10 + i * 9;
    waves += fmt("<path d=\"M%g,%gA%g,%g 0 0 1 %g,%g\" fill=\"none\" stroke=\"%s\" stroke-width=\"4\" "
                 "stroke-linecap=\"round\"/>", -r * 0.7071, -r * 0.7071, r, r, r * 0.7071, -r * 0.7071, kGold);
  }
  doc.add(group(place(230, 68), fmt("<circle r=\"36\" fill=\"#000\" opacity=\"0.25\"/>"
                                    "<g transform=\"translate(0 12)\">%s<circle r=\"4\" fill=\"%s\"/></g>"
                                    "<path d=\"M-22,-22L22,22\" stroke=\"%s\" stroke-width=\"5\" "
                                    "stroke-linecap=\"round\"/>", waves.c_str(), kGold, kRed)));
  return file("nointernet-panel.svg", doc);
}

// The waiting sign: eight dots round a ring, the bright one moving on.
std::vector<ArtFile> waitingSign() {
  std::vector<ArtFile> out;
  for (int k = 0; k < 8; ++k) {
    SvgDoc doc(44, 44);
    std::string dots;
    for (int i = 0; i < 8; ++i) {
      int age = (k - i + 8) % 8;
      double a = i * M_PI / 4, op = age == 0 ? 1.0 : 0.75 - age * 0.09;
      dots += fmt("<circle cx=\"%.3g\" cy=\"%.3g\" r=\"%.3g\" fill=\"%s\" opacity=\"%.2g\"/>", 22 + 15 * std::sin(a),
                  22 - 15 * std::cos(a), age == 0 ? 4.6 : 3.6, age == 0 ? kGoldLight : kGold, op);
    }
    doc.add(dots);
    out.push_back(file(fmt("espera-%d.svg", k + 1), doc));
  }
  return out;
}

// An entry of the rankings entry screen, 440 x 84, with a chevron at its right end.
ArtFile entryRow() {
  SvgDoc doc(444, 89);
  doc.def(vgradient("er", "#1f6a40", "#0c3d21"));
  Box panel{0, 0, 440, 84, 12};
  doc.add(shadow(panel, 2, 3) + rimmedPanel(panel, "url(#er)", 2));
  doc.add(fmt("<rect x=\"300\" y=\"12\" width=\"1\" height=\"60\" fill=\"%s\" opacity=\"0.5\"/>", kGold));
  doc.add(fmt("<path d=\"M410,30l10,12 -10,12\" fill=\"none\" stroke=\"%s\" stroke-width=\"3\" "
              "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>", kGoldLight));
  doc.add(fmt("<circle cx=\"34\" cy=\"42\" r=\"20\" fill=\"#000\" opacity=\"0.25\"/>"
              "<circle cx=\"34\" cy=\"42\" r=\"20\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.2\"/>", kGold));
  return file("entrada-ranking.svg", doc);
}

// A list cell, 550 x 66; the own cell is gold-rimmed and warmer.
ArtFile cell(const char* name, const char* top, const char* bottom, double rim) {
  SvgDoc doc(550, 66);
  doc.def(vgradient("ce", top, bottom));
  doc.add(fmt("<rect x=\"1\" y=\"1\" width=\"548\" height=\"64\" rx=\"8\" fill=\"url(#ce)\" stroke=\"%s\" "
              "stroke-width=\"%g\"/>", kGold, rim));
  doc.add("<rect x=\"4\" y=\"4\" width=\"70\" height=\"58\" rx=\"6\" fill=\"#000\" opacity=\"0.22\"/>");
  doc.add(fmt("<circle cx=\"113\" cy=\"33\" r=\"29\" fill=\"#000\" opacity=\"0.3\"/>"
              "<circle cx=\"113\" cy=\"33\" r=\"29\" fill=\"none\" stroke=\"%s\" stroke-width=\"1.4\"/>", kGold));
  return file(name, doc);
}

ArtFile arrow(const char* name, bool up) {
  SvgDoc doc(56, 45);
  doc.add(pill(doc, "bg", {0, 0, 52, 40, 10}, "#1f6a40", "#0b341d", kGold));
  doc.add(fmt("<path d=\"%s\" fill=\"%s\"/>", up ? "M26,11L38,27H14Z" : "M26,29L38,13H14Z", kGoldLight));
  return file(name, doc);
}

ArtFile accountButton(const char* name, bool down) {
  SvgDoc doc(174, 47);
  if (down) {
    doc.def(vgradient("bg", "#e9dcc0", "#fffaf0"));
    doc.add(fmt("<rect x=\"1\" y=\"1\" width=\"168\" height=\"40\" rx=\"12\" fill=\"url(#bg)\" stroke=\"%s\" "
                "stroke-width=\"2\"/>", kGold));
  } else {
    doc.add(pill(doc, "bg", {0, 0, 170, 42, 12}, "#fffaf0", "#e9dcc0", kGold));
  }
  return file(name, doc);
}

}  // namespace

std::vector<ArtFile> puntosArt() {
  std::vector<ArtFile> out = {resultPanel(),
                              recordPanel(),
                              promptPanel(),
                              noInternet(),
                              entryRow(),
                              cell("celda.svg", "#185a34", "#0d3a21", 1),
                              cell("celda-mia.svg", "#6b5416", "#3a2a08", 2.4),
                              arrow("flecha-arriba.svg", true),
                              arrow("flecha-abajo.svg", false),
                              accountButton("btn-cuenta.svg", false),
                              accountButton("btn-cuenta-down.svg", true)};
  for (ArtFile& f : waitingSign()) out.push_back(std::move(f));
  return out;
}

}  // namespace artgen::ui
