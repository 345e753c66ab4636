/*
 * Recognises a frame by one of two fixed prefixes, then reads its variable part with a small
 * cursor. read_hot_request passes the cursor, already past the prefix, to the parser for that
 * request. The parser takes the numbers, demands the exact closing text and the end of the frame,
 * and builds the message.
 */
#include "server/game/net/hot_requests.h"

#include <cstdint>

namespace velmora::server::game {
namespace {

// A cursor over the frame that takes exact text and small integers.
struct Scan {
  std::string_view rest;

  bool take(std::string_view text) {
    if (!rest.starts_with(text)) return false;
    rest.remove_prefix(text.size());
    return true;
  }
  // 0, or 1 to 9 digits without a leading zero.
  std::optional<std::int64_t> number() {
    std::size_t n = 0;
    while (n < rest.size() && n < 10 && rest[n] >= '0' && rest[n] <= '9') ++n;
    // The count stops at 10, so an n of 10 marks a number that is too long; 0 passes while 07 does
    // not.
    if (n == 0 || n > 9 || (n > 1 && rest[0] == '0')) return std::nullopt;
    std::int64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + (rest[i] - '0');
    rest.remove_prefix(n);
    return v;
  }
  std::optional<protocol::IntArray> numbers() {
    protocol::IntArray list;
    if (!take("[")) return std::nullopt;
    if (take("]")) return list;
    do {
      auto v = number();
      // A 41st value is refused, and so is a trailing comma as in [1,], since number() finds no
      // digit there.
      if (!v || list.size() == 40) return std::nullopt;
      list.push_back(*v);
    } while (take(","));
    if (!take("]")) return std::nullopt;
    return list;
  }
};

std::optional<protocol::Message> estado(Scan s) {
  auto value = s.number();
  // The five braces close estado, o, vars, fields and the message.
  if (!value || !s.take("}}}}}") || !s.rest.empty()) return std::nullopt;
  return protocol::Message{"set_user_vars", {{"vars", protocol::Object{{"estado", *value}}}}};
}

std::optional<protocol::Message> echacarta(Scan s) {
  auto cards = s.numbers();
  // Closes envcartasselecc, o and params only; fields stays open because room may follow beside
  // params.
  if (!cards || !s.take("}}}")) return std::nullopt;
  protocol::Message m{"extension",
                      {{"cmd", "echacarta"}, {"params", protocol::Object{{"envcartasselecc", std::move(*cards)}}}}};
  if (s.take(R"(,"room":{"i":)")) {
    auto room = s.number();
    if (!room || !s.take("}")) return std::nullopt;
    m.fields.emplace("room", *room);
  }
  if (!s.take("}}") || !s.rest.empty()) return std::nullopt;
  return m;
}

}  // namespace

std::optional<protocol::Message> read_hot_request(std::string_view frame) {
  Scan s{frame};
  if (s.take(R"({"type":"set_user_vars","fields":{"vars":{"o":{"estado":{"i":)")) return estado(s);
  if (s.take(R"({"type":"extension","fields":{"cmd":{"s":"echacarta"},"params":{"o":{"envcartasselecc":{"ia":)"))
    return echacarta(s);
  return std::nullopt;
}

}  // namespace velmora::server::game
