/*
 * Judges messages against two constant tables, one for requests and one for events, that pair each
 * type name with its field rules. The lookup takes the schema whose type matches, then tests its
 * rules in order and stops at the first one broken. An empty result means the message passed, and
 * the message itself is never changed.
 */
#include "protocol/message_checks.h"

#include <array>
#include <span>
#include <variant>

namespace velmora::protocol {
namespace {

struct FieldRule {
  // A rule that leaves out the last member is mandatory. An optional field may be absent, but when
  // present it must still have the right kind.
  std::string_view key;
  Kind kind;
  bool required = true;
};

struct Schema {
  std::string_view type;
  // Only a view of the rules, so the arrays it points to must outlive the table; they are
  // namespace constants for that reason.
  std::span<const FieldRule> fields;
};

using K = Kind;
constexpr FieldRule kLogin[] = {{"zone", K::text}, {"name", K::text}, {"password", K::text}};
constexpr FieldRule kJoinRoom[] = {{"room", K::text}};
constexpr FieldRule kSetVars[] = {{"vars", K::object}};
constexpr FieldRule kExtension[] = {{"cmd", K::text}, {"params", K::object}, {"room", K::integer, false}};
constexpr FieldRule kPublic[] = {{"text", K::text}, {"room", K::integer, false}};
constexpr FieldRule kRoomList[] = {{"group", K::text}};

// Requests and events need separate tables because they share some names: "login" asks for a
// password here but for a user object in kEvents. The empty rule list of logout accepts any
// fields.
constexpr Schema kRequests[] = {
    {request::kLogin, kLogin},        {request::kJoinRoom, kJoinRoom},
    {request::kSetUserVariables, kSetVars}, {request::kExtension, kExtension},
    {request::kPublicMessage, kPublic}, {request::kRoomList, kRoomList},
    {request::kLogout, {}},
};

constexpr FieldRule kConnection[] = {{"success", K::boolean}};
constexpr FieldRule kLoggedIn[] = {{"user", K::object}, {"zone", K::text}};
constexpr FieldRule kCodeReason[] = {{"code", K::text}, {"reason", K::text}};
constexpr FieldRule kRoomEvent[] = {{"room", K::object}};
constexpr FieldRule kEnter[] = {{"room", K::integer}, {"user", K::object}};
// An exit carries the user as an integer, where an enter carries an object. An object here fails
// with "field user must be int".
constexpr FieldRule kExit[] = {{"room", K::integer}, {"user", K::integer}};
constexpr FieldRule kUserVars[] = {{"user", K::object}, {"changed", K::text_array}};
constexpr FieldRule kRoomVars[] = {{"room", K::object}, {"changed", K::text_array}};
constexpr FieldRule kResponse[] = {{"cmd", K::text}, {"params", K::object}, {"room", K::integer, false}};
constexpr FieldRule kPublicEvent[] = {{"sender", K::object}, {"text", K::text}, {"room", K::integer}};
constexpr FieldRule kRooms[] = {{"group", K::text}, {"rooms", K::object_array}};
constexpr FieldRule kLost[] = {{"reason", K::text}};
constexpr FieldRule kRequestError[] = {{"request", K::text}, {"code", K::text}, {"reason", K::text}};

constexpr Schema kEvents[] = {
    {event::kConnection, kConnection},
    {event::kLogin, kLoggedIn},
    {event::kLoginError, kCodeReason},
    {event::kRoomJoin, kRoomEvent},
    {event::kRoomJoinError, kCodeReason},
    {event::kUserEnterRoom, kEnter},
    {event::kUserExitRoom, kExit},
    {event::kUserVariablesUpdate, kUserVars},
    {event::kRoomVariablesUpdate, kRoomVars},
    {event::kExtensionResponse, kResponse},
    {event::kPublicMessage, kPublicEvent},
    {event::kRoomList, kRooms},
    {event::kConnectionLost, kLost},
    {event::kRequestError, kRequestError},
};

std::optional<CheckFailure> check_fields(const Object& fields, std::span<const FieldRule> rules) {
  // The loop walks the rules rather than the fields, so a field without a rule is never looked at.
  for (const FieldRule& rule : rules) {
    auto it = fields.find(rule.key);
    if (it == fields.end()) {
      if (!rule.required) continue;
      return CheckFailure{"bad_fields", "missing field " + std::string(rule.key)};
    }
    if (kind_of(it->second) != rule.kind)
      return CheckFailure{"bad_fields", "field " + std::string(rule.key) + " must be " +
                                            std::string(kind_name(rule.kind))};
  }
  return std::nullopt;
}

std::optional<CheckFailure> check(const Message& message, std::span<const Schema> schemas,
                                  std::string_view unknown) {
  // The two callers differ only in their table and in the code for an unmatched type, which is
  // passed in as unknown.
  for (const Schema& schema : schemas)
    if (schema.type == message.type) return check_fields(message.fields, schema.fields);
  return CheckFailure{std::string(unknown), "unknown message type"};
}

}  // namespace

// Kind lists the alternatives of Value::Storage in the same order.
static_assert(std::variant_size_v<Value::Storage> == 9);
// The cast relies on that shared order. The assertion catches a changed count but not two swapped
// alternatives, which would compile and mislabel values.
Kind kind_of(const Value& value) { return static_cast<Kind>(value.data.index()); }

std::string_view kind_name(Kind kind) {
  // Indexed by Kind, so the names must follow the order of its enumerators. There is no range
  // check, so kind has to be one of the nine.
  static constexpr std::array<std::string_view, 9> kNames = {
      "int", "bool", "text", "int array", "bool array", "text array", "object", "object array", "array"};
  return kNames[static_cast<std::size_t>(kind)];
}

std::optional<CheckFailure> check_request(const Message& message) {
  return check(message, kRequests, "unknown_request");
}

std::optional<CheckFailure> check_event(const Message& message) {
  return check(message, kEvents, "unknown_event");
}

}  // namespace velmora::protocol
