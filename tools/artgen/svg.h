// Small helpers for writing SVG text: printf-style formatting and a document
// that collects definitions and body and writes one file.
#pragma once

#include <string>

namespace artgen {

// printf-style formatting into a std::string (%g keeps numbers short).
std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A group with a transform: <g transform="..."> body </g>.
std::string group(const std::string& transform, const std::string& body);

// translate(x y) rotate(deg) scale(s), leaving out the parts that do nothing.
std::string place(double x, double y, double deg = 0, double scale = 1);

// A <use> of a definition by id with a transform.
std::string use(const std::string& id, const std::string& transform);

class SvgDoc {
public:
  SvgDoc(double width, double height);
  void def(const std::string& text) { defs_ += text; }
  void add(const std::string& text) { body_ += text; }
  std::string text() const;
  // Writes the document; false when the file cannot be written.
  bool save(const std::string& path) const;

private:
  double width_;
  double height_;
  std::string defs_;
  std::string body_;
};

}  // namespace artgen
