#pragma once
// The app's client of the score server: every request of the score
// protocol and the connectivity probe, through the app's HTTP client, so
// answers arrive on the loop thread in any order and nothing waits for
// anything else. Every score request carries the signed-in player's ID token.
//
// What counts as what:
// - a transport failure or an HTTP status outside 200..299 is a network
//   failure and runs the request's `fallo`;
// - an answer that is not well-formed XML is no answer: neither handler runs
//   (waiting animations stay);
// - the probe only fails on a transport failure; its answer is never read;
// - a win submission's answer is not read: its arrival is all that counts.
// Each win submission carries an Idempotency-Key made for it. Once told
// where to keep them, the client keeps every single-player win until the
// score server acknowledges it, and sends the kept ones again when asked
// (at start and after a sign-in) and whenever any score request is answered
// (the connection is back); the screens see nothing of those. No time-outs
// of the client's own.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accounts/pending_submissions.h"
#include "accounts/score_answers.h"
#include "accounts/score_routes.h"
#include "platform/http/http_client.h"

namespace velmora::accounts {

// The signed-in player as the score server names it.
struct ScorePlayer {
  std::string nombre, email, photo, idapple;
};

struct ScoreServerAddress {
  std::string base;    // score server base address, without a trailing "/"
  std::string probe;   // the page fetched only to notice there is no network
};

class ScoreClient {
 public:
  using Failure = std::function<void()>;
  using Id = platform::HttpRequestId;

  // `token`: the current ID token of the signed-in account ("" when none).
  ScoreClient(platform::HttpClient& http, ScoreServerAddress address, std::function<std::string()> token);
  ~ScoreClient();
  ScoreClient(const ScoreClient&) = delete;
  ScoreClient& operator=(const ScoreClient&) = delete;

  // Where unacknowledged wins are kept (null: nowhere); sends those left from before.
  void keep_pending_wins_in(platform::KeyValueStore* memoria);
  // Sends every kept win that is not on its way already; nothing without a token.
  void resend_pending_wins();

  Id probe(Failure fallo);
  Id send_win(const ScoreKind& tipo, AccountKind cuenta, const ScorePlayer& yo, std::function<void()> llega,
              Failure fallo);
  Id record_list(const ScoreKind& tipo, AccountKind cuenta, std::function<void(const std::vector<Item>&)> llega,
                 Failure fallo);
  Id summary(AccountKind cuenta, const ScorePlayer& yo, std::function<void(const Summary&)> llega, Failure fallo);
  Id full_list(const ScoreKind& tipo, std::function<void(std::vector<RankingRow>)> llega, Failure fallo);
  Id grabadatosapple(const ScorePlayer& yo);
  Id recuperadatosapple(const std::string& idapple, std::function<void(const AppleProfile&)> llega, Failure fallo);
  Id borradatosapple(const std::string& idapple);
  Id borradatosgoogle(const std::string& email);

  void cancel(Id id) { http_.cancel(id); }

 private:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  using ResponseHandler = std::function<void(const platform::HttpResponse&)>;
  // Answers are capped; the record and full lists hold every player (some
  // 140 bytes each), so they get room for about 400,000 players.
  static constexpr std::size_t kMaxAnswer = 1024 * 1024;
  static constexpr std::size_t kMaxList = 64 * 1024 * 1024;
  Id fetch(const std::string& ruta, const Fields* campos, std::function<void(const std::string&)> llega,
           Failure fallo, std::size_t max_bytes = kMaxAnswer);
  Id fetch_items(const std::string& ruta, const Fields* campos,
                 std::function<void(const std::vector<Item>&)> llega, Failure fallo,
                 std::size_t max_bytes = kMaxAnswer);
  // Sends with the token; any answer of 200..299 also sends the kept wins again.
  Id send(platform::HttpRequest req, ResponseHandler respuesta, Failure fallo);
  Id send_kept(const PendingSubmission& envio, bool guardada, std::function<void()> llega, Failure fallo);

  platform::HttpClient& http_;
  ScoreServerAddress address_;
  std::function<std::string()> token_;
  std::unique_ptr<PendingSubmissions> pending_;
  std::set<std::string> in_flight_;  // keys of the kept wins being sent
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // answers after the client went touch nothing
};

// Cancels, when it goes, every request a screen still waits for.
class PendingRequests {
 public:
  explicit PendingRequests(ScoreClient* client) : client_(client) {}
  ~PendingRequests();
  PendingRequests(const PendingRequests&) = delete;
  PendingRequests& operator=(const PendingRequests&) = delete;
  void add(ScoreClient::Id id) { ids_.push_back(id); }
  ScoreClient* client() const { return client_; }

 private:
  ScoreClient* client_;
  std::vector<ScoreClient::Id> ids_;
};

}  // namespace velmora::accounts
