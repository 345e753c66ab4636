// What the zone accepts from players for others to see: names, photos and
// chat lines, and the bound on the group events that carry them.

#include <gtest/gtest.h>

#include "harness.h"
#include "protocol/codec.h"
#include "server/game/core/group_event_limits.h"
#include "server/game/core/user_text.h"

namespace velmora::server::game::testing {
namespace {

using protocol::get_text;

struct VariableCase {
  const char* what;
  protocol::Object vars;
  const char* code;  // "" when accepted
};

TEST(UserVariables, NamesPhotosAndNumbersOutsideTheirLimitsAreRefusedWithACode) {
  const std::string twenty = "Mª José Fernández Gó";  // 20 characters, more bytes
  const VariableCase cases[] = {
      {"a name of 20 characters", {{"nombre", twenty}}, ""},
      {"21 characters", {{"nombre", twenty + "m"}}, "name_too_long"},
      {"15,000 bytes", {{"nombre", std::string(15000, 'x')}}, "name_too_long"},
      {"a line break", {{"nombre", "Ana\nBea"}}, "bad_characters"},
      {"NUL", {{"nombre", std::string("Ana\0", 4)}}, "bad_characters"},
      {"a right-to-left override", {{"nombre", "Ana\u202Egnp.exe"}}, "bad_characters"},
      {"no photo", {{"photo", ""}}, ""},
      {"an https photo", {{"photo", "https://lh3.example.com/a/photo.jpg"}}, ""},
      {"an http photo", {{"photo", "http://example.com/a.jpg"}}, "bad_photo"},
      {"loopback http without local play", {{"photo", "http://127.0.0.1:8790/avatars/a.svg"}}, "bad_photo"},
      {"a script address", {{"photo", "javascript:alert(1)"}}, "bad_photo"},
      {"512 bytes", {{"photo", "https://e.com/" + std::string(512 - 14, 'a')}}, "bad_photo"},
      {"511 bytes", {{"photo", "https://e.com/" + std::string(511 - 14, 'a')}}, ""},
      {"grupo 3", {{"grupo", 3}}, ""},
      {"grupo 4", {{"grupo", 4}}, "out_of_range"},
      {"a good name with a bad photo", {{"nombre", "Ana"}, {"photo", "ftp://x"}}, "bad_photo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    const ConnectionId a = h.arrive("ana", "Antes");
    h.clear(a);
    h.vars(a, c.vars);
    EXPECT_EQ(h.event_code(a, protocol::event::kRequestError), c.code);
    // A refused request sets none of its variables.
    if (*c.code) {
      EXPECT_EQ(h.last_event(a, protocol::event::kUserVariablesUpdate), nullptr);
    }
  }
}

TEST(UserVariables, LocalPlayAcceptsTheProvidersLoopbackPictures) {
  ZoneSettings s = test_settings();
  s.allow_loopback_photos = true;
  Harness h(s);
  const ConnectionId a = h.arrive("ana");
  h.clear(a);
  for (const char* photo : {"http://127.0.0.1:8790/avatars/a.svg", "http://localhost/a.png"}) {
    h.vars(a, {{"photo", photo}});
    EXPECT_EQ(h.event_code(a, protocol::event::kRequestError), "") << photo;
  }
  h.vars(a, {{"photo", "http://127.0.0.1.example.com/a.png"}});
  EXPECT_EQ(h.event_code(a, protocol::event::kRequestError), "bad_photo");
}

struct ChatCase {
  const char* what;
  std::string line;
  const char* shown;  // nullptr: refused
  const char* code;
};

TEST(GroupChat, HiddenCharactersAreStrippedAndOverlongLinesRefused) {
  const ChatCase cases[] = {
      {"plain", "hola", "hola", ""},
      {"a line break that fakes another line", "hola\n> Bea dice: adiós", "hola> Bea dice: adiós", ""},
      {"NUL and a bell", std::string("ho\0la\a", 6), "hola", ""},
      {"isolates and overrides", "\u2067ab\u202Ec\u2069", "abc", ""},
      {"nothing left", "\u202E\r\n", nullptr, "bad_params"},
      {"200 characters", std::string(200, 'x'), "", ""},
      {"201 characters", std::string(201, 'x'), nullptr, "too_long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Harness h;
    const ConnectionId a = h.arrive("ana"), b = h.arrive("bea");
    h.ext(a, "inGroup", {{"inGroup", "1"}});
    h.ext(b, "inGroup", {{"inGroup", "1"}});
    h.clear();
    h.ext(a, "chatinGroup", {{"chatinGroup", c.line}});
    EXPECT_EQ(h.error_code(a), c.code);
    if (!c.shown) {
      EXPECT_FALSE(h.got(b, "chatinGroup"));
    } else if (*c.shown) {
      EXPECT_EQ(get_text(h.last(b, "chatinGroup"), "msj"), c.shown);
    }
  }
}

// Each entry is told to every viewer of the group: an account toggling a
// group gets four entries at once, then two a second.
TEST(GroupEvents, EnteringAGroupOverAndOverIsRefusedPastItsBudget) {
  Harness h;
  const ConnectionId eve = h.arrive("eve"), lia = h.arrive("lia");
  h.ext(lia, "inGroup", {{"inGroup", "1"}});
  auto toggle = [&] {
    h.clear();
    h.ext(eve, "inGroup", {{"inGroup", "1"}});
    const bool entered = h.got(eve, "inGroup");
    h.ext(eve, "outGroup", {{"outGroup", "1"}});
    return entered;
  };
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(toggle()) << i;
  EXPECT_FALSE(toggle());
  EXPECT_EQ(h.error_code(eve), "too_fast");
  EXPECT_FALSE(h.got(lia, "datos"));  // a refused entry tells nobody
  h.advance(500);
  EXPECT_TRUE(toggle());
  EXPECT_TRUE(h.got(lia, "datos"));
  // Asking again for the group one is in changes nothing and costs nothing.
  h.advance(500);
  h.clear();
  for (int i = 0; i < 10; ++i) h.ext(eve, "inGroup", {{"inGroup", "2"}});
  EXPECT_EQ(h.cmds(eve), std::vector<std::string>(10, "inGroup"));
  EXPECT_EQ(h.error_code(eve), "");
}

TEST(GroupEvents, AFullGroupOfLongestNamesAndPhotosStaysUnderTheDocumentedSize) {
  ZoneSettings s = test_settings();
  s.rooms_per_group = 100;
  s.max_users = s.lobby_capacity = 2000;
  Harness h(s);
  // Quotes are written escaped: the widest name a client may set.
  const std::string name(user_text::kMaxNameCharacters, '"');
  const std::string photo = "https://e.com/" + std::string(user_text::kMaxPhotoBytes - 14, 'p');
  std::vector<ConnectionId> players;
  // Every seat taken (the members at the tables do not view the group),
  // and more members than the list names.
  for (int i = 0; i < 200 + static_cast<int>(kListedMembers); ++i) {
    const ConnectionId c = h.arrive("p" + std::to_string(i), name);
    h.vars(c, {{"photo", photo}});
    if (i < 200) h.join(c, "Salón " + std::to_string(i / 2 + 1));
    h.ext(c, "inGroup", {{"inGroup", "1"}});
    players.push_back(c);
    h.clear();
  }
  h.clear();
  const ConnectionId last = h.arrive("ultimo", name);
  h.ext(last, "inGroup", {{"inGroup", "1"}});
  const auto* answer = h.last_event(last, protocol::event::kExtensionResponse);
  ASSERT_NE(answer, nullptr);
  const std::size_t bytes = protocol::encode(*answer).size();
  EXPECT_LE(bytes, kMaxGroupEventBytes);
  const auto members = protocol::get<protocol::TextArray>(h.last(last, "inGroup"), "usuariosgrupo").value();
  EXPECT_EQ(members.size(), kListedMembers);
  // Every viewer gets the same bounded event, whoever joined.
  const auto* seen = h.last_event(players.back(), protocol::event::kExtensionResponse);
  ASSERT_NE(seen, nullptr);
  EXPECT_LE(protocol::encode(*seen).size(), kMaxGroupEventBytes);
}

}  // namespace
}  // namespace velmora::server::game::testing
