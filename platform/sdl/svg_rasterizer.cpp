#include "platform/sdl/svg_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <iostream>
#include <numbers>

namespace velmora::platform::sdl {

namespace {

// Art bigger than this on either side is a mistake; refuse rather than eat memory.
constexpr int kMaxSide = 4096;

// cairo keeps premultiplied alpha; SDL's blending wants it straight.
void unpremultiply(SDL_Surface* s) {
  auto* row = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y, row += s->pitch) {
    auto* px = reinterpret_cast<std::uint32_t*>(row);
    for (int x = 0; x < s->w; ++x) {
      std::uint32_t p = px[x];
      std::uint32_t a = p >> 24;
      if (a == 0 || a == 255) continue;
      auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
      px[x] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
  }
}

bool mentions_pattern(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find("<pattern") != std::string::npos;
}

// Renders the document into a width x height viewport of `cr`.
bool render_svg(RsvgHandle* svg, cairo_t* cr, int width, int height) {
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* error = nullptr;
  bool ok = rsvg_handle_render_document(svg, cr, &viewport, &error);
  if (error) g_error_free(error);
  return ok;
}

// librsvg fills patterns very slowly at a fractional scale (a window-sized
// baize: 130 ms, against 35 ms at twice its size), so such art is drawn at the
// next whole scale and reduced into `cr`'s width x height box.
bool render_reduced(RsvgHandle* svg, cairo_t* cr, int width, int height) {
  double art_w = 0, art_h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(svg, &art_w, &art_h) || art_w <= 0 || art_h <= 0)
    return render_svg(svg, cr, width, height);
  double scale = std::max(width / art_w, height / art_h);
  double whole = std::ceil(scale - 1e-9);
  if (whole - scale < 1e-9) return render_svg(svg, cr, width, height);
  int big_w = static_cast<int>(std::ceil(width * whole / scale)), big_h = static_cast<int>(std::ceil(height * whole / scale));
  cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, big_w, big_h);
  cairo_t* big_cr = cairo_create(big);
  bool ok = render_svg(svg, big_cr, big_w, big_h);
  cairo_destroy(big_cr);
  cairo_save(cr);
  cairo_scale(cr, static_cast<double>(width) / big_w, static_cast<double>(height) / big_h);
  cairo_set_source_surface(cr, big, 0, 0);
  // Reducing by at most half, bilinear misses no source pixel and costs a
  // twentieth of the finer filter.
  cairo_pattern_set_filter(cairo_get_source(cr), scale / whole >= 0.5 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(big);
  return ok;
}

}  // namespace

struct SvgRasterizer::Document {
  RsvgHandle* svg = nullptr;          // for .svg
  cairo_surface_t* image = nullptr;   // for .png
  bool has_pattern = false;           // see draw_reduced
  ~Document() {
    if (svg) g_object_unref(svg);
    if (image) cairo_surface_destroy(image);
  }
};

SvgRasterizer::SvgRasterizer(std::filesystem::path asset_root, std::string placeholder)
    : asset_root_(std::move(asset_root)), placeholder_(std::move(placeholder)) {}

SvgRasterizer::~SvgRasterizer() = default;

SvgRasterizer::Document* SvgRasterizer::document(const std::string& file) {
  auto it = documents_.find(file);
  if (it != documents_.end()) return it->second.get();
  if (failed_.count(file)) return nullptr;
  auto doc = std::make_unique<Document>();
  std::string path = (asset_root_ / file).string();
  std::string problem;
  if (std::filesystem::path(file).extension() == ".png") {
    doc->image = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(doc->image) != CAIRO_STATUS_SUCCESS) problem = "not a readable PNG";
  } else {
    GError* error = nullptr;
    doc->svg = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!doc->svg) problem = error ? error->message : "not a readable SVG";
    if (error) g_error_free(error);
    doc->has_pattern = mentions_pattern(path);
  }
  if (!problem.empty()) {
    std::cerr << "art: " << path << ": " << problem << "; drawing a placeholder\n";
    failed_.insert(file);
    return nullptr;
  }
  return documents_.emplace(file, std::move(doc)).first->second.get();
}

// The document drawn upright into `cr`'s width x height box.
bool SvgRasterizer::paint(Document& doc, cairo_t* cr, int width, int height) {
  if (doc.svg) return doc.has_pattern ? render_reduced(doc.svg, cr, width, height) : render_svg(doc.svg, cr, width, height);
  int iw = cairo_image_surface_get_width(doc.image), ih = cairo_image_surface_get_height(doc.image);
  cairo_scale(cr, static_cast<double>(width) / iw, static_cast<double>(height) / ih);
  cairo_set_source_surface(cr, doc.image, 0, 0);
  cairo_paint(cr);
  return true;
}

SurfacePtr SvgRasterizer::draw(Document& doc, int width, int height, double degrees) {
  const double turn = degrees * std::numbers::pi / 180;
  const double cs = std::abs(std::cos(turn)), sn = std::abs(std::sin(turn));
  // Whole pixels round the turned art; a hair of slack keeps exact quarter turns exact.
  const int out_w = std::max(1, static_cast<int>(std::ceil(width * cs + height * sn - 1e-6)));
  const int out_h = std::max(1, static_cast<int>(std::ceil(width * sn + height * cs - 1e-6)));
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, out_w, out_h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  SDL_memset(out->pixels, 0, static_cast<std::size_t>(out->pitch) * static_cast<std::size_t>(out_h));
  cairo_surface_t* target = cairo_image_surface_create_for_data(static_cast<unsigned char*>(out->pixels),
                                                                CAIRO_FORMAT_ARGB32, out_w, out_h, out->pitch);
  cairo_t* cr = cairo_create(target);
  bool ok = true;
  if (degrees == 0) {
    ok = paint(doc, cr, width, height);
  } else {
    // Turned as a picture: librsvg fails on some art drawn under a rotation
    // (groups it cannot size), and the upright picture is the same everywhere.
    cairo_surface_t* upright = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* up = cairo_create(upright);
    ok = paint(doc, up, width, height);
    cairo_destroy(up);
    cairo_translate(cr, out_w / 2.0, out_h / 2.0);
    cairo_rotate(cr, turn);
    cairo_translate(cr, -width / 2.0, -height / 2.0);
    cairo_set_source_surface(cr, upright, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_surface_destroy(upright);
  }
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  if (!ok) return nullptr;
  unpremultiply(out.get());
  return out;
}

SurfacePtr SvgRasterizer::rasterize(const std::string& file, int width, int height) {
  return render_file(file, width, height, 0);
}

SurfacePtr SvgRasterizer::rasterize_turned(const std::string& file, int width, int height, double degrees) {
  return render_file(file, width, height, degrees);
}

SurfacePtr SvgRasterizer::render_file(const std::string& file, int width, int height, double degrees) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  Document* doc = document(file);
  if (!doc && file != placeholder_) doc = document(placeholder_);
  if (!doc) return nullptr;
  SurfacePtr out = draw(*doc, width, height, degrees);
  if (!out && file != placeholder_) {
    failed_.insert(file);
    documents_.erase(file);
    return render_file(placeholder_, width, height, degrees);
  }
  return out;
}

}  // namespace velmora::platform::sdl
