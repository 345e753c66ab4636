/*
 * Walks a set of user variables and stops at the first one out of bounds. known_variable decides
 * which entries are looked at, and the name then picks the test: user_text's rules for texts, a
 * range for numbers. Nothing is stored or changed here.
 */
#include "server/game/core/user_variable_limits.h"

#include "server/game/core/user_text.h"

namespace velmora::server::game {
namespace {

namespace code = variable_refusal;

std::optional<VariableRefusal> refused_name(std::string_view name) {
  if (user_text::has_hidden_characters(name))
    return VariableRefusal{code::kBadCharacters, "nombre: control characters and direction marks are not allowed"};
  // Invalid UTF-8 was refused above, so the count is a real one here. An empty name passes both
  // tests.
  if (name.size() > user_text::kMaxNameBytes || user_text::characters(name) > user_text::kMaxNameCharacters)
    return VariableRefusal{code::kNameTooLong, "nombre: at most 20 characters"};
  return std::nullopt;
}

std::optional<VariableRefusal> refused_number(std::string_view name, std::int64_t v) {
  // "grupo" 0..3 (lobby, two public groups, private); "estado" a small signal.
  const std::int64_t top = name == "grupo" ? 3 : 99;
  // Both ends are allowed: an "estado" of 99 passes and 100 is refused.
  if (v < 0 || v > top)
    return VariableRefusal{code::kOutOfRange, name == "grupo" ? "grupo: 0 to 3" : "estado: 0 to 99"};
  return std::nullopt;
}

}  // namespace

bool known_variable(std::string_view name, const protocol::Value& v) {
  if (name == "grupo" || name == "estado") return std::holds_alternative<std::int64_t>(v.data);
  if (name == "nombre" || name == "photo") return std::holds_alternative<std::string>(v.data);
  return false;
}

std::optional<VariableRefusal> refused_variable(const protocol::Object& vars, bool allow_loopback_photos) {
  for (const auto& [name, value] : vars) {
    // Must come before the std::get calls below, which throw when the value holds another type. A
    // "grupo" sent as text is therefore skipped, not refused.
    if (!known_variable(name, value)) continue;
    std::optional<VariableRefusal> refusal;
    if (name == "nombre") {
      refusal = refused_name(std::get<std::string>(value.data));
    } else if (name == "photo") {
      if (!user_text::is_photo_address(std::get<std::string>(value.data), allow_loopback_photos))
        refusal = VariableRefusal{code::kBadPhoto, "photo: an https address under 512 bytes, or \"\""};
    } else {
      refusal = refused_number(name, std::get<std::int64_t>(value.data));
    }
    if (refusal) return refusal;
  }
  return std::nullopt;
}

}  // namespace velmora::server::game
