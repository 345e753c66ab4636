#pragma once
// The provider's RSA signing key: made with OpenSSL at first start and kept
// as PEM in the data folder, readable by the owner only. A key file that
// the group or others could read is refused: anyone who read it could sign
// tokens as this provider.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "identity/jwk.h"
#include "server/idp/core/data_folder.h"

namespace velmora::idp {

inline constexpr const char* signing_key_file = "signing-key.pem";

class SigningKey {
 public:
  // Loads the key, making it first when the folder has none.
  static std::optional<SigningKey> load_or_create(const DataFolder& folder, std::string& error);

  EVP_PKEY* key() const { return key_.get(); }
  const std::string& kid() const { return kid_; }   // RFC 7638 thumbprint
  nlohmann::json public_jwk() const;                // as published in the JWKS

 private:
  identity::KeyHandle key_;
  std::string kid_;
};

}  // namespace velmora::idp
