/*
 * Turns a game's start into a protocol object and back, so another zone can carry a recorded game
 * on. Both directions must use the same keys: writing one under a new name makes start_from refuse
 * the record, or fall back to a default for the two names. A start is read whole or not at all.
 */
#include "server/game/core/game_write.h"

namespace velmora::server::game {

namespace {

namespace pr = protocol;

pr::Object seat_object(const identity::VerifiedIdentity& who, const std::string& name) {
  return {{"kind", who.kind == identity::AccountKind::apple ? "apple" : "google"},
          {"issuer", who.issuer},
          {"subject", who.subject},
          {"name", who.name},
          {"nombre", name}};
}

// Checks everything before it writes, so on false `who` and `name` are untouched. An empty subject
// is refused; a missing "name" reads as empty.
bool read_seat(const pr::Object& o, identity::VerifiedIdentity& who, std::string& name) {
  const auto kind = pr::get_text(o, "kind");
  const auto issuer = pr::get_text(o, "issuer");
  const auto subject = pr::get_text(o, "subject");
  if (!kind || !issuer || !subject || subject->empty() || (*kind != "apple" && *kind != "google"))
    return false;
  who.kind = *kind == "apple" ? identity::AccountKind::apple : identity::AccountKind::google;
  who.issuer = *issuer;
  who.subject = *subject;
  who.name = pr::get_text(o, "name").value_or("");
  // Without a "nombre" the game log still needs a name, so the subject stands in.
  name = pr::get_text(o, "nombre").value_or(who.subject);
  return true;
}

}  // namespace

pr::Object start_object(const GameStart& s) {
  return {{"room", s.room},
          {"group", s.group},
          {"game_number", s.game_number},
          {"seats", pr::ObjectArray{seat_object(s.seated[0], s.names[0]), seat_object(s.seated[1], s.names[1])}}};
}

std::optional<GameStart> start_from(const pr::Object& o) {
  GameStart s;
  const auto room = pr::get_text(o, "room");
  const auto group = pr::get_int(o, "group");
  const auto number = pr::get_int(o, "game_number");
  const auto seats = pr::get<pr::ObjectArray>(o, "seats");
  // Exactly two seats, because the loop below indexes 0 and 1 unchecked. Group is limited to 1 to
  // 3 before it is narrowed to int.
  if (!room || room->empty() || !group || *group < 1 || *group > 3 || !number || !seats || seats->size() != 2)
    return std::nullopt;
  s.room = *room;
  s.group = static_cast<int>(*group);
  s.game_number = static_cast<int>(*number);
  for (int i = 0; i < 2; ++i)
    if (!read_seat((*seats)[i], s.seated[i], s.names[i])) return std::nullopt;
  return s;
}

}  // namespace velmora::server::game
