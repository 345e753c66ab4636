// The avatar widget's pictures (50 x 50): the anonymous person for "yo",
// the computer for "pc", the account placeholder for an Apple account, the
// waiting sign while a photo loads, plus its frame and the "playing" badge.
#include <cmath>
#include <vector>

#include "tools/artgen/ui_common.h"
#include "tools/artgen/ui_parts.h"

namespace artgen::ui {
namespace {

// A disc background with a head-and-shoulders silhouette.
std::string person(const char* figure) {
  return fmt("<circle cx=\"25\" cy=\"25\" r=\"24\" fill=\"url(#bg)\"/>"
             "<clipPath id=\"disc\"><circle cx=\"25\" cy=\"25\" r=\"24\"/></clipPath>"
             "<g clip-path=\"url(#disc)\" fill=\"%s\"><circle cx=\"25\" cy=\"19.5\" r=\"9\"/>"
             "<path d=\"M7,50C7,37 15,31 25,31C35,31 43,37 43,50Z\"/></g>",
             figure);
}

ArtFile anonymous() {
  SvgDoc doc(50, 50);
  doc.def(vgradient("bg", "#7fc79a", "#2e7d4f"));
  doc.add(person("#f4efe2"));
  doc.add("<circle cx=\"25\" cy=\"25\" r=\"24\" fill=\"none\" stroke=\"#1b5a35\" stroke-width=\"1.2\"/>");
  return file("avatar-yo.svg", doc);
}

ArtFile accountPlaceholder() {
  SvgDoc doc(50, 50);
  doc.def(vgradient("bg", "#c9ced6", "#8e96a3"));
  doc.add(person("#ffffff"));
  return file("avatar-apple.svg", doc);
}

ArtFile computer() {
  SvgDoc doc(50, 50);
  doc.def(vgradient("bg", "#8fb6e0", "#3a6aa8"));
  doc.def(vgradient("scr", "#1f3550", "#0e1a2a"));
  doc.add("<circle cx=\"25\" cy=\"25\" r=\"24\" fill=\"url(#bg)\"/>");
  doc.add("<rect x=\"9\" y=\"10\" width=\"32\" height=\"23\" rx=\"3\" fill=\"#e9edf2\" "
          "stroke=\"#27415f\" stroke-width=\"1.2\"/><rect x=\"12\" y=\"13\" width=\"26\" "
          "height=\"17\" rx=\"1.5\" fill=\"url(#scr)\"/>");
  // A friendly face on the screen.
  doc.add("<g fill=\"#7fe0a8\"><rect x=\"17\" y=\"17\" width=\"3.4\" height=\"4.4\" rx=\"1\"/>"
          "<rect x=\"29.6\" y=\"17\" width=\"3.4\" height=\"4.4\" rx=\"1\"/></g><path "
          "d=\"M19,25q6,3.6 12,0\" fill=\"none\" stroke=\"#7fe0a8\" stroke-width=\"1.6\" "
          "stroke-linecap=\"round\"/>");
  doc.add("<path d=\"M21,33h8l2,5h-12Z\" fill=\"#cfd6de\" stroke=\"#27415f\" stroke-width=\"1\"/>"
          "<rect x=\"14\" y=\"38\" width=\"22\" height=\"3\" rx=\"1.5\" fill=\"#e9edf2\" "
          "stroke=\"#27415f\" stroke-width=\"1\"/>");
  return file("avatar-pc.svg", doc);
}

// Eight dots fading round a ring, as a still "loading" sign.
ArtFile waiting() {
  SvgDoc doc(50, 50);
  doc.add("<circle cx=\"25\" cy=\"25\" r=\"24\" fill=\"#0b341d\" opacity=\"0.6\"/>");
  for (int i = 0; i < 8; ++i) {
    double a = -M_PI / 2 + i * M_PI / 4;
    doc.add(fmt("<circle cx=\"%.3g\" cy=\"%.3g\" r=\"3.2\" fill=\"%s\" opacity=\"%.2g\"/>",
                25 + 13 * std::cos(a), 25 + 13 * std::sin(a), kGoldLight, 1 - i * 0.11));
  }
  return file("avatar-espera.svg", doc);
}

ArtFile frame() {
  SvgDoc doc(54, 54);
  doc.add(fmt("<rect x=\"1\" y=\"1\" width=\"52\" height=\"52\" rx=\"9\" fill=\"#082a17\" "
              "stroke=\"%s\" stroke-width=\"2\"/>", kGold));
  return file("amigo2-marco.svg", doc);
}

ArtFile playingBadge() {
  SvgDoc doc(64, 16);
  doc.add(fmt("<rect x=\"1\" y=\"1\" width=\"62\" height=\"14\" rx=\"7\" fill=\"%s\" stroke=\"%s\" "
              "stroke-width=\"1\"/>", kRed, kGoldLight));
  return file("jugando.svg", doc);
}

}  // namespace

std::vector<ArtFile> avatarArt() {
  return {anonymous(), computer(), accountPlaceholder(), waiting(), frame(), playingBadge()};
}

}  // namespace artgen::ui
