#pragma once
// A JSON object's text member, or empty when it is missing or not text:
// what every reader of tokens and keys here wants from outside input.

#include <nlohmann/json.hpp>

#include <string>

namespace velmora::identity {

inline std::string text_member(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace velmora::identity
