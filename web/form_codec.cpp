/*
 * Turns name and value pairs into a form body and back, where one bad escape, empty name or
 * repeated name makes parsing reject the whole body.
 */
#include "web/form_codec.h"

#include <boost/url/encode.hpp>
#include <boost/url/pct_string_view.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace velmora::web {
namespace {

namespace urls = boost::urls;

std::optional<std::string> decode(std::string_view text) {
  // A malformed escape such as "%4" gives nothing; "a+b%2B" decodes to "a b+".
  const auto escaped = urls::make_pct_string_view(text);
  if (!escaped) return std::nullopt;
  urls::encoding_opts plus_is_space;
  plus_is_space.space_as_plus = true;
  return escaped->decode(plus_is_space);
}

}  // namespace

std::string form_encode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    // Escaping everything but unreserved characters keeps an & or = inside a field from acting as
    // a separator.
    out += urls::encode(name, urls::unreserved_chars);
    out.push_back('=');
    out += urls::encode(value, urls::unreserved_chars);
  }
  return out;
}

std::optional<Form> parse_form(std::string_view body) {
  Form form;
  while (!body.empty()) {
    const std::size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
    if (pair.empty()) continue;
    // Only the first = splits: "a=b=c" has the value "b=c", and a bare "a" has an empty one.
    const std::size_t eq = pair.find('=');
    auto name = decode(pair.substr(0, eq));
    auto value = decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!name || !value || name->empty()) return std::nullopt;
    // Names are compared decoded, so "a=1&%61=2" is a repeat.
    if (!form.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
  }
  return form;
}

std::string form_value(const Form& form, std::string_view name) {
  const auto found = form.find(name);
  return found == form.end() ? std::string() : found->second;
}

}  // namespace velmora::web
