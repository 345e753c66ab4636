/*
 * Opens the data folder together with its signing key, and keeps the issuer address in a file
 * there between runs.
 */
#include "server/idp/core/idp_state.h"

namespace velmora::idp {

std::optional<IdpFolder> open_idp_folder(const std::string& path, std::string& error) {
  auto folder = DataFolder::open(path, error);
  if (!folder) return std::nullopt;
  auto key = SigningKey::load_or_create(*folder, error);
  if (!key) return std::nullopt;
  return IdpFolder{std::move(*folder), std::move(*key)};
}

std::optional<std::string> recorded_issuer(const DataFolder& folder, std::string& error) {
  auto text = folder.read(issuer_file, error);
  // If error is still empty here, no issuer has been recorded yet.
  if (!text) return std::nullopt;
  while (!text->empty() && (text->back() == '\n' || text->back() == ' ')) text->pop_back();
  return text;
}

bool record_issuer(const DataFolder& folder, const std::string& base, std::string& error) {
  // recorded_issuer strips this newline again, so the address reads back without it.
  return folder.write(issuer_file, base + "\n", error);
}

}  // namespace velmora::idp
