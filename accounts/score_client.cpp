/*
 * Sends the score requests and keeps wins until they are settled. Most public methods build a
 * route and form fields and go through fetch or fetch_items to send, which adds the token; wins go
 * through send_kept, which adds their key, and the probe goes straight to the HTTP client.
 * pending_ holds the kept wins and in_flight_ the keys of those on their way, so that none is
 * started twice. An answer of 200..299 in send sets off the kept wins again. Handlers share alive_
 * and check it before they touch the client.
 */
#include "accounts/score_client.h"

#include <utility>

namespace velmora::accounts {
namespace {

bool es_respuesta(const platform::HttpResponse& r) { return r.status >= 200 && r.status <= 299; }

// A refusal that sending again cannot change; a wrong token (401), a busy
// server (408, 429) or a broken one (5xx) may answer differently later.
bool rechazo_definitivo(long status) {
  return status >= 400 && status <= 499 && status != 401 && status != 408 && status != 429;
}

// Drops the error's details: callers only learn that the request failed. An empty `fallo` is
// allowed.
platform::ErrorHandler como_error(ScoreClient::Failure fallo) {
  return [fallo = std::move(fallo)](const platform::ServiceError&) {
    if (fallo) fallo();
  };
}

}  // namespace

// Slashes at the end of the base are cut because base and route are later joined with nothing
// between them.
ScoreClient::ScoreClient(platform::HttpClient& http, ScoreServerAddress address, std::function<std::string()> token)
    : http_(http), address_(std::move(address)), token_(std::move(token)) {
  while (!address_.base.empty() && address_.base.back() == '/') address_.base.pop_back();
}

// Handlers still waiting hold the same flag: they leave this object alone but go on to call their
// caller's functions.
ScoreClient::~ScoreClient() { *alive_ = false; }

ScoreClient::Id ScoreClient::send(platform::HttpRequest req, ResponseHandler respuesta, Failure fallo) {
  // Asked for at each request, so a token renewed or changed since the last one is picked up.
  std::string token = token_ ? token_() : std::string();
  if (!token.empty()) req.headers.emplace_back("Authorization", "Bearer " + token);
  auto answer = [this, alive = alive_, respuesta = std::move(respuesta)](const platform::HttpResponse& r) {
    // The handler runs first, so a win settled by this answer has left the store before the resend
    // goes through it. `alive` is read only afterwards, since the handler may have destroyed the
    // client.
    if (respuesta) respuesta(r);
    if (*alive && es_respuesta(r)) resend_pending_wins();
  };
  return http_.send(std::move(req), std::move(answer), como_error(std::move(fallo)));
}

ScoreClient::Id ScoreClient::fetch(const std::string& ruta, const Fields* campos,
                                   std::function<void(const std::string&)> llega, Failure fallo,
                                   std::size_t max_bytes) {
  platform::HttpRequest req;
  req.url = address_.base + ruta;
  req.max_response_bytes = max_bytes;
  if (campos) {
    req.method = "POST";
    req.body = platform::form_encode(*campos);
  }
  // `fallo` is copied here because the transport failure passed to send below needs it too; a
  // request ends in one or the other.
  auto answer = [llega = std::move(llega), fallo](const platform::HttpResponse& r) {
    if (!es_respuesta(r)) {
      if (fallo) fallo();
    } else if (llega) {
      llega(r.body);
    }
  };
  return send(std::move(req), std::move(answer), std::move(fallo));
}

ScoreClient::Id ScoreClient::fetch_items(const std::string& ruta, const Fields* campos,
                                         std::function<void(const std::vector<Item>&)> llega, Failure fallo,
                                         std::size_t max_bytes) {
  return fetch(ruta, campos, [llega = std::move(llega)](const std::string& body) {
    // An answer with no `item` is still an answer: `llega` gets an empty vector.
    if (auto items = read_items(body); items && llega) llega(*items);
  }, std::move(fallo), max_bytes);
}

ScoreClient::Id ScoreClient::probe(Failure fallo) {
  platform::HttpRequest req;
  req.url = address_.probe;
  req.max_response_bytes = 1024 * 1024;
  // Bypasses send, so the token does not go to the probe's address and its answer does not set off
  // the kept wins.
  return http_.send(std::move(req), [](const platform::HttpResponse&) {}, como_error(std::move(fallo)));
}

ScoreClient::Id ScoreClient::send_win(const ScoreKind& tipo, AccountKind cuenta, const ScorePlayer& yo,
                                      std::function<void()> llega, Failure fallo) {
  Fields campos;
  if (cuenta == AccountKind::google) {
    campos = {{"nombre", yo.nombre}, {"email", yo.email}, {"photo", yo.photo}};
  } else if (tipo.dificultad == escoba::modo::multi) {
    campos = {{"nombre", yo.nombre}, {"idapple", yo.idapple}, {"email", yo.email}};
  } else {
    campos = {{"idapple", yo.idapple}, {"nombre", yo.nombre}, {"email", yo.email}};
  }
  // Key, path and body are fixed once and kept together, so a repeat is the same submission under
  // the same key and the server can recognise it. The base address is not kept: a repeat goes to
  // the current one.
  const PendingSubmission envio{new_submission_key(), score_route(tipo, ScoreOperation::submit, cuenta),
                                platform::form_encode(campos)};
  // Online wins are counted from the game server's own report.
  const bool guardada = pending_ && tipo.dificultad != escoba::modo::multi;
  // Kept before it is sent, so the win is already in the store if no answer ever comes.
  if (guardada) pending_->add(envio);
  return send_kept(envio, guardada, std::move(llega), std::move(fallo));
}

ScoreClient::Id ScoreClient::send_kept(const PendingSubmission& envio, bool guardada,
                                       std::function<void()> llega, Failure fallo) {
  platform::HttpRequest req;
  req.method = "POST";
  req.url = address_.base + envio.path;
  req.body = envio.body;
  req.max_response_bytes = kMaxAnswer;
  req.headers.emplace_back("Idempotency-Key", envio.key);
  // Marked before sending, so that another request's answer arriving meanwhile does not send this
  // win a second time.
  if (guardada) in_flight_.insert(envio.key);
  auto respuesta = [this, alive = alive_, clave = envio.key, guardada, llega = std::move(llega),
                    fallo](const platform::HttpResponse& r) {
    if (*alive && guardada) {
      // The mark goes on any answer, or a win that stays kept could not be sent again. A 200 or a
      // 404 also takes it out of the store; after a 503 it waits there for the next resend.
      in_flight_.erase(clave);
      // pending_ is tested again because keep_pending_wins_in may have dropped the store since the
      // win was sent.
      if (pending_ && (es_respuesta(r) || rechazo_definitivo(r.status))) pending_->remove(clave);
    }
    if (es_respuesta(r)) {
      if (llega) llega();
    } else if (fallo) {
      fallo();
    }
  };
  auto sin_red = [this, alive = alive_, clave = envio.key, fallo = std::move(fallo)] {
    // A transport failure removes only the mark; the win stays in the store. For a win that was
    // not kept, the erase finds nothing.
    if (*alive) in_flight_.erase(clave);
    if (fallo) fallo();
  };
  return send(std::move(req), std::move(respuesta), std::move(sin_red));
}

void ScoreClient::keep_pending_wins_in(platform::KeyValueStore* memoria) {
  // The marks belong to the store used until now. The new store must be in place before the
  // resend, which does nothing without one.
  in_flight_.clear();
  pending_ = memoria ? std::make_unique<PendingSubmissions>(*memoria) : nullptr;
  resend_pending_wins();
}

void ScoreClient::resend_pending_wins() {
  if (!pending_ || !token_ || token_().empty()) return;
  // Nobody waits for these, so the handlers are null and the outcome shows only in pending_ and
  // in_flight_. With three kept wins and one on its way, two are sent; when one is acknowledged,
  // send calls this again and the marks hold back those still travelling.
  for (const PendingSubmission& envio : pending_->all())
    if (!in_flight_.contains(envio.key)) send_kept(envio, true, nullptr, nullptr);
}

ScoreClient::Id ScoreClient::record_list(const ScoreKind& tipo, AccountKind cuenta,
                                         std::function<void(const std::vector<Item>&)> llega, Failure fallo) {
  return fetch_items(score_route(tipo, ScoreOperation::record, cuenta), nullptr, std::move(llega), std::move(fallo),
                     kMaxList);
}

ScoreClient::Id ScoreClient::summary(AccountKind cuenta, const ScorePlayer& yo, std::function<void(const Summary&)> llega,
                                     Failure fallo) {
  Fields campos = cuenta == AccountKind::apple ? Fields{{"idapple", yo.idapple}}
                                          : Fields{{"email", yo.email}, {"photo", yo.photo}};
  return fetch_items(summary_route(cuenta), &campos, [llega = std::move(llega)](const std::vector<Item>& items) {
    // With no `item` in the answer `llega` still runs, with nullopt in each place.
    if (llega) llega(read_summary(items));
  }, std::move(fallo));
}

ScoreClient::Id ScoreClient::full_list(const ScoreKind& tipo, std::function<void(std::vector<RankingRow>)> llega,
                                       Failure fallo) {
  // Uses fetch and not fetch_items, so a list of up to 64 MiB is not first built as general items.
  return fetch(full_list_route(tipo), nullptr, [llega = std::move(llega)](const std::string& body) {
    if (auto filas = read_ranking_rows(body); filas && llega) llega(std::move(*filas));
  }, std::move(fallo), kMaxList);
}

ScoreClient::Id ScoreClient::grabadatosapple(const ScorePlayer& yo) {
  Fields campos{{"idapple", yo.idapple}, {"email", yo.email}, {"nombre", yo.nombre}};
  // Without handlers the caller never learns the outcome, and a failed request is not repeated:
  // only wins are kept.
  return fetch(kGrabadatosappleRoute, &campos, nullptr, nullptr);
}

ScoreClient::Id ScoreClient::recuperadatosapple(const std::string& idapple,
                                                std::function<void(const AppleProfile&)> llega, Failure fallo) {
  Fields campos{{"idapple", idapple}};
  return fetch_items(kRecuperadatosappleRoute, &campos, [llega = std::move(llega)](const std::vector<Item>& items) {
    // A well-formed answer without an `item` holds no profile: then neither `llega` nor `fallo`
    // runs.
    if (auto datos = read_apple_profile(items); datos && llega) llega(*datos);
  }, std::move(fallo));
}

ScoreClient::Id ScoreClient::borradatosapple(const std::string& idapple) {
  Fields campos{{"idapple", idapple}};
  return fetch(kBorradatosappleRoute, &campos, nullptr, nullptr);
}

ScoreClient::Id ScoreClient::borradatosgoogle(const std::string& email) {
  Fields campos{{"email", email}};
  return fetch(kBorradatosgoogleRoute, &campos, nullptr, nullptr);
}

PendingRequests::~PendingRequests() {
  // A non-null client must still exist at this point. Ids are not taken out when their answers
  // arrive, so cancel is called for finished requests as well.
  if (!client_) return;
  for (ScoreClient::Id id : ids_) client_->cancel(id);
}

}  // namespace velmora::accounts
