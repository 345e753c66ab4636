// Buttons, toggles and small icons. Buttons are plain shapes: their texts are
// the app's text fields. Each canvas is the button's box plus its shadow.
#include <cmath>
#include <vector>

#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

struct ButtonLook {
  const char* top;
  const char* bottom;
  const char* rim;
};

const ButtonLook kGreen{"#43b566", "#17703a", kGold};
const ButtonLook kRedLook{"#dc4a3c", "#8e1c14", kGold};
const ButtonLook kDark{"#1f6a40", "#0b341d", kGold};
const ButtonLook kGoldLook{"#fbe08f", "#c8922c", kGoldDark};
const ButtonLook kCreamLook{"#fffaf0", "#e9dcc0", kGold};

ArtFile button(const char* name, double w, double h, const ButtonLook& look, double radius) {
  SvgDoc doc(w + 4, h + 5);
  doc.add(pill(doc, "bg", {0, 0, w, h, radius}, look.top, look.bottom, look.rim));
  return file(name, doc);
}

// A button whose face is darker, as if pressed in.
ArtFile pressed(const char* name, double w, double h, const ButtonLook& look, double radius) {
  SvgDoc doc(w + 4, h + 5);
  doc.def(vgradient("bg", look.bottom, look.top));
  doc.add(fmt("<rect x=\"3\" y=\"4\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"url(#bg)\" "
              "stroke=\"%s\" stroke-width=\"2\"/>", w - 2, h - 2, radius, look.rim));
  return file(name, doc);
}

// The pressed look of a table button: the same face in the same place, its
// gradient turned over and its shadow gone, so its label needs no moving.
ArtFile sunken(const char* name, double w, double h, const ButtonLook& look, double radius) {
  SvgDoc doc(w + 4, h + 5);
  doc.def(vgradient("bg", look.bottom, look.top));
  doc.add(fmt("<rect x=\"1\" y=\"1\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"url(#bg)\" "
              "stroke=\"%s\" stroke-width=\"2\"/><rect x=\"4\" y=\"%g\" width=\"%g\" height=\"%g\" "
              "rx=\"%g\" fill=\"#000\" opacity=\"0.12\"/>",
              w - 2, h - 2, radius, look.rim, h * 0.55, w - 8, h * 0.4, radius * 0.7));
  return file(name, doc);
}

// Two-state chips of the options: dim when off, gold with a tick when on.
std::vector<ArtFile> toggles() {
  SvgDoc off(134, 47);
  off.def(vgradient("bg", "#164d2e", "#0a2c18"));
  off.add(shadow({0, 0, 130, 42, 10}, 2, 3));
  off.add("<rect x=\"1\" y=\"1\" width=\"128\" height=\"40\" rx=\"10\" fill=\"url(#bg)\" "
          "stroke=\"#6f8f5a\" stroke-width=\"1.6\"/>");
  SvgDoc on(134, 47);
  on.add(pill(on, "bg", {0, 0, 130, 42, 10}, "#fbe08f", "#c8922c", kGoldDark));
  on.add(fmt("<circle cx=\"116\" cy=\"21\" r=\"8\" fill=\"%s\"/><path d=\"M112,21l3,3 5.5,-6\" "
             "fill=\"none\" stroke=\"#fff\" stroke-width=\"2.2\" stroke-linecap=\"round\" "
             "stroke-linejoin=\"round\"/>", kGoldDark));
  return {file("toggle-off.svg", off), file("toggle-on.svg", on)};
}

std::string speaker(double x, double y, const char* color) {
  return fmt("<path d=\"M%g,%gh5l7,-6v20l-7,-6h-5Z\" fill=\"%s\"/>", x, y - 4, color);
}

// The sound switch: frame 1 sound on (waves), frame 2 off (a cross).
std::vector<ArtFile> soundToggles() {
  SvgDoc on(134, 45);
  on.add(pill(on, "bg", {0, 0, 130, 40, 10}, kDark.top, kDark.bottom, kGold));
  on.add(speaker(14, 20, kGoldLight));
  on.add(fmt("<path d=\"M31,15q3,5 0,10M35,11q6,9 0,18\" fill=\"none\" stroke=\"%s\" "
             "stroke-width=\"2\" stroke-linecap=\"round\"/>", kGoldLight));
  SvgDoc offDoc(134, 45);
  offDoc.add(pill(offDoc, "bg", {0, 0, 130, 40, 10}, "#3b4a40", "#1d2620", "#7d7a6a"));
  offDoc.add(speaker(14, 20, "#a9b1a4"));
  offDoc.add("<path d=\"M30,15l9,10M39,15l-9,10\" stroke=\"#e06a5a\" stroke-width=\"2.4\" "
             "stroke-linecap=\"round\"/>");
  return {file("sound-on.svg", on), file("sound-off.svg", offDoc)};
}

// The little bar under each deck: empty when not chosen, gold with a tick when chosen.
std::vector<ArtFile> deckMarks() {
  SvgDoc off(60, 16);
  off.add("<rect x=\"1\" y=\"3\" width=\"58\" height=\"10\" rx=\"5\" fill=\"#000\" opacity=\"0.3\" "
          "stroke=\"#6f8f5a\" stroke-width=\"1\"/>");
  SvgDoc on(60, 16);
  on.def(vgradient("bg", "#fbe08f", "#c8922c"));
  on.add(fmt("<rect x=\"1\" y=\"1\" width=\"58\" height=\"14\" rx=\"7\" fill=\"url(#bg)\" stroke=\"%s\" "
             "stroke-width=\"1\"/><path d=\"M24,8l4,4 8,-8\" fill=\"none\" stroke=\"%s\" "
             "stroke-width=\"2.2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
             kGoldDark, kRedDark));
  SvgDoc frame(84, 110);
  frame.add("<rect x=\"1\" y=\"1\" width=\"82\" height=\"108\" rx=\"8\" fill=\"#000\" opacity=\"0.25\" "
            "stroke=\"#d9b45a\" stroke-width=\"1.4\"/>");
  return {file("barmarca-off.svg", off), file("barmarca-on.svg", on),
          file("baraja-frame.svg", frame)};
}

}  // namespace

std::vector<ArtFile> buttonArt() {
  std::vector<ArtFile> out = {
      button("btn-jugar.svg", 100, 46, kGreen, 12),
      sunken("btn-jugar-down.svg", 100, 46, kGreen, 12),
      button("btn-renunciar.svg", 124, 46, kRedLook, 12),
      sunken("btn-renunciar-down.svg", 124, 46, kRedLook, 12),
      button("btn-tabla.svg", 66, 40, kDark, 10),
      button("btn-home.svg", 62, 32, kDark, 9),
      sunken("btn-home-down.svg", 62, 32, kDark, 9),
      button("btn-conf.svg", 62, 32, kDark, 9),
      sunken("btn-conf-down.svg", 62, 32, kDark, 9),
      button("btn-jnuevo.svg", 200, 48, kGoldLook, 14),
      sunken("btn-jnuevo-down.svg", 200, 48, kGoldLook, 14),
      button("btn-si.svg", 100, 40, kGreen, 10),
      sunken("btn-si-down.svg", 100, 40, kGreen, 10),
      button("btn-no.svg", 100, 40, kRedLook, 10),
      sunken("btn-no-down.svg", 100, 40, kRedLook, 10),
      button("btn-comienza.svg", 200, 46, kGreen, 14),
      button("btn-menu.svg", 90, 46, kDark, 12),
      button("menu-button.svg", 300, 64, kCreamLook, 18),
      pressed("menu-button-down.svg", 300, 64, kCreamLook, 18),
  };
  for (auto* part : {&toggles, &soundToggles, &deckMarks}) {
    for (ArtFile& f : part()) out.push_back(std::move(f));
  }
  for (ArtFile& f : iconArt()) out.push_back(std::move(f));
  return out;
}

}  // namespace artgen::ui
