/*
 * Saves a surface by letting cairo read its pixels in place. Both formats hold a pixel as one
 * 32-bit ARGB word, so nothing is converted, and other formats are refused.
 */
#include "platform/sdl/png_writer.h"

#include <cairo.h>

namespace velmora::platform::sdl {

std::string write_png(SDL_Surface* surface, const std::filesystem::path& file) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return "not an ARGB8888 surface";
  // The stage is painted opaque, so straight and premultiplied alpha agree.
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(surface->pixels), CAIRO_FORMAT_ARGB32, surface->w, surface->h, surface->pitch);
  cairo_status_t status = cairo_surface_write_to_png(image, file.string().c_str());
  // This frees cairo's wrapper alone; the pixels still belong to the SDL surface.
  cairo_surface_destroy(image);
  return status == CAIRO_STATUS_SUCCESS ? std::string() : std::string(cairo_status_to_string(status));
}

}  // namespace velmora::platform::sdl
