#pragma once
// Text made safe inside HTML or XML, in element text and quoted attribute
// values alike: the five reserved characters become references that both
// languages read.
#include <string>
#include <string_view>

namespace velmora::web {

inline void append_markup_escaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

}  // namespace velmora::web
