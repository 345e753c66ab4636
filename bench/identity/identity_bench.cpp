// Token checks per second with the keys cached: what a server pays for each
// login or request it verifies.

#include <benchmark/benchmark.h>

#include "identity/id_token_verifier.h"
#include "tests/identity/test_keys.h"

namespace {

using namespace velmora;

// A fixed clock for signing and checking, so the tokens cannot expire however long the run takes.
constexpr std::int64_t kNow = 1'800'000'000;
const std::string kIssuer = "https://issuer.bench";

struct Setup {
  testing::TestKey rsa = testing::TestKey::rsa("r1");
  testing::TestKey ec = testing::TestKey::ec("e1");
  // Declared before `verifier`, which is built from it; members are initialised in declaration
  // order.
  testing::ScriptedKeySource keys;
  identity::IdTokenVerifier verifier{{{{kIssuer, identity::AccountKind::google}}}, keys};
  // Both public keys are published before the first check, so either token kind can be verified.
  Setup() { keys.publish(kIssuer, testing::jwks_of({&rsa, &ec})); }

  std::string token(const testing::TestKey& key) const {
    return key.sign({{"iss", kIssuer}, {"aud", "velmora-escoba"}, {"sub", "1234"}, {"iat", kNow},
                     {"exp", kNow + 3600}, {"email", "a@example.test"}, {"given_name", "Ana"}});
  }
};

Setup& setup() {
  // Built on the first call, and only once even when several benchmark threads arrive together.
  static Setup made;
  return made;
}

void verify(benchmark::State& state, const testing::TestKey& key) {
  // Signed outside the loop, so the cost of signing stays out of the figures.
  const std::string token = setup().token(key);
  for (auto _ : state) {
    auto result = setup().verifier.verify(token, kNow);
    // A refusal is reported as an error, since its time would not measure a full check.
    if (!std::holds_alternative<identity::VerifiedIdentity>(result)) state.SkipWithError("refused");
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VerifyRS256(benchmark::State& state) { verify(state, setup().rsa); }
void BM_VerifyES256(benchmark::State& state) { verify(state, setup().ec); }

void BM_RefuseUnknownKid(benchmark::State& state) {
  // This key is never published, so its token names a key the source does not have.
  const auto stranger = testing::TestKey::rsa("unknown");
  const std::string token = stranger.sign({{"iss", kIssuer}, {"aud", "velmora-escoba"}, {"sub", "x"},
                                           {"iat", kNow}, {"exp", kNow + 60}});
  for (auto _ : state) benchmark::DoNotOptimize(setup().verifier.verify(token, kNow));
  // Counted since the shared set-up was built, so fetches made by earlier benchmarks are included.
  state.counters["fetches"] = setup().keys.fetches.load();
  state.SetItemsProcessed(state.iterations());
}

// Runs with 1, 2, 4 and 8 threads on the one shared verifier, with rates by elapsed time.
BENCHMARK(BM_VerifyRS256)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_VerifyES256)->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(BM_RefuseUnknownKid);

}  // namespace

BENCHMARK_MAIN();
