#pragma once
// Writes an ARGB8888 SDL surface to a PNG file (through cairo).
#include <SDL.h>

#include <filesystem>
#include <string>

namespace velmora::platform::sdl {

// Empty on success, else the reason.
std::string write_png(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace velmora::platform::sdl
