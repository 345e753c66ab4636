#pragma once
// Form encoding (application/x-www-form-urlencoded) both ways, on Boost.URL:
// the app encodes its POST bodies and query strings with it, and the score
// server reads its request bodies. Encoding keeps only RFC 3986's unreserved
// characters; reading turns '+' into a space, and a malformed escape or a
// repeated variable makes the whole form invalid rather than guessing which
// value was meant.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::web {

std::string form_encode(const std::vector<std::pair<std::string, std::string>>& fields);

using Form = std::map<std::string, std::string, std::less<>>;

std::optional<Form> parse_form(std::string_view body);
// The variable's value, or "" when the form does not carry it.
std::string form_value(const Form& form, std::string_view name);

}  // namespace velmora::web
