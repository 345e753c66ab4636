/*
 * Takes a compact JWS apart and ties its parts to the signature check. decode_signed_token splits
 * and decodes the text but proves nothing about it; the caller maps alg to a key type with
 * key_type_for, finds keys of that type and tries them with signature_matches. Until one matches,
 * the payload is only a claim.
 */
#include "identity/signed_token.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>

#include "identity/base64url.h"
#include "identity/json_text.h"
#include "identity/jws_signature.h"

namespace velmora::identity {

namespace {

using json = nlohmann::json;

// The three segments, or nothing when there are not exactly three.
std::optional<std::array<std::string_view, 3>> segments_of(std::string_view compact) {
  const auto first = compact.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const auto second = compact.find('.', first + 1);
  if (second == std::string_view::npos || compact.find('.', second + 1) != std::string_view::npos) return std::nullopt;
  // Segments may be empty: "a..b" passes here with an empty middle, which decode_signed_token then
  // refuses.
  return std::array{compact.substr(0, first), compact.substr(first + 1, second - first - 1),
                    compact.substr(second + 1)};
}

}  // namespace

std::variant<SignedToken, std::string> decode_signed_token(std::string_view compact) {
  if (compact.empty()) return std::string("no token");
  // The length is limited before any splitting or decoding, so that an oversized text costs no
  // further work.
  if (compact.size() > max_token_bytes) return std::string("token too long");
  const auto segments = segments_of(compact);
  if (!segments) return std::string("token is not a compact JWS");
  const auto header_bytes = base64url_decode((*segments)[0]);
  const auto payload = base64url_decode((*segments)[1]);
  const auto signature = base64url_decode((*segments)[2]);
  if (!header_bytes || !payload || !signature || header_bytes->empty() || payload->empty())
    return std::string("token is not a compact JWS");
  const json header = json::parse(*header_bytes, nullptr, false);
  if (header.is_discarded() || !header.is_object()) return std::string("token is not a compact JWS");
  // No header extension is understood here, so a token that marks any as
  // critical is refused (RFC 7515 section 4.1.11); an empty list is invalid too.
  if (header.contains("crit")) return std::string("token needs a header extension this verifier does not understand");
  SignedToken token;
  token.alg = text_member(header, "alg");
  token.kid = text_member(header, "kid");
  token.payload = *payload;
  // The signature covers the encoded text exactly as sent, so it is cut from the input and not
  // encoded again. For "aa.bb.cc" that is 8 - 2 - 1 = 5 characters, "aa.bb".
  token.signing_input = std::string(compact.substr(0, compact.size() - (*segments)[2].size() - 1));
  token.signature = *signature;
  return token;
}

// Any other alg, "none" or a missing one included, gives empty, a type that no key kept by
// PublicKeySet::parse has.
std::string key_type_for(const std::string& alg) {
  if (alg == "RS256") return "RSA";
  if (alg == "ES256") return "EC";
  return "";
}

bool signature_matches(const SignedToken& token, const PublicKey& key) {
  return key.key && jws_signature_matches(key.key.get(), token.signing_input, token.signature);
}

}  // namespace velmora::identity
