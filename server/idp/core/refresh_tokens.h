#pragma once
// Refresh tokens handed out, kept in the data folder under their SHA-256
// only: whoever reads the folder cannot use them. They survive restarts.
// Thread-safe.

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "server/idp/core/data_folder.h"
#include "server/idp/core/profile.h"

namespace velmora::idp {

struct RefreshGrant {
  Profile profile;
  std::string audience;
};

class RefreshTokens {
 public:
  static std::optional<RefreshTokens> load(const DataFolder& folder, std::string& error);
  RefreshTokens(RefreshTokens&& other) noexcept;

  // A new token for the grant, saved; empty with a reason when it could not be saved.
  std::optional<std::string> issue(const RefreshGrant& grant, std::string& error);
  std::optional<RefreshGrant> find(const std::string& token);

 private:
  explicit RefreshTokens(const DataFolder& folder) : folder_(folder) {}
  DataFolder folder_;
  std::mutex mutex_;
  std::map<std::string, RefreshGrant> grants_;  // by hash
};

}  // namespace velmora::idp
