/*
 * Checks the JSON text form of messages in both directions. encode() writes each field's value as
 * an object with one member, whose key is a tag for the kind of value, and decode() gives back
 * either a Message or a DecodeError with a code and a reason. Round trips show that value and kind
 * survive, one exact string pins the written form, and the remaining tests feed decode() broken,
 * oversized and deeply nested text.
 */
#include "protocol/codec.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

namespace velmora::protocol {
namespace {

// Returns a reference into r, or to a static empty message after a decode error, so it must be
// used while r lives; a temporary lasts to the end of the comparison. ADD_FAILURE records the
// error and carries on, so the other cases still run.
const Message& decoded(const DecodeResult& r) {
  if (const auto* e = std::get_if<DecodeError>(&r)) ADD_FAILURE() << e->code << ": " << e->reason;
  static const Message empty;
  const auto* m = std::get_if<Message>(&r);
  return m ? *m : empty;
}

struct RoundTrip {
  const char* name;
  Message message;
};

// Every kind of value, empty arrays of each kind, nesting and text that needs escaping.
TEST(Codec, EveryValueKindSurvivesARoundTrip) {
  // An empty array has no element to tell its kind, so only the tag can keep IntArray{} and
  // TextArray{} apart. The nul is added as std::string(1, '\0') because a literal converted from a
  // char pointer would end at it.
  const RoundTrip cases[] = {
      {"no fields", {"logout", {}}},
      {"scalars", {"t", {{"i", 5}, {"neg", std::int64_t{-40}}, {"b", true}, {"s", "Salón 1"}}}},
      {"int limits",
       {"t", {{"max", std::numeric_limits<std::int64_t>::max()}, {"min", std::numeric_limits<std::int64_t>::min()}}}},
      {"arrays", {"t", {{"ia", IntArray{7, 15}}, {"ba", BoolArray{false, true}}, {"sa", TextArray{"a", ""}}}}},
      {"empty arrays keep their kind",
       {"t", {{"ia", IntArray{}}, {"ba", BoolArray{}}, {"sa", TextArray{}}, {"oa", ObjectArray{}}, {"a", ValueArray{}}}}},
      {"nested objects", {"t", {{"o", Object{{"inner", Object{{"n", 1}}}}}}}},
      {"object array", {"t", {{"oa", ObjectArray{Object{{"id", 1}}, Object{}}}}}},
      {"mixed array (a room's array)",
       {"t", {{"room0", ValueArray{0, 2, TextArray{"Ana"}, TextArray{""}, "Salón 1", false, 1}}}}},
      {"escaped text", {"t\"\\", {{"k\n", "quote \" backslash \\ tab \t nul " + std::string(1, '\0')}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string wire = encode(c.message);
    EXPECT_EQ(decoded(decode(wire)), c.message) << wire;
  }
}

// A round trip would pass with any form that encode() and decode() agree on, so this one fixes the
// exact text, including the member order and the tags s, o and ia.
TEST(Codec, EncodesTheDocumentedForm) {
  Message m{"extension", {{"cmd", "echacarta"}, {"params", Object{{"envcartasselecc", IntArray{7, 28}}}}}};
  EXPECT_EQ(encode(m),
            R"({"type":"extension","fields":{"cmd":{"s":"echacarta"},"params":{"o":{"envcartasselecc":{"ia":[7,28]}}}}})");
}

struct Malformed {
  const char* name;
  std::string text;
  const char* code;
};

TEST(Codec, RefusesEveryMalformedForm) {
  // Number cases turn on how the number is written: 5.0 and 1e3 are whole in value but still
  // refused, and 9223372036854775808 is one more than the largest 64-bit signed integer. Kinds are
  // not converted either, so "5" is no integer and 1 is no boolean.
  const Malformed cases[] = {
      {"empty", "", "malformed"},
      {"not JSON", "hola", "malformed"},
      {"truncated", R"({"type":"login","fields":{)", "malformed"},
      {"invalid UTF-8", "{\"type\":\"\xff\",\"fields\":{}}", "malformed"},
      {"array at top", "[]", "malformed"},
      {"no fields", R"({"type":"login"})", "malformed"},
      {"extra member", R"({"type":"login","fields":{},"x":1})", "malformed"},
      {"type not text", R"({"type":5,"fields":{}})", "malformed"},
      {"fields not object", R"({"type":"t","fields":[]})", "malformed"},
      {"untagged value", R"({"type":"t","fields":{"k":5}})", "malformed"},
      {"two tags", R"({"type":"t","fields":{"k":{"i":1,"b":true}}})", "malformed"},
      {"empty tag object", R"({"type":"t","fields":{"k":{}}})", "malformed"},
      {"unknown tag", R"({"type":"t","fields":{"k":{"f":1.5}}})", "malformed"},
      {"fraction", R"({"type":"t","fields":{"k":{"i":5.0}}})", "malformed"},
      {"exponent", R"({"type":"t","fields":{"k":{"i":1e3}}})", "malformed"},
      {"over 64 bits", R"({"type":"t","fields":{"k":{"i":9223372036854775808}}})", "malformed"},
      {"int as text", R"({"type":"t","fields":{"k":{"i":"5"}}})", "malformed"},
      {"bool as int", R"({"type":"t","fields":{"k":{"b":1}}})", "malformed"},
      {"text as null", R"({"type":"t","fields":{"k":{"s":null}}})", "malformed"},
      {"wrong element", R"({"type":"t","fields":{"k":{"ia":[1,"2"]}}})", "malformed"},
      {"array tag, no array", R"({"type":"t","fields":{"k":{"sa":"x"}}})", "malformed"},
      {"bad object element", R"({"type":"t","fields":{"k":{"oa":[{"n":1}]}}})", "malformed"},
      {"bad mixed element", R"({"type":"t","fields":{"k":{"a":[5]}}})", "malformed"},
      {"bad nested value", R"({"type":"t","fields":{"k":{"o":{"n":{"i":true}}}}})", "malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = decode(c.text);
    // std::get throws on the wrong alternative, so the test has to end here if the text was
    // accepted.
    ASSERT_TRUE(std::holds_alternative<DecodeError>(r));
    EXPECT_EQ(std::get<DecodeError>(r).code, c.code);
    EXPECT_FALSE(std::get<DecodeError>(r).reason.empty());
  }
}

// Builds JSON that is 3 + 2 x levels braces deep: two for the message and its fields, two for each
// object value with its tag, and one for the innermost integer.
std::string nested_objects(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({"o":{"k":)";
    close += "}}";
  }
  return R"({"type":"t","fields":{"k":)" + open + R"({"i":1})" + close + "}}";
}

TEST(Codec, LimitsSizeDepthAndValueCount) {
  // The size limit has its own code, too_large, while depth and value count report malformed. The
  // 200 letters below pass max_bytes as soon as the surrounding JSON is added.
  DecodeLimits limits{.max_bytes = 200, .max_depth = 12, .max_values = 5};
  std::string big = R"({"type":"t","fields":{"k":{"s":")" + std::string(200, 'x') + R"("}}})";
  EXPECT_EQ(std::get<DecodeError>(decode(big, limits)).code, "too_large");

  // Four levels are 3 + 8 = 11 deep, within the limit of 12; five levels are 13.
  EXPECT_TRUE(std::holds_alternative<Message>(decode(nested_objects(4), limits)));
  EXPECT_EQ(std::get<DecodeError>(decode(nested_objects(5), limits)).code, "malformed");
  // Brackets inside a text do not count as nesting.
  std::string in_text = R"({"type":"t","fields":{"k":{"s":"[[[[[[[[[[[[[[[[{{{{{{{{{\"["}}})";
  // The escaped quote near the end must not be taken for the end of the text, because the bracket
  // after it still belongs to the string.
  EXPECT_TRUE(std::holds_alternative<Message>(decode(in_text, limits)));

  std::string five = R"({"type":"t","fields":{"a":{"i":1},"b":{"i":1},"c":{"i":1},"d":{"i":1},"e":{"i":1}}})";
  std::string six = R"({"type":"t","fields":{"a":{"i":1},"b":{"i":1},"c":{"i":1},"d":{"i":1},"e":{"i":1},"f":{"i":1}}})";
  // The value limit is inclusive: five values pass with max_values at 5, and the sixth is refused.
  EXPECT_TRUE(std::holds_alternative<Message>(decode(five, limits)));
  EXPECT_EQ(std::get<DecodeError>(decode(six, limits)).code, "malformed");
}

// The default depth limit holds against nesting far beyond it, without
// reaching the parser's recursion.
TEST(Codec, DeepNestingIsRefusedQuickly) {
  std::string deep(100000, '[');
  // max_bytes is raised so that 100000 characters get past the size check; otherwise the code
  // could be too_large. The limits not named here keep their defaults.
  EXPECT_EQ(std::get<DecodeError>(decode(deep, {.max_bytes = 200000})).code, "malformed");
}

}  // namespace
}  // namespace velmora::protocol
