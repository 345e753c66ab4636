// velmora-artgen: writes the card faces and backs of the three deck designs
// and the table and menu art as SVG files under the given assets folder.
#include <cstdio>
#include <string>

#include "tools/artgen/backs.h"
#include "tools/artgen/card_face.h"
#include "tools/artgen/deck_style.h"
#include "tools/artgen/ui_art.h"
#include "tools/tool_command_line.h"

namespace {

// Returns true only if the file opened, took every byte and closed without error.
bool write(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "velmora-artgen: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first in the condition so the file is closed even after a short write, and
  // because buffered data may fail only at that point.
  return std::fclose(f) == 0 && ok;
}

// Each design owns a block of numbers starting 50 apart: faces take 1 to 40 of the block and the
// back takes 41. Card 14 of design 2 has suit index 13 / 10 = 1 and rank 13 % 10 + 1 = 4, and goes
// to card-114.svg.
bool writeDecks(const std::string& dir) {
  bool ok = true;
  for (int design = 0; design < 3; ++design) {
    const artgen::DeckStyle& style = artgen::deckStyle(design);
    for (int card = 1; card <= 40; ++card) {
      auto suit = static_cast<artgen::Suit>((card - 1) / 10);
      int rank = (card - 1) % 10 + 1;
      std::string name = dir + "/card-" + std::to_string(card + 50 * design) + ".svg";
      // The write stands before "&& ok" so one failure doesn't stop the remaining files from being
      // written.
      ok = write(name, artgen::cardFace(style, suit, rank)) && ok;
    }
    ok = write(dir + "/card-" + std::to_string(41 + 50 * design) + ".svg",
               artgen::cardBack(design)) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the card faces and backs of the three deck designs and the table and menu art as SVG files.",
               "velmora-artgen"};
  std::string assets = "assets";
  app.add_option("ASSETS", assets, "the assets folder to write into (default: assets)")->check(CLI::ExistingDirectory);
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  // The cards and ui subfolders must already exist, since opening a file for writing does not
  // create directories.
  bool ok = writeDecks(assets + "/cards");
  for (const auto& file : artgen::uiArt()) ok = write(assets + "/ui/" + file.name, file.text) && ok;
  return ok ? 0 : 1;
}
