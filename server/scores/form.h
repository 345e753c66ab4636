#pragma once
// A form-encoded request body (application/x-www-form-urlencoded) read into
// its variables. A malformed escape or a repeated variable makes the whole
// form invalid rather than guessing which value was meant.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::scores {

using Form = std::map<std::string, std::string, std::less<>>;

std::optional<Form> parse_form(std::string_view body);
// The variable's value, or "" when the form does not carry it.
std::string form_value(const Form& form, std::string_view name);

}  // namespace velmora::scores
