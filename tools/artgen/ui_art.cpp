/*
 * Gathers the files from each art part into one list, keeping the parts' order and moving the
 * texts across.
 */
#include "tools/artgen/ui_art.h"

#include "tools/artgen/ui_parts.h"
#include "tools/artgen/ui_table.h"

namespace artgen {

std::vector<ArtFile> uiArt() {
  std::vector<ArtFile> all;
  for (auto* part : {&ui::tableArt, &ui::buttonArt, &ui::bannerArt, &ui::avatarArt, &ui::menuArt, &ui::tutorialArt, &ui::puntosArt}) {
    for (ArtFile& f : part()) all.push_back(std::move(f));
  }
  return all;
}

}  // namespace artgen
