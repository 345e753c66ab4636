/*
 * Appends to one growing string, so the page's order is the order of the calls: family once, then
 * that family's samples. Help texts and label values are escaped on the way in, while metric
 * names, label names and types are written as given.
 */
#include "server/net/prometheus_text.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

namespace velmora::net {
namespace {

// HELP text escapes backslash and newline; label values also the quote.
std::string escaped(std::string_view text, bool quote) {
  std::string out;
  out.reserve(text.size());
  // One pass over the source text, so the backslashes added are not escaped again.
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '"' && quote) out += "\\\"";
    else out += c;
  }
  return out;
}

}  // namespace

std::string PrometheusText::number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
  // Whole numbers print without fraction or exponent, and the limit keeps the cast within long
  // long. Others get the shortest text that reads back as the same double, such as 0.25.
  if (value == std::floor(value) && std::fabs(value) < 1e15) return fmt::format("{}", static_cast<long long>(value));
  return fmt::format("{}", value);
}

void PrometheusText::family(std::string_view name, std::string_view help, std::string_view type) {
  text_ += fmt::format("# HELP {} {}\n# TYPE {} {}\n", name, escaped(help, false), name, type);
}

void PrometheusText::sample(std::string_view name, const Labels& labels, double value) {
  text_ += name;
  if (!labels.empty()) {
    text_ += '{';
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (i) text_ += ',';
      text_ += fmt::format("{}=\"{}\"", labels[i].first, escaped(labels[i].second, true));
    }
    text_ += '}';
  }
  text_ += ' ';
  text_ += number(value);
  text_ += '\n';
}

}  // namespace velmora::net
