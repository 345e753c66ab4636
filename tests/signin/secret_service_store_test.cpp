/*
 * Checks the refresh token store against a real keyring service and then with no session bus at
 * all. Saving and loading answer through callbacks, so each test runs the event loop until the
 * answer has landed in an optional. The first test needs the private keyring and is skipped
 * without it; the second changes the process environment and puts it back.
 */
#include "platform/signin/secret_service_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/loop/real_event_loop.h"
#include "tests/support/private_keyring.h"
#include "tests/support/run_loop_until.h"

namespace velmora::platform {
namespace {

// Empty only if load() never answered in time. An answer without a token still gives a value,
// whose token is empty.
std::optional<KeptToken> load_from(RealEventLoop& loop, RefreshTokenStore& store) {
  std::optional<KeptToken> kept;
  store.load([&](const KeptToken& k) { kept = k; });
  testing::run_loop_until(loop, [&] { return kept.has_value(); });
  return kept;
}

TEST(SecretServiceStoreTest, ATokenKeptInTheKeyringOutlivesItsStoreAndIsGoneAfterErase) {
  if (auto problem = testing::PrivateKeyring::shared()) GTEST_SKIP() << "no private keyring: " << *problem;
  RealEventLoop loop;
  {
    // The inner scope destroys this store before the next one opens, so the token can only come
    // from the keyring.
    SecretServiceStore first(loop, "http://127.0.0.1:8790", "velmora-escoba");
    std::optional<bool> saved;
    first.save("refresh-1", [&](bool ok) { saved = ok; });
    ASSERT_TRUE(testing::run_loop_until(loop, [&] { return saved.has_value(); }));
    EXPECT_TRUE(*saved);
  }
  SecretServiceStore again(loop, "http://127.0.0.1:8790", "velmora-escoba");
  auto kept = load_from(loop, again);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->keyring);
  EXPECT_EQ(kept->token, "refresh-1");

  // Same address but another client name: the entry belongs to the pair, so nothing is found.
  SecretServiceStore other_client(loop, "http://127.0.0.1:8790", "another-app");
  EXPECT_FALSE(load_from(loop, other_client)->token);

  again.erase();
  // erase() reports nothing back, so a later load is the way to see its effect.
  EXPECT_FALSE(load_from(loop, again)->token);
}

TEST(SecretServiceStoreTest, WithoutASessionBusThereIsNoKeyringAndNothingIsKept) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied before unsetenv, which may invalidate the pointer from getenv.
  const std::string kept_bus = bus ? bus : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  RealEventLoop loop;
  SecretServiceStore store(loop, "http://127.0.0.1:8790", "velmora-escoba");
  std::optional<bool> saved;
  store.save("refresh-1", [&](bool ok) { saved = ok; });
  ASSERT_TRUE(testing::run_loop_until(loop, [&] { return saved.has_value(); }));
  EXPECT_FALSE(*saved);
  auto kept = load_from(loop, store);
  EXPECT_FALSE(kept->keyring);
  EXPECT_FALSE(kept->token);
  // A variable that was unset stays unset, instead of coming back as an empty string.
  if (!kept_bus.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", kept_bus.c_str(), 1);
}

}  // namespace
}  // namespace velmora::platform
