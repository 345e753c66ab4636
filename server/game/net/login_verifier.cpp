/*
 * Hands each token check to the worker pool: verify() counts it in, and the worker checks the
 * token, counts it out and then calls `done`.
 */
#include "server/game/net/login_verifier.h"

#include <boost/asio/post.hpp>

namespace velmora::server::game {

LoginVerifier::LoginVerifier(identity::TokenVerifier& verifier, int threads, std::size_t max_pending)
    : verifier_(verifier), pool_(static_cast<std::size_t>(threads)), max_pending_(max_pending) {}

LoginVerifier::~LoginVerifier() {
  pool_.stop();
  pool_.join();
}

bool LoginVerifier::verify(std::string token, std::int64_t now_seconds, Done done) {
  // Adding first and undoing on refusal means two callers cannot both take the last place: with a
  // limit of 2, the third add sees 2 and backs out.
  if (pending_.fetch_add(1) >= max_pending_) {
    pending_.fetch_sub(1);
    return false;
  }
  boost::asio::post(pool_, [this, token = std::move(token), now_seconds, done = std::move(done)] {
    identity::VerifyResult result = verifier_.verify(token, now_seconds);
    pending_.fetch_sub(1);
    done(std::move(result));
  });
  return true;
}

}  // namespace velmora::server::game
