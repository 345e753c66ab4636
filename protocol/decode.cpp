// Decoding in two passes: a cheap scan bounds the size and nesting before
// the JSON parser sees the text, then the parsed tree is turned into typed
// values, checking every tag. Nothing here throws to the caller.

#include <limits>

#include <nlohmann/json.hpp>

#include "protocol/codec.h"

namespace velmora::protocol {
namespace {

using json = nlohmann::json;

DecodeError malformed(std::string reason) { return DecodeError{"malformed", std::move(reason)}; }

// Deepest nesting of { and [ outside strings.
int nesting_depth(std::string_view text) {
  // A backslash inside a string shields the next character, so an escaped quote does not end the
  // string. The text {"a":[{}]} gives 3. Unbalanced brackets are not reported here; that is left
  // to the parser.
  int depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// Builds typed values by recursion: object calls value, which goes through tagged and may come
// back to object or list. A failure at any level returns nullopt all the way up, and error() then
// holds the reason. The budget runs across the whole tree, so one Converter serves one message.
class Converter {
 public:
  explicit Converter(std::size_t max_values) : budget_(max_values) {}

  std::optional<Object> object(const json& j) {
    if (!j.is_object()) return fail("a typed object is not a JSON object");
    Object out;
    for (const auto& [key, item] : j.items()) {
      auto v = value(item);
      if (!v) return std::nullopt;
      out.emplace(key, std::move(*v));
    }
    return out;
  }

  const std::string& error() const { return error_; }

 private:
  std::optional<Value> value(const json& j) {
    // Requiring exactly one member makes begin() valid below and leaves no doubt about which tag
    // applies.
    if (!j.is_object() || j.size() != 1) return fail("a typed value is not {tag: value}");
    // Only tagged values are charged. {"sa":["x","y"]} costs 1, while {"a":[{"i":1},{"i":2}]}
    // costs 3, because elements of an "a" array come back through this method.
    if (budget_ == 0) return fail("too many values");
    --budget_;
    auto only = j.begin();
    return tagged(only.key(), only.value());
  }

  std::optional<Value> tagged(const std::string& tag, const json& p) {
    if (tag == "i") return wrap(integer(p));
    if (tag == "b") return wrap(boolean(p));
    if (tag == "s") return wrap(text(p));
    if (tag == "o") return wrap(object(p));
    if (tag == "ia") return wrap(list<IntArray>(p, &Converter::integer));
    if (tag == "ba") return wrap(list<BoolArray>(p, &Converter::boolean));
    if (tag == "sa") return wrap(list<TextArray>(p, &Converter::text));
    if (tag == "oa") return wrap(list<ObjectArray>(p, &Converter::object));
    if (tag == "a") return wrap(list<ValueArray>(p, &Converter::value));
    return fail("unknown type tag");
  }

  template <typename T>
  static std::optional<Value> wrap(std::optional<T> v) {
    if (!v) return std::nullopt;
    return Value(std::move(*v));
  }

  // The member pointer selects the reader for the elements, so one loop serves the five array
  // tags. An empty array is valid; a single bad element fails the whole array.
  template <typename Array, typename Element>
  std::optional<Array> list(const json& p, std::optional<Element> (Converter::*read)(const json&)) {
    if (!p.is_array()) return fail("an array tag without an array");
    Array out;
    out.reserve(p.size());
    for (const auto& item : p) {
      auto v = (this->*read)(item);
      if (!v) return std::nullopt;
      out.push_back(std::move(*v));
    }
    return out;
  }

  std::optional<std::int64_t> integer(const json& p) {
    // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those too, so this line takes the negative ones. The next test accepts up to
    // 9223372036854775807 and refuses one more. A number written as 5.0 is a float and fails both
    // tests.
    if (p.is_number_integer() && !p.is_number_unsigned()) return p.get<std::int64_t>();
    if (p.is_number_unsigned() &&
        p.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
      return static_cast<std::int64_t>(p.get<std::uint64_t>());
    return fail("an integer is not a 64-bit whole number");
  }
  std::optional<bool> boolean(const json& p) {
    if (p.is_boolean()) return p.get<bool>();
    return fail("a boolean is not true or false");
  }
  std::optional<std::string> text(const json& p) {
    if (p.is_string()) return p.get<std::string>();
    return fail("a text is not a string");
  }

  // Returning nullopt_t lets the same call serve methods with different optional types.
  std::nullopt_t fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return std::nullopt;
  }

  std::size_t budget_;
  std::string error_;
};

DecodeResult envelope(const json& j, const DecodeLimits& limits) {
  // The envelope must have exactly these two members, so an extra one is refused here. The
  // contains checks must come first, because operator[] on a const json requires the key to exist.
  if (!j.is_object() || j.size() != 2 || !j.contains("type") || !j.contains("fields"))
    return malformed("not a {type, fields} envelope");
  const json& type = j["type"];
  if (!type.is_string()) return malformed("the type is not a string");
  Converter converter(limits.max_values);
  auto fields = converter.object(j["fields"]);
  if (!fields) return malformed(converter.error());
  return Message{type.get<std::string>(), std::move(*fields)};
}

}  // namespace

DecodeResult decode(std::string_view text, const DecodeLimits& limits) {
  if (text.size() > limits.max_bytes) return DecodeError{"too_large", "the frame is too large"};
  // This limit also bounds the recursion in Converter, which follows the nesting of the parsed
  // tree.
  if (nesting_depth(text) > limits.max_depth) return malformed("nested too deeply");
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before the tree is used.
  json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return malformed("not JSON");
  return envelope(j, limits);
}

}  // namespace velmora::protocol
