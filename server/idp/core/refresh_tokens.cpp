#include "server/idp/core/refresh_tokens.h"

#include <nlohmann/json.hpp>

#include "identity/verifier_settings.h"
#include "server/idp/core/random_text.h"

namespace velmora::idp {

using json = nlohmann::json;

namespace {

constexpr const char* file_name = "refresh-tokens.json";

json to_json(const RefreshGrant& grant) {
  const auto& p = grant.profile;
  return {{"kind", identity::to_string(p.kind)}, {"sub", p.subject},     {"name", p.name},
          {"email", p.email},                    {"picture", p.picture}, {"aud", grant.audience}};
}

std::optional<RefreshGrant> from_json(const json& entry) {
  RefreshGrant grant;
  if (!entry.is_object() || !identity::parse_account_kind(entry.value("kind", ""), grant.profile.kind))
    return std::nullopt;
  grant.profile.subject = entry.value("sub", "");
  grant.profile.name = entry.value("name", "");
  grant.profile.email = entry.value("email", "");
  grant.profile.picture = entry.value("picture", "");
  grant.audience = entry.value("aud", "");
  return grant;
}

}  // namespace

std::optional<RefreshTokens> RefreshTokens::load(const DataFolder& folder, std::string& error) {
  RefreshTokens tokens(folder);
  auto text = folder.read(file_name, error);
  if (!error.empty()) return std::nullopt;
  if (!text) return tokens;
  const auto document = json::parse(*text, nullptr, false);
  if (!document.is_object()) {
    error = folder.file(file_name).string() + " is damaged; move it away to start afresh";
    return std::nullopt;
  }
  for (const auto& [hash, entry] : document.items())
    if (auto grant = from_json(entry)) tokens.grants_[hash] = std::move(*grant);
  return tokens;
}

RefreshTokens::RefreshTokens(RefreshTokens&& other) noexcept
    : folder_(other.folder_), grants_(std::move(other.grants_)) {}

std::optional<std::string> RefreshTokens::issue(const RefreshGrant& grant, std::string& error) {
  const std::string token = random_token();
  std::lock_guard lock(mutex_);
  auto saved = grants_;
  saved[sha256_base64url(token)] = grant;
  json document = json::object();
  for (const auto& [hash, one] : saved) document[hash] = to_json(one);
  if (!folder_.write(file_name, document.dump(1), error)) return std::nullopt;
  grants_ = std::move(saved);
  return token;
}

std::optional<RefreshGrant> RefreshTokens::find(const std::string& token) {
  std::lock_guard lock(mutex_);
  auto found = grants_.find(sha256_base64url(token));
  if (found == grants_.end()) return std::nullopt;
  return found->second;
}

}  // namespace velmora::idp
