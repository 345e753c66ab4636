/*
 * Routes one HTTP exchange to its answer and keeps the lists and places in memory in step with the
 * store. handle settles path, method and size, dispatch asks caller_of who is speaking where an ID
 * token is needed, and with_form lets a form through when it names the token's own account.
 * Changes arrive by two roads, counted for wins this service committed and changed_elsewhere for
 * other processes, and both pass them on to cache_ and standings_. The constructor listens before
 * it loads, and the destructor stops listening before the members go.
 */
#include "server/scores/core/scores_service.h"

#include <spdlog/spdlog.h>

#include "server/scores/core/refusal.h"

namespace velmora::scores {
namespace {

// A body of exactly 8192 bytes still passes; one byte more is answered 413.
constexpr std::size_t kMaxBodyBytes = 8 * 1024;
constexpr int kReadyLimitMs = 500;

}  // namespace

// Members are built in the order the header declares them. settings_ must stay ahead of keys_,
// credential_ and limiter_, which read it because the parameter has been moved from, and store_
// and keys_ ahead of cache_.
ScoresService::ScoresService(ScoreStore& store, identity::TokenVerifier& verifier,
                             ServiceSettings settings, MillisecondClock clock)
    : store_(store),
      verifier_(verifier),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      keys_(settings_.key_secret),
      credential_(settings_.service_credential),
      limiter_(settings_.submissions_per_minute, settings_.submission_burst),
      cache_(store_, keys_) {
  // Listening first: a change committed while the places load is heard after.
  store_.watch_changes([this](const StoreChange& change) { changed_elsewhere(change); });
  load_standings();
}

// The empty handler also waits for a call under way, so no change reaches cache_ or standings_
// while they are being destroyed.
ScoresService::~ScoresService() { store_.watch_changes({}); }

// If the first load fails, the flag stays false and summary asks the store. It is set after the
// index is filled, so no summary reads an index still empty.
void ScoresService::load_standings() {
  auto wins = store_.all_wins();
  if (auto* error = std::get_if<StoreError>(&wins)) {
    store_failure(*error);
    return;
  }
  standings_.load(std::get<std::vector<StampedWin>>(wins));
  standings_loaded_ = true;
}

// A change another process sharing the store committed.
void ScoresService::changed_elsewhere(const StoreChange& change) {
  // A new name or photo leaves the index alone, since it holds keys, counts and stamps but no
  // details. After `unknown` nothing in memory can be relied on, so the lists are marked changed
  // and the places read again.
  switch (change.what) {
    case StoreChange::What::count:
      cache_.changed(change.kind);
      standings_.record(change.player, change.kind, change.wins, change.reached);
      return;
    case StoreChange::What::details: cache_.changed_all(); return;
    case StoreChange::What::deleted:
      cache_.changed_all();
      standings_.forget(change.player);
      return;
    case StoreChange::What::unknown:
      cache_.changed_all();
      load_standings();
      return;
  }
}

// After a count was committed: the lists of its kind (of all kinds when the
// name or photo changed) and the standings follow it.
void ScoresService::counted(const PlayerKey& player, GameKind kind, const WinCount& count) {
  count.details_changed ? cache_.changed_all() : cache_.changed(kind);
  standings_.record(player, kind, count.wins, count.reached);
}

HttpResponse ScoresService::readiness() {
  auto pinged = store_.ping(kReadyLimitMs);
  if (auto* error = std::get_if<StoreError>(&pinged)) {
    // The store's message goes to the log; the requester gets a fixed text and is told to ask
    // again in a second.
    spdlog::warn("not ready: {}", error->message);
    HttpResponse busy = plain_response(503, "not ready: the store does not answer");
    busy.retry_after_s = 1;
    return busy;
  }
  return plain_response(200, "ready");
}

// The cheap checks come first: an unknown path, wrong method or oversized body is refused before a
// token is verified or a form parsed. Without a '?' the search gives npos and substr keeps the
// whole target.
HttpResponse ScoresService::handle(const HttpRequest& request) {
  const std::string_view target = request.target;
  const std::string_view path = target.substr(0, target.find('?'));
  const auto endpoint = find_endpoint(path);
  if (!endpoint) return refuse(404, "request", "unknown path");
  if (endpoint->method != request.method) return refuse(405, path, "wrong method");
  if (request.body.size() > kMaxBodyBytes) return refuse(413, path, "body too large");
  return dispatch(*endpoint, request);
}

// Health, readiness and online reports branch off before caller_of, as they carry no player's ID
// token. Health does not touch the store, while readiness pings it.
HttpResponse ScoresService::dispatch(const Endpoint& endpoint, const HttpRequest& request) {
  if (endpoint.operation == Operation::health) return plain_response(200, "ok");
  if (endpoint.operation == Operation::ready) return readiness();
  if (endpoint.operation == Operation::online_result) return online_result(request);
  std::string reason;
  const auto caller = caller_of(request, reason);
  if (!caller) return refuse(401, request.target.substr(0, request.target.find('?')), reason);
  if (endpoint.method == Method::get) return serve_list(endpoint, *caller, request);
  return with_form(endpoint, *caller, request);
}

std::optional<ScoresService::Caller> ScoresService::caller_of(const HttpRequest& request,
                                                              std::string& reason) {
  const std::string_view token = bearer_token(request.authorization);
  if (token.empty()) {
    reason = "no bearer token";
    return std::nullopt;
  }
  // The clock counts milliseconds and the verifier gets whole seconds: 90500 becomes 90.
  auto verified = verifier_.verify(token, clock_() / 1000);
  if (auto* failure = std::get_if<identity::VerifyFailure>(&verified)) {
    reason = "token refused: " + failure->reason;
    return std::nullopt;
  }
  auto& identity = std::get<identity::VerifiedIdentity>(verified);
  const bool apple = identity.kind == AccountKind::apple;
  Caller caller{{identity.kind, apple ? identity.subject : identity.email}, identity};
  // Without this, all tokens lacking an e-mail or subject would share one player with an empty
  // key.
  if (caller.player.key.empty()) {
    reason = "token names no account key";
    return std::nullopt;
  }
  return caller;
}

HttpResponse ScoresService::with_form(const Endpoint& endpoint, const Caller& caller,
                                      const HttpRequest& request) {
  const std::string path = request.target.substr(0, request.target.find('?'));
  const auto form = parse_form(request.body);
  if (!form) return refuse(400, path, "malformed form");
  const char* key_name = endpoint.account == AccountKind::apple ? "idapple" : "email";
  const auto key = form->find(key_name);
  if (key == form->end()) return refuse(400, path, std::string("missing ") + key_name);
  // The account kind is compared as well as the key, so a Google token is refused at an Apple
  // endpoint even if the texts are equal. The handlers below rely on this and act on
  // caller.player.
  if (endpoint.account != caller.player.account || key->second != caller.player.key) {
    return refuse(401, path, std::string(key_name) + " is not the token's account");
  }
  switch (endpoint.operation) {
    case Operation::submit_win: return submit_win(endpoint, caller, *form, request.idempotency_key);
    case Operation::summary: return summary(caller);
    case Operation::save_apple_profile: return save_apple_profile(caller, *form);
    case Operation::fetch_apple_profile: return fetch_apple_profile(caller);
    case Operation::delete_player: return delete_player(caller);
    default: return refuse(405, path, "not a form request");
  }
}

}  // namespace velmora::scores
