/*
 * Translates public keys between JWK JSON and OpenSSL's EVP_PKEY. Reading goes from key_from_jwk
 * to the RSA or P-256 reader, which decodes the members, puts them in an OSSL_PARAM builder and
 * lets key_from_params create the key. Writing goes the other way: jose_key_type classifies the
 * key and number_bytes extracts each number for base64url. Failures on the reading path come back
 * as a null handle, not as an exception.
 */
#include "identity/jwk.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "identity/base64url.h"
#include "identity/json_text.h"

namespace velmora::identity {
namespace {

using json = nlohmann::json;

constexpr std::size_t p256_coordinate_bytes = 32;

// Missing, non-text, badly encoded and empty members all give nothing, so the callers need a
// single test for each.
std::optional<std::string> member_bytes(const json& jwk, const char* name) {
  auto found = jwk.find(name);
  if (found == jwk.end() || !found->is_string()) return std::nullopt;
  auto bytes = base64url_decode(found->get_ref<const std::string&>());
  if (!bytes || bytes->empty()) return std::nullopt;
  return bytes;
}

using Bignum = std::unique_ptr<BIGNUM, void (*)(BIGNUM*)>;

Bignum bignum_of(const std::string& bytes) {
  return Bignum(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                          nullptr),
                BN_free);
}

// Builds a public key from the collected parameters. The builder keeps references to pushed
// numbers and strings, so the caller's Bignums or point must stay alive until
// OSSL_PARAM_BLD_to_param has run here.
KeyHandle key_from_params(const char* type, OSSL_PARAM_BLD* build) {
  std::unique_ptr<OSSL_PARAM, void (*)(OSSL_PARAM*)> params(OSSL_PARAM_BLD_to_param(build), OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr),
                                                                 EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  // The parameter list and context are tested first because either may have failed to allocate;
  // any failure leaves a null key, which hold_key passes on as a null handle.
  if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
      EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
    key = nullptr;
  return hold_key(key);
}

KeyHandle rsa_from_jwk(const json& jwk) {
  const auto n = member_bytes(jwk, "n"), e = member_bytes(jwk, "e");
  if (!n || !e) return nullptr;
  Bignum modulus = bignum_of(*n), exponent = bignum_of(*e);
  std::unique_ptr<OSSL_PARAM_BLD, void (*)(OSSL_PARAM_BLD*)> build(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
  if (!modulus || !exponent || !build || !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) ||
      !OSSL_PARAM_BLD_push_BN(build.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()))
    return nullptr;
  return key_from_params("RSA", build.get());
}

KeyHandle p256_from_jwk(const json& jwk) {
  if (text_member(jwk, "crv") != "P-256") return nullptr;
  const auto x = member_bytes(jwk, "x"), y = member_bytes(jwk, "y");
  // Both coordinates must have their full 32 bytes, leading zeros included, because the point
  // below is a plain concatenation: 1 + 32 + 32 = 65 bytes, with nothing to mark where x ends.
  if (!x || !y || x->size() != p256_coordinate_bytes || y->size() != p256_coordinate_bytes) return nullptr;
  std::string point = "\x04" + *x + *y;  // uncompressed form; OpenSSL checks it lies on the curve
  std::unique_ptr<OSSL_PARAM_BLD, void (*)(OSSL_PARAM_BLD*)> build(OSSL_PARAM_BLD_new(), OSSL_PARAM_BLD_free);
  // The length 0 tells the builder to measure the group name itself.
  if (!build || !OSSL_PARAM_BLD_push_utf8_string(build.get(), OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) ||
      !OSSL_PARAM_BLD_push_octet_string(build.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size()))
    return nullptr;
  return key_from_params("EC", build.get());
}

// A big-endian unsigned number, left-padded with zeros to `width` bytes when given.
std::string number_bytes(const EVP_PKEY* key, const char* name, std::size_t width = 0) {
  BIGNUM* value = nullptr;
  if (EVP_PKEY_get_bn_param(key, name, &value) != 1) return {};
  // OpenSSL allocated the number because the pointer passed in was null, so it is ours to free on
  // each way out.
  Bignum held(value, BN_free);
  // A P-256 coordinate whose top byte is zero would otherwise come out as 31 bytes, which
  // p256_from_jwk refuses. RSA numbers take their shortest form.
  const int size = width ? static_cast<int>(width) : BN_num_bytes(value);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (BN_bn2binpad(value, reinterpret_cast<unsigned char*>(bytes.data()), size) != size) return {};
  return bytes;
}

}  // namespace

// A shared_ptr made from null with a deleter still calls it at the end; EVP_PKEY_free ignores
// null, and the handle still tests as null.
KeyHandle hold_key(EVP_PKEY* key) { return KeyHandle(key, EVP_PKEY_free); }

// An EC key on another curve gives empty, and so does a group name too long for the buffer, since
// the read then fails.
const char* jose_key_type(const EVP_PKEY* key) {
  if (!key) return "";
  if (EVP_PKEY_get_base_id(key) == EVP_PKEY_RSA) return "RSA";
  char group[32] = {};
  if (EVP_PKEY_get_base_id(key) == EVP_PKEY_EC &&
      EVP_PKEY_get_utf8_string_param(key, OSSL_PKEY_PARAM_GROUP_NAME, group, sizeof group, nullptr) == 1 &&
      std::string(group) == "prime256v1")
    return "EC";
  return "";
}

KeyHandle key_from_jwk(const json& jwk) {
  if (!jwk.is_object()) return nullptr;
  const std::string kty = text_member(jwk, "kty");
  KeyHandle key = kty == "RSA" ? rsa_from_jwk(jwk) : kty == "EC" ? p256_from_jwk(jwk) : nullptr;
  if (!key) ERR_clear_error();  // a refused key leaves nothing for the next OpenSSL caller on this thread
  return key;
}

json public_jwk_of(const EVP_PKEY* key) {
  const std::string kty = jose_key_type(key);
  if (kty == "RSA")
    return {{"kty", "RSA"},
            {"n", base64url_encode(number_bytes(key, OSSL_PKEY_PARAM_RSA_N))},
            {"e", base64url_encode(number_bytes(key, OSSL_PKEY_PARAM_RSA_E))}};
  if (kty == "EC")
    return {{"kty", "EC"},
            {"crv", "P-256"},
            {"x", base64url_encode(number_bytes(key, OSSL_PKEY_PARAM_EC_PUB_X, p256_coordinate_bytes))},
            {"y", base64url_encode(number_bytes(key, OSSL_PKEY_PARAM_EC_PUB_Y, p256_coordinate_bytes))}};
  // This becomes a JSON null. A null key also ends here, because jose_key_type answers empty for
  // it.
  return nullptr;
}

}  // namespace velmora::identity
