#pragma once
// The two requests of every move, read without a JSON tree: "estado" as the
// app writes it and "echacarta" with its card list. Only the exact form the
// project's encoder writes is taken (its order of keys, no spaces, integers
// without sign or leading zeros); anything else returns nullopt and goes
// through the full decoder, so a frame reads the same either way.

#include <optional>
#include <string_view>

#include "protocol/message.h"

namespace velmora::server::game {

std::optional<protocol::Message> read_hot_request(std::string_view frame);

}  // namespace velmora::server::game
