#pragma once
// What the zone accepts as a user variable: "nombre" a short clean name,
// "photo" an address the app may fetch, "grupo" and "estado" small numbers.
// A request with one bad variable sets none of them (docs/protocol.md lists
// the codes).

#include <optional>
#include <string_view>

#include "protocol/message.h"

namespace velmora::server::game {

struct VariableRefusal {
  std::string_view code;
  std::string_view reason;
};

namespace variable_refusal {
inline constexpr std::string_view kNameTooLong = "name_too_long";
inline constexpr std::string_view kBadCharacters = "bad_characters";
inline constexpr std::string_view kBadPhoto = "bad_photo";
inline constexpr std::string_view kOutOfRange = "out_of_range";
}  // namespace variable_refusal

// The first variable of `vars` that the zone refuses, and why; nullopt when
// all may be stored. Variables the zone does not know are skipped here (and
// never stored).
std::optional<VariableRefusal> refused_variable(const protocol::Object& vars, bool allow_loopback_photos);

// "grupo", "estado" (int) and "nombre", "photo" (text): the only variables kept.
bool known_variable(std::string_view name, const protocol::Value& v);

}  // namespace velmora::server::game
