#pragma once
// The typed values carried by the game server's messages: whole numbers,
// booleans, texts, arrays of each, nested objects, arrays of objects and
// mixed arrays whose elements each carry their own type (a room's array in
// the group listings). An Object is an ordered map of key to Value; typed
// getters answer nullopt when the key is missing or holds another type, so a
// reader checks every field it uses and a malformed message never reaches
// game code half-read.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::protocol {

struct Value;
// Keys are ordered so that encoding is deterministic.
using Object = std::map<std::string, Value, std::less<>>;
using IntArray = std::vector<std::int64_t>;
using BoolArray = std::vector<bool>;
using TextArray = std::vector<std::string>;
using ObjectArray = std::vector<Object>;
using ValueArray = std::vector<Value>;

struct Value {
  using Storage = std::variant<std::int64_t, bool, std::string, IntArray, BoolArray,
                               TextArray, Object, ObjectArray, ValueArray>;
  Storage data;

  Value() : data(std::int64_t{0}) {}
  Value(int v) : data(std::int64_t{v}) {}
  Value(std::int64_t v) : data(v) {}
  Value(bool v) : data(v) {}
  Value(const char* v) : data(std::string(v)) {}
  Value(std::string v) : data(std::move(v)) {}
  Value(IntArray v) : data(std::move(v)) {}
  Value(BoolArray v) : data(std::move(v)) {}
  Value(TextArray v) : data(std::move(v)) {}
  Value(Object v) : data(std::move(v)) {}
  Value(ObjectArray v) : data(std::move(v)) {}
  Value(ValueArray v) : data(std::move(v)) {}

  bool operator==(const Value&) const = default;
};

// Typed reads of one key; nullopt when it is missing or of another type.
template <typename T>
std::optional<T> get(const Object& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (const T* v = std::get_if<T>(&it->second.data)) return *v;
  return std::nullopt;
}

inline std::optional<std::int64_t> get_int(const Object& o, std::string_view k) {
  return get<std::int64_t>(o, k);
}
inline std::optional<bool> get_bool(const Object& o, std::string_view k) { return get<bool>(o, k); }
inline std::optional<std::string> get_text(const Object& o, std::string_view k) {
  return get<std::string>(o, k);
}
inline std::optional<IntArray> get_int_array(const Object& o, std::string_view k) {
  return get<IntArray>(o, k);
}
inline std::optional<Object> get_object(const Object& o, std::string_view k) {
  return get<Object>(o, k);
}

}  // namespace velmora::protocol
