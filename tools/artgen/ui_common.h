// Shared look of the table and menu art: the palette (baize greens, gold,
// cream) and the pieces every panel and button is made of.
#pragma once

#include <string>

#include "tools/artgen/svg.h"
#include "tools/artgen/ui_art.h"

namespace artgen::ui {

inline constexpr const char* kFeltLight = "#2a8550";
inline constexpr const char* kFelt = "#1b6a3a";
inline constexpr const char* kFeltDark = "#0c3d21";
inline constexpr const char* kPanelTop = "#12492a";
inline constexpr const char* kPanelBottom = "#082a17";
inline constexpr const char* kGold = "#d9b45a";
inline constexpr const char* kGoldLight = "#ffe9a8";
inline constexpr const char* kGoldDark = "#8a6a24";
inline constexpr const char* kCream = "#fbf4e2";
inline constexpr const char* kRed = "#b3261e";
inline constexpr const char* kRedDark = "#6e1410";
inline constexpr const char* kInk = "#1f1a14";

// A vertical gradient definition with two stops.
std::string vgradient(const std::string& id, const std::string& top, const std::string& bottom);

struct Box {
  double x, y, w, h, r;
};

// A soft drop shadow: two offset rounded rectangles of falling opacity.
std::string shadow(const Box& b, double dx = 3, double dy = 4);

// A rounded panel filled with `fill` (a colour or url(#id)) and a gold rim
// with a thin light inner line.
std::string rimmedPanel(const Box& b, const std::string& fill, double rim = 2.4);

// A glossy pill button of the given colours over its shadow.
std::string pill(SvgDoc& doc, const std::string& id, const Box& b, const std::string& top,
                 const std::string& bottom, const std::string& rim);

ArtFile file(const std::string& name, const SvgDoc& doc);

}  // namespace artgen::ui
