#pragma once
// The score server without sockets: one HTTP exchange in, one out. It finds
// the endpoint, checks who is speaking (the ID token for the app's requests,
// the service credential for the game server's reports), checks the
// variables, and answers from the store and the rendered lists.
//
// Deliberate choices:
// - Lists show the real key only on the requester's own row; every other
//   row carries an opaque key.
// - The online kind counts only the game server's reports, once per game;
//   the app's own online submission is answered but counts nothing.
// - Positions in the summary are places in the full list of the kind,
//   read from an index in memory loaded at start.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "identity/token_verifier.h"
#include "server/scores/core/form.h"
#include "server/scores/core/http_exchange.h"
#include "server/scores/core/opaque_key.h"
#include "server/scores/core/ranking_cache.h"
#include "server/scores/core/rate_limiter.h"
#include "server/scores/core/score_store.h"
#include "server/scores/core/service_credential.h"
#include "server/scores/core/standing_index.h"

namespace velmora::scores {

struct ServiceSettings {
  std::string key_secret;          // keys the opaque keys
  std::string service_credential;  // empty: online reports refused
  double submissions_per_minute = 10;
  double submission_burst = 10;
  bool allow_loopback_photos = false;
  std::string etag_prefix = "0";   // differs per process start
};

using MillisecondClock = std::function<std::int64_t()>;

class ScoresService {
 public:
  // The store must outlive the service, which listens to its changes.
  ScoresService(ScoreStore& store, identity::TokenVerifier& verifier, ServiceSettings settings,
                MillisecondClock clock);

  ~ScoresService();
  ScoresService(const ScoresService&) = delete;
  ScoresService& operator=(const ScoresService&) = delete;

  // Thread-safe.
  HttpResponse handle(const HttpRequest& request);
  // Thread-safe: the submission limits from a reload.
  void retune_submissions(double per_minute, double burst) { limiter_.retune(per_minute, burst); }

 private:
  struct Caller {
    PlayerKey player;
    identity::VerifiedIdentity identity;
  };
  HttpResponse dispatch(const Endpoint& endpoint, const HttpRequest& request);
  std::optional<Caller> caller_of(const HttpRequest& request, std::string& reason);
  HttpResponse with_form(const Endpoint& endpoint, const Caller& caller, const HttpRequest& request);
  HttpResponse submit_win(const Endpoint& endpoint, const Caller& caller, const Form& form,
                          const std::string& submission_key);
  HttpResponse serve_list(const Endpoint& endpoint, const Caller& caller, const HttpRequest& request);
  HttpResponse summary(const Caller& caller);
  HttpResponse save_apple_profile(const Caller& caller, const Form& form);
  HttpResponse fetch_apple_profile(const Caller& caller);
  HttpResponse delete_player(const Caller& caller);
  HttpResponse online_result(const HttpRequest& request);
  HttpResponse readiness();
  void counted(const PlayerKey& player, GameKind kind, const WinCount& count);
  void load_standings();
  void changed_elsewhere(const StoreChange& change);

  ScoreStore& store_;
  identity::TokenVerifier& verifier_;
  ServiceSettings settings_;
  MillisecondClock clock_;
  OpaqueKeys keys_;
  ServiceCredential credential_;
  RateLimiter limiter_;
  RankingCache cache_;
  StandingIndex standings_;
  std::atomic<bool> standings_loaded_{false};  // else summaries count in the store
};

}  // namespace velmora::scores
