/*
 * Builds SVG as plain strings: formatted pieces are wrapped in groups, gathered by a document and
 * joined into one text when it is asked for. Nothing is escaped or checked here, so callers must
 * pass valid markup and attribute values.
 */
#include "tools/artgen/svg.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <vector>

namespace artgen {

std::string fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up the argument list, so the writing pass needs its own copy.
  va_copy(again, args);
  int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // One extra byte holds the terminator; a formatting error gives a negative size and ends as an
  // empty string.
  std::vector<char> buffer(size > 0 ? size + 1 : 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, again);
  va_end(again);
  return std::string(buffer.data(), size > 0 ? size : 0);
}

std::string group(const std::string& transform, const std::string& body) {
  if (transform.empty()) return "<g>" + body + "</g>";
  return "<g transform=\"" + transform + "\">" + body + "</g>";
}

// SVG applies the list from right to left, so scaling and rotation happen about the shape's own
// origin before the move. With x 10 and scale 2, a point at 3 lands at 16.
std::string place(double x, double y, double deg, double scale) {
  std::string t;
  if (x != 0 || y != 0) t += fmt("translate(%.4g %.4g)", x, y);
  if (deg != 0) t += fmt("%srotate(%.4g)", t.empty() ? "" : " ", deg);
  if (scale != 1) t += fmt("%sscale(%.4g)", t.empty() ? "" : " ", scale);
  return t;
}

std::string use(const std::string& id, const std::string& transform) {
  return "<use xlink:href=\"#" + id + "\" transform=\"" + transform + "\"/>";
}

SvgDoc::SvgDoc(double width, double height) : width_(width), height_(height) {}

std::string SvgDoc::text() const {
  std::string out = fmt(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" "
      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "width=\"%g\" height=\"%g\" viewBox=\"0 0 %g %g\">\n",
      width_, height_, width_, height_);
  if (!defs_.empty()) out += "<defs>" + defs_ + "</defs>\n";
  out += body_;
  out += "\n</svg>\n";
  return out;
}

bool SvgDoc::save(const std::string& path) const {
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  file << text();
  return static_cast<bool>(file);
}

}  // namespace artgen
