#pragma once
// A chat line, in the lobby or at the table. What this device sends: never
// an empty line (the server refuses "chatinGroup" without text) nor one of
// blanks only, and never more than `longitudchat` characters, which keeps a
// chat frame far below the server's frame limit (a longer frame would close
// the connection). What it shows of a received line: the same number of
// characters at most, without control characters (a line break in a message
// would break the lobby log's one line per message).
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::online {

inline constexpr std::size_t longitudchat = 200;

bool mensaje_enviable(std::string_view texto);
std::string mensaje_mostrable(std::string_view texto);

}  // namespace velmora::online
