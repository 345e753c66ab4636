#pragma once
// The query part of a URL read into its fields (percent-decoded, '+' as a
// space). A field named twice keeps its first value.

#include <map>
#include <string>
#include <string_view>

namespace velmora::platform {

std::map<std::string, std::string> parse_query(std::string_view query);

}  // namespace velmora::platform
