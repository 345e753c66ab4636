#pragma once
// Turns art files (SVG through librsvg and cairo, or PNG) into SDL surfaces of
// an exact pixel size. Parsed SVG documents are kept per file. A missing or
// malformed file is logged once and gives the placeholder art instead; with no
// placeholder either, nothing.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/sdl/sdl_handles.h"

typedef struct _cairo cairo_t;

namespace velmora::platform::sdl {

class SvgRasterizer {
 public:
  // `placeholder`: art used for files that cannot be read (relative to asset_root).
  SvgRasterizer(std::filesystem::path asset_root, std::string placeholder);
  ~SvgRasterizer();
  SvgRasterizer(const SvgRasterizer&) = delete;
  SvgRasterizer& operator=(const SvgRasterizer&) = delete;

  // A surface of width x height pixels (straight alpha, ARGB8888); null only
  // when neither the file nor the placeholder can be drawn.
  SurfacePtr rasterize(const std::string& file, int width, int height);
  // The same art turned `degrees` clockwise about its middle, on a surface
  // just big enough to hold it: a software renderer then only copies it.
  SurfacePtr rasterize_turned(const std::string& file, int width, int height, double degrees);
  // Files that could not be read so far.
  const std::set<std::string>& failed() const { return failed_; }

 private:
  struct Document;
  Document* document(const std::string& file);
  bool paint(Document& doc, cairo_t* cr, int width, int height);
  SurfacePtr draw(Document& doc, int width, int height, double degrees);
  SurfacePtr render_file(const std::string& file, int width, int height, double degrees);

  std::filesystem::path asset_root_;
  std::string placeholder_;
  std::map<std::string, std::unique_ptr<Document>> documents_;
  std::set<std::string> failed_;
};

}  // namespace velmora::platform::sdl
