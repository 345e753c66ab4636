#pragma once
// Builders of the events the zone sends, so every field name and type lives
// in one place (docs/protocol.md describes them).

#include <string_view>

#include "protocol/message.h"

namespace velmora::server::game::events {

// An extension response: cmd and params.
protocol::Message extension(std::string_view cmd, protocol::Object params = {});
// The "error" extension response to a refused request.
protocol::Message refused(std::string_view request_cmd, std::string_view code);
// A request the zone cannot take at all (unknown type, missing fields).
protocol::Message request_error(std::string_view request, std::string_view code,
                                std::string_view reason);
protocol::Message message(std::string_view type, protocol::Object fields);

}  // namespace velmora::server::game::events
