#pragma once
// The fields each request and event must carry, with their types, checked in
// one place so that the server and the app's client refuse the same things.
// Extra fields are allowed (a newer peer may add some); missing or mistyped
// ones are not.

#include <optional>
#include <string>

#include "protocol/message.h"

namespace velmora::protocol {

enum class Kind { integer, boolean, text, int_array, bool_array, text_array, object, object_array, value_array };

Kind kind_of(const Value& value);
std::string_view kind_name(Kind kind);

struct CheckFailure {
  std::string code;    // "unknown_request", "unknown_event" or "bad_fields"
  std::string reason;  // names the field, never its content
};

// nullopt when the message is a known request (event) with well-typed fields.
std::optional<CheckFailure> check_request(const Message& message);
std::optional<CheckFailure> check_event(const Message& message);

}  // namespace velmora::protocol
