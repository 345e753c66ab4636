// The checks of text variables, picture addresses and game ids, and the
// reading of form bodies.

#include "server/scores/core/field_checks.h"

#include <gtest/gtest.h>

#include "server/scores/core/form.h"

namespace velmora::scores {
namespace {

// Well-formed text passes at any sequence length, while each refused row breaks a different rule.
TEST(FieldChecks, TextMustBeCleanUtf8) {
  struct Case {
    std::string text;
    bool valid;
  };
  // The byte patterns sit on the edges of UTF-8: C0 AF spells a slash in two bytes where one is
  // enough, ED A0 80 decodes to U+D800, and F4 90 80 80 to U+110000, one past the last code point.
  const Case cases[] = {
      {"", true},
      {"Ana María Núñez", true},
      {"\xF0\x9F\x83\x8F joker", true},  // four-byte sequence
      {"tab\there", false},              // control character
      {"\xC3\x28", false},               // broken continuation
      {"\xC0\xAF", false},               // overlong
      {"\xED\xA0\x80", false},           // surrogate
      {"\xF4\x90\x80\x80", false},       // above U+10FFFF
      {"cut \xE2\x82", false},           // truncated at the end
      {"\xC2\x85", false},               // C1 control
  };
  for (const Case& c : cases) EXPECT_EQ(is_clean_utf8(c.text), c.valid) << c.text;
  // The limit is inclusive and this pair pins it: 100 bytes pass, 101 fail.
  EXPECT_TRUE(is_valid_text(std::string(100, 'a'), kMaxNameBytes));
  EXPECT_FALSE(is_valid_text(std::string(101, 'a'), kMaxNameBytes));
}

TEST(FieldChecks, PhotoAddresses) {
  struct Case {
    std::string address;
    bool loopback_allowed;
    bool valid;
  };
  const Case cases[] = {
      {"", false, true},
      {"https://lh3.photos.test/a/photo.jpg", false, true},
      {"https://", false, false},
      {"https:///path", false, false},
      {"http://photos.test/a.png", true, false},
      {"http://127.0.0.1:9000/a.png", false, false},
      {"http://127.0.0.1:9000/a.png", true, true},
      {"http://localhost/a.png", true, true},
      {"http://[::1]:80/a.png", true, true},
      {"http://127.0.0.1.evil.test/a.png", true, false},
      {"http://localhost@evil.test/a.png", true, false},
      {"file:///etc/passwd", true, false},
      {"https://p.test/a b.png", false, false},
      {"https://p.test/\"onload=", false, false},
      {"https://p.test/" + std::string(497, 'a'), false, true},  // 512 bytes
      {"https://p.test/" + std::string(498, 'a'), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_photo(c.address, c.loopback_allowed), c.valid)
        << c.address.substr(0, 60) << " loopback " << c.loopback_allowed;
  }
}

TEST(FieldChecks, GameIds) {
  EXPECT_TRUE(is_valid_game_id("room-12_3.a"));
  EXPECT_TRUE(is_valid_game_id(std::string(64, 'g')));
  // Empty, space, slash, quote, and one character over the 64 accepted above.
  for (const std::string& bad : {std::string(), std::string("a b"), std::string("a/b"),
                                 std::string("a'b"), std::string(65, 'g')}) {
    EXPECT_FALSE(is_valid_game_id(bad)) << bad;
  }
}

TEST(Form, ReadsEscapesPlusesAndEmptyValues) {
  // %C3%AD is one letter in two escaped bytes; "photo=" and a bare "flag" both yield an empty
  // value.
  const auto form = parse_form("email=ana%40example.com&nombre=Ana+Mar%C3%ADa&photo=&flag");
  ASSERT_TRUE(form);
  EXPECT_EQ(*form, (Form{{"email", "ana@example.com"}, {"nombre", "Ana María"}, {"photo", ""},
                         {"flag", ""}}));
  EXPECT_EQ(form_value(*form, "missing"), "");
  // One bad pair refuses the whole body: a cut escape, non-hex digits, an empty name or a repeated
  // one.
  for (const char* bad : {"a=%4", "a=%zz", "=x", "a=1&a=2"}) EXPECT_FALSE(parse_form(bad)) << bad;
}

}  // namespace
}  // namespace velmora::scores
