#pragma once
// What both commands read from the data folder: the signing key, and the
// issuer base that `serve` last announced (so `token` signs for it).

#include <optional>
#include <string>

#include "server/idp/core/data_folder.h"
#include "server/idp/core/signing_key.h"

namespace velmora::idp {

inline constexpr const char* issuer_file = "issuer";

struct IdpFolder {
  DataFolder folder;
  SigningKey key;
};

std::optional<IdpFolder> open_idp_folder(const std::string& path, std::string& error);

// The recorded issuer base; empty with no error when serve never ran.
std::optional<std::string> recorded_issuer(const DataFolder& folder, std::string& error);
bool record_issuer(const DataFolder& folder, const std::string& base, std::string& error);

}  // namespace velmora::idp
