/*
 * Declares a parser whose only state is the caller's error list. The public calls take JSON that
 * is already parsed, plus a `where` label that begins each message. The private readers fill an
 * `out` argument and return false once a problem has been logged; `out` may then be half filled,
 * and the entry or style being read is dropped.
 */
#pragma once
// Reads library entries and text styles out of parsed JSON, collecting every
// problem as a message instead of failing.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/display/library_entry.h"

namespace velmora::platform::detail {

// One parser can read many entries in turn: nothing carries over between calls but the messages,
// which add up in the list.
class LibraryParser {
 public:
  explicit LibraryParser(std::vector<std::string>& errors) : errors_(errors) {}

  // Null when the entry is bad (the reason is in the errors).
  std::shared_ptr<LibraryEntry> entry(const nlohmann::json& j, const std::string& where);
  // Empty when a field is bad; fields left out take the TextStyle defaults.
  std::optional<TextStyle> style(const nlohmann::json& j, const std::string& where);

 private:
  bool placement(const nlohmann::json& j, EntryPlacement& out, const std::string& where);
  bool clip(const nlohmann::json& j, LibraryEntry& out, const std::string& where);
  bool frames_from_template(const nlohmann::json& j, std::vector<ClipFrame>& out, const std::string& where);
  bool frame(const nlohmann::json& j, ClipFrame& out, const std::string& where);
  bool layer(const nlohmann::json& j, ArtLayer& out, const std::string& where);
  bool text(const nlohmann::json& j, LibraryEntry& out, const std::string& where);
  bool text_style_fields(const nlohmann::json& j, EntryTextStyle& out, const std::string& where);
  bool rectangle(const nlohmann::json& j, LibraryEntry& out, const std::string& where);
  bool children(const nlohmann::json& j, LibraryEntry& out, const std::string& where);
  bool rect(const nlohmann::json& j, const char* key, Rect& out, const std::string& where);
  bool number(const nlohmann::json& j, const char* key, double& out, const std::string& where);
  bool flag(const nlohmann::json& j, const char* key, bool& out, const std::string& where);
  bool color(const nlohmann::json& j, const char* key, std::optional<Color>& out, const std::string& where);
  bool fail(const std::string& where, const std::string& what);

  // Held by reference, so the list must outlive the parser.
  std::vector<std::string>& errors_;
};

}  // namespace velmora::platform::detail
