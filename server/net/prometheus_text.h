#pragma once
// Writes the Prometheus text exposition format (version 0.0.4): a HELP and a
// TYPE line before each family's samples, label values escaped, numbers in a
// form every scraper reads.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::net {

using Labels = std::vector<std::pair<std::string, std::string>>;

class PrometheusText {
 public:
  // type: counter, gauge or histogram.
  void family(std::string_view name, std::string_view help, std::string_view type);
  void sample(std::string_view name, const Labels& labels, double value);
  const std::string& text() const { return text_; }

  static std::string number(double value);

 private:
  std::string text_;
};

}  // namespace velmora::net
