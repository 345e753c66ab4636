/*
 * Loads a small text file, trims it, and decodes the middle one of its three dot-separated parts
 * as base64url JSON to learn the subject and the name.
 */
#include "shell/id_token_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/signin/base64url.h"

namespace velmora::shell {
namespace {

constexpr std::uintmax_t kMaxTokenBytes = 16 * 1024;

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<IdTokenFile> read_id_token_file(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The size is tested before reading, so a large file is not loaded. If the size cannot be found,
  // file_size gives the largest value, which is refused too.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxTokenBytes) {
    error = "--id-token-file: " + file.string() + " is not a readable file of at most 16 KiB";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  IdTokenFile t{trimmed(text.str()), "", ""};
  // Set in advance for the early returns below, and cleared once the subject proves usable.
  error = "--id-token-file: " + file.string() + " does not hold an ID token";
  if (std::count(t.token.begin(), t.token.end(), '.') != 2) return std::nullopt;
  const auto dot = t.token.find('.');
  // For `aa.bbb.cc`, dot is 2 and the next one is at 6, so 6 - 2 - 1 = 3 characters are taken from
  // index 3: `bbb`.
  const auto payload = platform::base64url_decode(t.token.substr(dot + 1, t.token.find('.', dot + 1) - dot - 1));
  if (!payload) return std::nullopt;
  // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
  // below.
  const auto claims = nlohmann::json::parse(*payload, nullptr, false);
  if (!claims.is_object() || !claims.contains("sub") || !claims["sub"].is_string()) return std::nullopt;
  t.subject = claims["sub"].get<std::string>();
  t.name = claims.contains("name") && claims["name"].is_string() ? claims["name"].get<std::string>() : t.subject;
  if (t.subject.empty()) return std::nullopt;
  error.clear();
  return t;
}

}  // namespace velmora::shell
