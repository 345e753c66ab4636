#include "server/idp/core/subjects.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "identity/verifier_settings.h"
#include "server/idp/core/random_text.h"

namespace velmora::idp {

namespace {

constexpr const char* file_name = "subjects.json";

std::string key_of(identity::AccountKind kind, std::string email) {
  std::transform(email.begin(), email.end(), email.begin(), [](unsigned char c) { return std::tolower(c); });
  return identity::to_string(kind) + ":" + email;
}

}  // namespace

std::string new_subject(identity::AccountKind kind) {
  if (kind == identity::AccountKind::apple)
    return "00" + random_digits(4) + "." + random_hex(32) + "." + random_digits(4);
  return "1" + random_digits(20);
}

std::optional<Subjects> Subjects::load(const DataFolder& folder, std::string& error) {
  Subjects subjects(folder);
  auto text = folder.read(file_name, error);
  if (!error.empty()) return std::nullopt;
  if (!text) return subjects;
  const auto document = nlohmann::json::parse(*text, nullptr, false);
  if (!document.is_object()) {
    error = folder.file(file_name).string() + " is damaged; move it away to start afresh";
    return std::nullopt;
  }
  for (const auto& [key, value] : document.items())
    if (value.is_string()) subjects.subjects_[key] = value.get<std::string>();
  return subjects;
}

Subjects::Subjects(Subjects&& other) noexcept : folder_(other.folder_), subjects_(std::move(other.subjects_)) {}

std::optional<std::string> Subjects::subject_for(identity::AccountKind kind, const std::string& email,
                                                 std::string& error) {
  const std::string key = key_of(kind, email);
  std::lock_guard lock(mutex_);
  if (auto found = subjects_.find(key); found != subjects_.end()) return found->second;
  auto saved = subjects_;
  saved[key] = new_subject(kind);
  if (!folder_.write(file_name, nlohmann::json(saved).dump(1), error)) return std::nullopt;
  subjects_ = std::move(saved);
  return subjects_[key];
}

}  // namespace velmora::idp
