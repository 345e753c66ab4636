/*
 * Builds outgoing messages in layers: a base message pairs a type with its fields, an extension
 * nests a command and its parameters in one, and a refusal is an extension whose command is
 * "error". A request error skips the extension layer and has a message type of its own.
 */
#include "server/game/core/events.h"

#include <string>

#include "server/game/core/refusal.h"

namespace velmora::server::game::events {

protocol::Message message(std::string_view type, protocol::Object fields) {
  return protocol::Message{std::string(type), std::move(fields)};
}

protocol::Message extension(std::string_view cmd, protocol::Object params) {
  protocol::Object f;
  f.emplace("cmd", std::string(cmd));
  f.emplace("params", std::move(params));
  return message(protocol::event::kExtensionResponse, std::move(f));
}

protocol::Message refused(std::string_view request_cmd, std::string_view code) {
  protocol::Object p;
  // Names the refused request; the outer cmd added by the extension is "error".
  p.emplace("cmd", std::string(request_cmd));
  p.emplace("code", std::string(code));
  p.emplace("reason", std::string(refusal::reason(code)));
  return extension("error", std::move(p));
}

protocol::Message request_error(std::string_view request, std::string_view code,
                                std::string_view reason) {
  protocol::Object f;
  f.emplace("request", std::string(request));
  f.emplace("code", std::string(code));
  f.emplace("reason", std::string(reason));
  return message(protocol::event::kRequestError, std::move(f));
}

}  // namespace velmora::server::game::events
