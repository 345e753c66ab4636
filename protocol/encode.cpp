// Hand-written encoder: the server encodes every event it sends, so it
// appends straight into one string instead of building a JSON tree.

#include <cstdio>
#include <type_traits>
#include <variant>

#include "protocol/codec.h"

namespace velmora::protocol {
namespace {

void put_text(std::string& out, std::string_view text) {
  out.push_back('"');
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the control-character
    // test below; as unsigned they are copied unchanged, which keeps UTF-8 text intact.
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out.append(escaped);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
}

// Declared ahead because values and objects contain each other; the recursion goes as deep as the
// message is nested.
void put_object(std::string& out, const Object& object);
void put_value(std::string& out, const Value& value);

void put_scalar(std::string& out, std::int64_t v) { out.append(std::to_string(v)); }
void put_scalar(std::string& out, bool v) { out.append(v ? "true" : "false"); }
void put_scalar(std::string& out, const std::string& v) { put_text(out, v); }
void put_scalar(std::string& out, const Object& v) { put_object(out, v); }
// Elements of a mixed array come through here and so carry their own tags, as in
// {"a":[{"i":5},{"b":true}]}, while an integer array writes bare numbers: {"ia":[1,2]}.
void put_scalar(std::string& out, const Value& v) { put_value(out, v); }

template <typename Array>
void put_array(std::string& out, const Array& array) {
  out.push_back('[');
  bool first = true;
  for (const auto& element : array) {
    if (!first) out.push_back(',');
    first = false;
    if constexpr (std::is_same_v<Array, BoolArray>) {
      // A vector<bool> may hand out a proxy object instead of a bool; the cast makes sure the bool
      // overload is chosen.
      put_scalar(out, static_cast<bool>(element));
    } else {
      put_scalar(out, element);
    }
  }
  out.push_back(']');
}

// Writes the opening of a typed value, {"tag":, and its payload.
struct Tagged {
  // One operator per type in Value::Storage, so a type added there needs an operator and a tag
  // here. The object opened is left unclosed for put_value() to finish.
  std::string& out;
  void operator()(std::int64_t v) const { put("i", v); }
  void operator()(bool v) const { put("b", v); }
  void operator()(const std::string& v) const { put("s", v); }
  void operator()(const Object& v) const { put("o", v); }
  void operator()(const IntArray& v) const { put_list("ia", v); }
  void operator()(const BoolArray& v) const { put_list("ba", v); }
  void operator()(const TextArray& v) const { put_list("sa", v); }
  void operator()(const ObjectArray& v) const { put_list("oa", v); }
  void operator()(const ValueArray& v) const { put_list("a", v); }

  template <typename T>
  void put(std::string_view tag, const T& v) const {
    open(tag);
    put_scalar(out, v);
  }
  template <typename T>
  void put_list(std::string_view tag, const T& v) const {
    open(tag);
    put_array(out, v);
  }
  void open(std::string_view tag) const { out.append("{\"").append(tag).append("\":"); }
};

void put_value(std::string& out, const Value& value) {
  std::visit(Tagged{out}, value.data);
  // Closes the brace that Tagged::open() wrote, whichever type was visited.
  out.push_back('}');
}

void put_object(std::string& out, const Object& object) {
  out.push_back('{');
  bool first = true;
  for (const auto& [key, value] : object) {
    if (!first) out.push_back(',');
    first = false;
    put_text(out, key);
    out.push_back(':');
    put_value(out, value);
  }
  out.push_back('}');
}

}  // namespace

std::string encode(const Message& message) {
  std::string out;
  // Only an estimate to save regrowth, 304 bytes for ten fields; longer messages still grow the
  // string.
  out.reserve(64 + 24 * message.fields.size());
  encode_into(message, out);
  return out;
}

void encode_into(const Message& message, std::string& out) {
  // The old text goes first, so `out` must not be a string inside `message`.
  out.clear();
  out.append("{\"type\":");
  put_text(out, message.type);
  out.append(",\"fields\":");
  put_object(out, message.fields);
  out.push_back('}');
}

}  // namespace velmora::protocol
