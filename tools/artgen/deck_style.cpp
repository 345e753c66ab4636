/*
 * Holds the colour and measurement tables of the three designs. classic() fills in a complete
 * style; antique() and bold() start from a copy of it and override what differs, so a change in
 * classic() also reaches them wherever they set no value of their own.
 */
#include "tools/artgen/deck_style.h"

namespace artgen {
namespace {

DeckStyle classic() {
  // The numbers and flags have no default values, so every one of them must be assigned here.
  DeckStyle s;
  s.number = 0;
  s.paper = "#fbf4e2";
  s.paperEdge = "#cdbf9c";
  // Rows follow the Suit enum, because colorsOf indexes by its value; columns are main, light,
  // dark, accent, ink.
  s.suits = {{
      {"#e3a82b", "#fbe38c", "#7a4b0c", "#c0342a", "#b07a12"},
      {"#c8362b", "#f08a6a", "#6e1612", "#e9b338", "#b3261e"},
      {"#3563ad", "#a9c6ee", "#16305e", "#e9b338", "#24509a"},
      {"#8a5b2c", "#c9945a", "#3e230c", "#3f8a3c", "#2f7a32"},
  }};
  s.skin = "#f2caa2";
  s.skinLine = "#8a5230";
  s.hair = "#5a3416";
  s.outline = "#2a2320";
  s.cloth = "#f4ead0";
  s.gold = "#e9b338";
  s.ermine = "#fffaf0";
  s.outlineWidth = 0.8;
  s.largeIndices = false;
  s.frameBreaks = true;
  s.indexHeight = 13;
  s.indexStroke = 2.2;
  return s;
}

DeckStyle antique() {
  DeckStyle s = classic();
  s.number = 1;
  s.paper = "#fffdf6";
  s.paperEdge = "#b9b2a4";
  s.suits = {{
      {"#d19a1e", "#f6d777", "#6b4208", "#2f6b5a", "#8f6210"},
      {"#9e1b32", "#e0657a", "#4f0a18", "#d9a531", "#8e1a2e"},
      {"#2a4a78", "#9bb6d8", "#11223f", "#c79a3a", "#27446f"},
      {"#7b4a22", "#c28c55", "#3a200a", "#5b7f2a", "#4f6d22"},
  }};
  s.skin = "#efc39b";
  s.hair = "#3b2414";
  s.cloth = "#efe6d2";
  s.gold = "#d9a531";
  s.frameBreaks = false;
  return s;
}

DeckStyle bold() {
  DeckStyle s = classic();
  s.number = 2;
  s.paper = "#ffffff";
  s.paperEdge = "#9a9a9a";
  s.suits = {{
      {"#f5ab00", "#ffe07a", "#5c3900", "#d8102a", "#c06a00"},
      {"#e0182d", "#ff7a84", "#5a0010", "#f5ab00", "#cc0f26"},
      {"#1552c9", "#8fb4ff", "#061e5c", "#f5ab00", "#0f45b0"},
      {"#7a4a1c", "#c68a4a", "#2e1803", "#12853a", "#0b7a30"},
  }};
  s.outline = "#111111";
  s.cloth = "#ffffff";
  s.gold = "#f5ab00";
  s.outlineWidth = 1.1;
  s.largeIndices = true;
  s.frameBreaks = false;
  s.indexHeight = 26;
  s.indexStroke = 4.2;
  return s;
}

}  // namespace

const DeckStyle& deckStyle(int design) {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. Designs such as -1 or 3 get entry 0.
  static const std::array<DeckStyle, 3> styles = {classic(), antique(), bold()};
  return styles.at(design < 0 || design > 2 ? 0 : design);
}

}  // namespace artgen
