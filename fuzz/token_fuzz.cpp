// libFuzzer target: the ID-token verifier and the key-set reader must
// answer every input without crashing, and never accept a token, since the
// input was not signed by the published key.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "identity/id_token_verifier.h"
#include "identity/public_key_set.h"

namespace {

// A published RSA key whose private half nobody has.
constexpr const char* kJwks =
    R"({"keys":[{"kty":"RSA","kid":"k1","use":"sig","e":"AQAB","n":"sXchDaQebHnPiGvyDOAT4saGEUetSyo9MKLOoWFsueri23bOdgWp4Dy1WlUzewbgBHod5pcM9H95GQRV3JDXboIRROSBigeC5yjU1hGzHHyXss8UDprecbAYxknTcQkhslANGRUZmdTOQ5qTRsLAt6BTYuyvVRdhS8exSZEy_c4gs_7svlJJQ4H9_NxsiIoLwAEk7-Q3UXERGYw_75IDrGA84-lA_-Ct4eTlXHBIY2EaV7t7LjJaynVJCpkv4LKjTTAumiGUIuQhrNhZLuF_RJLqHpM2kgWFLU7-VTdL1VbC2tejvcI2BlMkEpk1BzBZI0KQB0GaDWFLN-aEAw3vRw"}]})";
const std::string kIssuer = "https://issuer.fuzz";

class FixedKeys : public velmora::identity::KeySource {
 public:
  velmora::identity::KeyFetch fetch(const std::string&) override { return std::string(kJwks); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora::identity;
  static FixedKeys keys;
  static IdTokenVerifier verifier({{{kIssuer, AccountKind::google}}}, keys);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::holds_alternative<VerifiedIdentity>(verifier.verify(text, 1'800'000'000))) std::abort();
  (void)PublicKeySet::parse(text);
  return 0;
}
