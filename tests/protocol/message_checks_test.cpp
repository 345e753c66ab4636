/*
 * Checks that decoded messages carry the fields their type calls for, with the right kinds of
 * value. check_request() and check_event() each know their own set of types and return a failure
 * with a code, or nothing when the message passes. Both tests run a table of messages through one
 * of them and compare the code.
 */
#include "protocol/message_checks.h"

#include <gtest/gtest.h>

namespace velmora::protocol {
namespace {

struct CheckCase {
  const char* name;
  Message message;
  const char* code;  // "" when the message passes
};

TEST(MessageChecks, RequestsNeedTheirFieldsWithTheirTypes) {
  // A field can be required, optional or unknown. The extension's room may be left out, but if
  // present it must be an integer; a field nobody asked for, such as later, is ignored.
  const CheckCase cases[] = {
      {"login", {"login", {{"zone", "escoba"}, {"name", "u"}, {"password", "t"}}}, ""},
      {"login without password", {"login", {{"zone", "escoba"}, {"name", "u"}}}, "bad_fields"},
      {"login name as int", {"login", {{"zone", "escoba"}, {"name", 5}, {"password", "t"}}}, "bad_fields"},
      {"extension with room", {"extension", {{"cmd", "ready"}, {"params", Object{}}, {"room", 3}}}, ""},
      {"extension without room", {"extension", {{"cmd", "ready"}, {"params", Object{}}}}, ""},
      {"extension room as text", {"extension", {{"cmd", "ready"}, {"params", Object{}}, {"room", "3"}}}, "bad_fields"},
      {"extension params as text", {"extension", {{"cmd", "ready"}, {"params", "x"}}}, "bad_fields"},
      {"extra fields are allowed", {"join_room", {{"room", "The Lobby"}, {"later", true}}}, ""},
      {"logout", {"logout", {}}, ""},
      {"unknown", {"teleport", {}}, "unknown_request"},
      {"an event is not a request", {"connection", {{"success", true}}}, "unknown_request"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto failure = check_request(c.message);
    // No failure is read as "", so passing and refused messages share one comparison and an empty
    // result is not dereferenced.
    EXPECT_EQ(failure ? failure->code : "", c.code);
  }
}

TEST(MessageChecks, EventsNeedTheirFieldsWithTheirTypes) {
  // Kinds must match even when there is no content: an empty ObjectArray is a valid room list, an
  // empty Object is not.
  const CheckCase cases[] = {
      {"response", {"extension_response", {{"cmd", "repartido"}, {"params", Object{{"turno", 1}}}}}, ""},
      {"response without params", {"extension_response", {{"cmd", "repartido"}}}, "bad_fields"},
      {"exit names the user by id", {"user_exit_room", {{"room", 1}, {"user", 4}}}, ""},
      {"room list", {"room_list", {{"group", "Grupo1"}, {"rooms", ObjectArray{}}}}, ""},
      {"room list rooms as object", {"room_list", {{"group", "Grupo1"}, {"rooms", Object{}}}}, "bad_fields"},
      {"unknown", {"login_ok", {}}, "unknown_event"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto failure = check_event(c.message);
    EXPECT_EQ(failure ? failure->code : "", c.code);
  }
}

}  // namespace
}  // namespace velmora::protocol
