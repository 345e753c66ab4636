/*
 * Takes a compact JWS apart and later checks its signature, with cjose doing the cryptography.
 * decode_signed_token tests size and shape, imports the text, and copies out the algorithm, key id
 * and payload. The imported handle stays in the SignedToken, because signature_matches needs it to
 * verify against a key. Problems in decoding come back as text rather than as exceptions.
 */
#include "identity/signed_token.h"

#include <cjose/cjose.h>

#include <cstdlib>

namespace velmora::identity {

namespace {

// An absent header field becomes an empty string; for kid, that later means any key of the right
// type is a candidate.
std::string header_text(cjose_header_t* header, const char* name) {
  cjose_err err;
  const char* value = cjose_header_get(header, name, &err);
  return value ? value : "";
}

// Three base64url segments, the first two not empty. Checked before the JOSE
// library sees the text: libcjose 0.6 aborts on some malformed base64url
// (an assertion), which a peer must never be able to trigger.
bool compact_shape(std::string_view compact) {
  int dots = 0;
  std::size_t segment = 0;
  for (const char c : compact) {
    if (c == '.') {
      // Four base64url characters carry three bytes, and a remainder of 2 or 3 characters carries
      // one or two more, but a single left-over character holds just 6 bits. So a segment of 6
      // passes and one of 5 is refused, as 5 % 4 is 1.
      if (segment % 4 == 1 || (segment == 0 && dots < 2)) return false;
      ++dots;
      segment = 0;
      continue;
    }
    const bool base64url = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_';
    if (!base64url) return false;
    ++segment;
  }
  // No dot follows the last segment, so its length is tested here.
  return dots == 2 && segment % 4 != 1;
}

}  // namespace

std::variant<SignedToken, std::string> decode_signed_token(std::string_view compact) {
  if (compact.empty()) return std::string("no token");
  if (compact.size() > max_token_bytes) return std::string("token too long");
  if (!compact_shape(compact)) return std::string("token is not a compact JWS");
  cjose_err err;
  cjose_jws_t* raw = cjose_jws_import(compact.data(), compact.size(), &err);
  if (!raw) return std::string("token is not a compact JWS");
  SignedToken token;
  // Takes ownership straight after the import, so each return below releases the handle.
  token.jws = std::shared_ptr<_cjose_jws_int>(raw, [](cjose_jws_t* j) { cjose_jws_release(j); });
  cjose_header_t* header = cjose_jws_get_protected(raw);
  if (!header) return std::string("token has no header");
  token.alg = header_text(header, CJOSE_HDR_ALG);
  token.kid = header_text(header, CJOSE_HDR_KID);
  uint8_t* plain = nullptr;
  size_t plain_len = 0;
  if (!cjose_jws_get_plaintext(raw, &plain, &plain_len, &err) || !plain)
    return std::string("token has no payload");
  // Copied with its explicit length, so the payload does not depend on a terminating zero or on
  // cjose's buffer.
  token.payload.assign(reinterpret_cast<const char*>(plain), plain_len);
  return token;
}

std::string key_type_for(const std::string& alg) {
  if (alg == "RS256") return "RSA";
  if (alg == "ES256") return "EC";
  return "";
}

bool signature_matches(const SignedToken& token, const PublicKey& key) {
  cjose_err err;
  return cjose_jws_verify(token.jws.get(), key.jwk.get(), &err);
}

}  // namespace velmora::identity
