#include "server/idp/core/signing_key.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>

#include <cstdio>

#include "server/idp/core/random_text.h"

namespace velmora::idp {

namespace {

using Pkey = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;

bool private_to_owner(const std::string& path, std::string& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return true;
  if ((info.st_mode & 077) == 0) return true;
  error = "signing key " + path + " is readable by others (chmod 600 it, or remove it to make a new key)";
  return false;
}

Pkey read_pem(const std::string& path, std::string& error) {
  Pkey key(nullptr, EVP_PKEY_free);
  FILE* in = std::fopen(path.c_str(), "r");
  if (in) {
    key.reset(PEM_read_PrivateKey(in, nullptr, nullptr, nullptr));
    std::fclose(in);
  }
  if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
    error = "signing key " + path + " is not an RSA private key in PEM";
    key.reset();
  }
  return key;
}

Pkey make_key(const DataFolder& folder, std::string& error) {
  Pkey key(EVP_RSA_gen(2048), EVP_PKEY_free);
  std::unique_ptr<BIO, int (*)(BIO*)> out(BIO_new(BIO_s_mem()), BIO_free);
  if (!key || !out || !PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)) {
    error = "cannot make an RSA key";
    return Pkey(nullptr, EVP_PKEY_free);
  }
  char* data = nullptr;
  const long length = BIO_get_mem_data(out.get(), &data);
  if (!folder.write(signing_key_file, std::string(data, static_cast<std::size_t>(length)), error))
    return Pkey(nullptr, EVP_PKEY_free);
  return key;
}

}  // namespace

std::optional<SigningKey> SigningKey::load_or_create(const DataFolder& folder, std::string& error) {
  const std::string path = folder.file(signing_key_file).string();
  if (!private_to_owner(path, error)) return std::nullopt;
  std::string read_error;
  const bool exists = folder.read(signing_key_file, read_error).has_value();
  if (!read_error.empty()) {
    error = read_error;
    return std::nullopt;
  }
  Pkey key = exists ? read_pem(path, error) : make_key(folder, error);
  if (!key) return std::nullopt;
  SigningKey signing;
  signing.key_ = identity::hold_key(key.release());
  const auto members = identity::public_jwk_of(signing.key_.get());
  // The members in this order are RFC 7638's canonical form.
  const nlohmann::json canonical{{"e", members.value("e", "")}, {"kty", "RSA"}, {"n", members.value("n", "")}};
  signing.kid_ = sha256_base64url(canonical.dump());
  return signing;
}

nlohmann::json SigningKey::public_jwk() const {
  auto members = identity::public_jwk_of(key_.get());
  members["kid"] = kid_;
  members["use"] = "sig";
  members["alg"] = "RS256";
  return members;
}

}  // namespace velmora::idp
