// The groups of table and menu art, one function each, gathered by uiArt().
#pragma once

#include <vector>

#include "tools/artgen/ui_art.h"

namespace artgen::ui {

std::vector<ArtFile> buttonArt();   // ui_buttons.cpp
std::vector<ArtFile> iconArt();     // ui_icons.cpp
std::vector<ArtFile> bannerArt();   // ui_banners.cpp
std::vector<ArtFile> avatarArt();   // ui_avatars.cpp
std::vector<ArtFile> menuArt();     // ui_menu.cpp
std::vector<ArtFile> tutorialArt(); // ui_tutorial.cpp
std::vector<ArtFile> puntosArt();   // ui_puntos.cpp

}  // namespace artgen::ui
