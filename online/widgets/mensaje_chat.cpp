/*
 * Decides whether a typed chat line may be sent, and trims received text for display.
 */
#include "online/widgets/mensaje_chat.h"

#include <array>

#include "platform/display/text_input_utf8.h"

namespace velmora::online {

namespace {
// Blanks that show nothing: ASCII space, no-break space, ideographic space.
constexpr std::array<std::string_view, 3> kBlancos = {" ", "\xc2\xa0", "\xe3\x80\x80"};

// Returns the blank's length in bytes, 2 for a no-break space, so the caller removes whole
// characters; 0 ends its loop.
std::size_t blanco_en(std::string_view s) {
  for (std::string_view b : kBlancos)
    if (s.substr(0, b.size()) == b) return b.size();
  return 0;
}
}  // namespace

bool mensaje_enviable(std::string_view texto) {
  // One character over the limit is kept so that a 201-character text still shows up as too long.
  const std::string valido = platform::typed_characters(texto, longitudchat + 1);
  if (valido != texto || platform::count_characters(valido) > longitudchat) return false;
  std::string_view resto = valido;
  while (std::size_t n = blanco_en(resto)) resto.remove_prefix(n);
  return !resto.empty();
}

std::string mensaje_mostrable(std::string_view texto) { return platform::typed_characters(texto, longitudchat); }

}  // namespace velmora::online
