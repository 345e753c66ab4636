/*
 * Keeps the refresh token in the desktop keyring through blocking libsecret calls made on a worker
 * thread, and posts the results back to the event loop. The public methods just queue a job; since
 * the worker takes jobs in order, a save followed by an erase leaves nothing behind. The
 * destructor silences pending answers but gives queued writes time to finish.
 */
#include "platform/signin/secret_service_store.h"

#include <libsecret/secret.h>

#include <chrono>
#include <future>

#include "platform/services/desktop_notifications.h"

namespace velmora::platform {
namespace {

const SecretSchema* schema() {
  // Built once, on first use, and kept for the life of the process; the initialisation of a local
  // static is thread-safe.
  static SecretSchema* const kSchema =
      secret_schema_new("org.velmora.Escoba.RefreshToken", SECRET_SCHEMA_NONE, "issuer",
                        SECRET_SCHEMA_ATTRIBUTE_STRING, "client", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return kSchema;
}

KeptToken lookup(const std::string& issuer, const std::string& client) {
  if (!session_bus_available()) return {false, std::nullopt};
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "issuer", issuer.c_str(), "client",
                                              client.c_str(), nullptr);
  // An error counts as having no keyring, whereas a null secret without an error means the keyring
  // works but holds no token. The sign-in logs its notice in the first case alone.
  if (error) {
    g_error_free(error);
    return {false, std::nullopt};
  }
  if (!secret) return {true, std::nullopt};
  // Copied before the free below, which releases libsecret's buffer.
  KeptToken kept{true, std::string(secret)};
  secret_password_free(secret);
  return kept;
}

bool store(const std::string& issuer, const std::string& client, const std::string& token) {
  if (!session_bus_available()) return false;
  GError* error = nullptr;
  const gboolean stored =
      secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Velmora Escoba sign-in", token.c_str(),
                                 nullptr, &error, "issuer", issuer.c_str(), "client", client.c_str(), nullptr);
  if (error) g_error_free(error);
  return stored && !error;
}

void clear(const std::string& issuer, const std::string& client) {
  if (!session_bus_available()) return;
  GError* error = nullptr;
  secret_password_clear_sync(schema(), nullptr, &error, "issuer", issuer.c_str(), "client", client.c_str(), nullptr);
  if (error) g_error_free(error);
}

}  // namespace

SecretServiceStore::SecretServiceStore(EventLoop& loop, std::string issuer, std::string client_id)
    : loop_(loop), issuer_(std::move(issuer)), client_id_(std::move(client_id)) {}

// A token saved or erased just before the app ends must still reach the
// keyring: the writes already queued are waited for, a few seconds at most.
SecretServiceStore::~SecretServiceStore() {
  *alive_ = false;
  // Shared with the job, because the wait may give up after 3 s and the job must still have a
  // promise to set.
  auto written = std::make_shared<std::promise<void>>();
  std::future<void> done = written->get_future();
  // Queued behind the earlier jobs, so its running shows that they are done.
  worker_.run([written] { written->set_value(); });
  done.wait_for(std::chrono::seconds(3));
}

template <typename Result>
void SecretServiceStore::answer(std::function<void(const Result&)> done, Result result) {
  loop_.post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), result = std::move(result)] {
    auto still = alive.lock();
    if (still && *still && done) done(result);
  });
}

void SecretServiceStore::load(std::function<void(const KeptToken&)> done) {
  worker_.run([this, done = std::move(done)] { answer(done, lookup(issuer_, client_id_)); });
}

void SecretServiceStore::save(const std::string& token, std::function<void(bool)> done) {
  worker_.run([this, token, done = std::move(done)] {
    // Wrapped to take const bool&, so that both arguments of answer() give the same Result type,
    // bool.
    answer(std::function<void(const bool&)>(done), store(issuer_, client_id_, token));
  });
}

void SecretServiceStore::erase() {
  worker_.run([this] { clear(issuer_, client_id_); });
}

}  // namespace velmora::platform
