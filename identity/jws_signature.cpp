/*
 * Makes and checks RS256 and ES256 signatures with OpenSSL's digest-sign interface. The type of
 * the key, not any name in the token, selects the algorithm. RSA signatures pass through
 * unchanged, while ECDSA ones are converted between OpenSSL's DER and the fixed 64-byte JWS form:
 * der_to_raw after signing, raw_to_der before verifying.
 */
#include "identity/jws_signature.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <string>

#include "identity/jwk.h"

namespace velmora::identity {
namespace {

constexpr int es256_half = 32;

using DigestContext = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;
using EcdsaSignature = std::unique_ptr<ECDSA_SIG, void (*)(ECDSA_SIG*)>;

const unsigned char* bytes_of(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::optional<std::string> der_to_raw(const std::string& der) {
  // d2i_ECDSA_SIG advances the pointer it is given, so it gets a local one.
  const unsigned char* in = bytes_of(der);
  EcdsaSignature sig(d2i_ECDSA_SIG(nullptr, &in, static_cast<long>(der.size())), ECDSA_SIG_free);
  if (!sig) return std::nullopt;
  std::string raw(2 * es256_half, '\0');
  auto* out = reinterpret_cast<unsigned char*>(raw.data());
  // DER drops leading zeros, so each number is padded back to 32 bytes; a 31-byte R gets one zero
  // in front and S still starts at offset 32.
  if (BN_bn2binpad(ECDSA_SIG_get0_r(sig.get()), out, es256_half) != es256_half ||
      BN_bn2binpad(ECDSA_SIG_get0_s(sig.get()), out + es256_half, es256_half) != es256_half)
    return std::nullopt;
  return raw;
}

std::optional<std::string> raw_to_der(std::string_view raw) {
  // R and S have no separator, so the exact length is what makes the split at byte 32 valid.
  if (raw.size() != 2 * es256_half) return std::nullopt;
  EcdsaSignature sig(ECDSA_SIG_new(), ECDSA_SIG_free);
  BIGNUM* r = BN_bin2bn(bytes_of(raw), es256_half, nullptr);
  BIGNUM* s = BN_bin2bn(bytes_of(raw) + es256_half, es256_half, nullptr);
  // ECDSA_SIG_set0 takes ownership of r and s only when it succeeds. On this path they are still
  // ours, and BN_free accepts a null one.
  if (!sig || !r || !s || ECDSA_SIG_set0(sig.get(), r, s) != 1) {
    BN_free(r);
    BN_free(s);
    return std::nullopt;
  }
  // A null pointer makes i2d_ECDSA_SIG allocate the buffer, which has to be released with
  // OPENSSL_free after the copy.
  unsigned char* der = nullptr;
  const int length = i2d_ECDSA_SIG(sig.get(), &der);
  if (length <= 0) return std::nullopt;
  std::string out(reinterpret_cast<char*>(der), static_cast<std::size_t>(length));
  OPENSSL_free(der);
  return out;
}

// Signs in two calls: the first, without a buffer, asks for the largest possible length, and the
// second signs. With no padding set, an RSA key uses PKCS #1 v1.5.
std::optional<std::string> sign_sha256(EVP_PKEY* key, std::string_view input) {
  DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::size_t length = 0;
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, bytes_of(input), input.size()) != 1)
    return std::nullopt;
  std::string signature(length, '\0');
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes_of(input),
                     input.size()) != 1)
    return std::nullopt;
  // An ECDSA signature in DER varies in length, for example 70 bytes where 72 were reserved, so
  // the unused tail is cut off.
  signature.resize(length);
  return signature;
}

bool verify_sha256(EVP_PKEY* key, std::string_view input, std::string_view signature) {
  DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // OpenSSL reports a mismatch as 0 and some errors as negative values, so only an exact 1 counts
  // as a match.
  return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) == 1 &&
         EVP_DigestVerify(context.get(), bytes_of(signature), signature.size(), bytes_of(input), input.size()) == 1;
}

}  // namespace

std::optional<std::string> make_jws_signature(EVP_PKEY* private_key, std::string_view signing_input) {
  const std::string kty = jose_key_type(private_key);
  std::optional<std::string> signature;
  if (kty == "RSA") signature = sign_sha256(private_key, signing_input);
  if (kty == "EC")
    if (auto der = sign_sha256(private_key, signing_input)) signature = der_to_raw(*der);
  if (!signature) ERR_clear_error();
  return signature;
}

bool jws_signature_matches(EVP_PKEY* public_key, std::string_view signing_input, std::string_view signature) {
  const std::string kty = jose_key_type(public_key);
  bool matches = false;
  if (kty == "RSA") matches = verify_sha256(public_key, signing_input, signature);
  if (kty == "EC")
    if (auto der = raw_to_der(signature)) matches = verify_sha256(public_key, signing_input, *der);
  // A refused signature leaves nothing for the next OpenSSL caller on this thread.
  if (!matches) ERR_clear_error();
  return matches;
}

}  // namespace velmora::identity
