// The answer of each operation once the caller is known and owns the key.

#include <spdlog/spdlog.h>

#include "server/scores/core/field_checks.h"
#include "server/scores/core/refusal.h"
#include "server/scores/core/scores_service.h"
#include "server/scores/core/xml_answer.h"

namespace velmora::scores {
namespace {

HttpResponse bad_request(std::string_view reason) { return refuse(400, "form", reason); }

std::string empty_answer() { return XmlAnswer("resultado").finish(); }

// The prefix keeps an Apple id and an e-mail of the same text on separate allowances: "a:x" and
// "g:x" are two keys.
std::string limiter_key(const PlayerKey& player) {
  return (player.account == AccountKind::apple ? "a:" : "g:") + player.key;
}

// A plain search serves a list of tags and the weak form alike, as W/"0-7-all" contains "0-7-all".
// The tag brings its own quotes, so "0-7-all" is not found inside "0-7-all-z".
bool etag_matches(std::string_view header, std::string_view etag) {
  return header == "*" || header.find(etag) != std::string_view::npos;
}

}  // namespace

// Runs after with_form has matched the form's key to the token, so the player is taken from the
// caller and the form adds just name and photo. The field checks stand before the limiter, so a
// malformed form uses up no allowance, and the store is reached after both have passed.
HttpResponse ScoresService::submit_win(const Endpoint& endpoint, const Caller& caller,
                                       const Form& form, const std::string& submission_key) {
  PlayerDetails details{caller.player, form_value(form, "nombre"), form_value(form, "photo")};
  if (!is_valid_text(details.name, kMaxNameBytes)) return bad_request("bad nombre");
  if (!is_valid_text(form_value(form, "email"), kMaxEmailBytes)) return bad_request("bad email");
  // Cleared before the check, so a photo sent in an Apple form is neither judged nor stored.
  if (endpoint.account == AccountKind::apple) details.photo.clear();
  if (!is_valid_photo(details.photo, settings_.allow_loopback_photos)) {
    return bad_request("bad photo");
  }
  // The key is optional. Without one the store cannot tell a resend from a new win and counts it
  // again.
  if (!submission_key.empty() && !is_valid_submission_key(submission_key)) {
    return bad_request("bad Idempotency-Key");
  }
  // Stands before both branches below, so online submissions and repeated keys spend allowance
  // too.
  if (!limiter_.allow(limiter_key(caller.player), clock_())) {
    return refuse(429, "submission", "too many submissions");
  }
  if (endpoint.kind == GameKind::multi) {
    // Online wins are counted from the game server's reports only.
    auto touched = store_.touch_player(details);
    if (auto* error = std::get_if<StoreError>(&touched)) return store_failure(*error);
    // Name and photo appear in the lists of more than one kind, so a change here touches them all;
    // an unchanged player leaves the lists as they are.
    if (std::get<bool>(touched)) cache_.changed_all();
    return xml_response(empty_answer());
  }
  auto counted = store_.add_win(details, endpoint.kind, submission_key);
  if (auto* error = std::get_if<StoreError>(&counted)) return store_failure(*error);
  const WinCount& count = std::get<WinCount>(counted);
  // A repeated key counted nothing; only a new name or photo changes the lists.
  if (!count.repeated) this->counted(caller.player, endpoint.kind, count);
  else if (count.details_changed) cache_.changed_all();
  XmlAnswer answer("resultado");
  answer.open_item();
  answer.add("ganadas", std::to_string(count.wins));
  answer.close_item();
  return xml_response(answer.finish());
}

// A record list is narrowed to the endpoint's account kind; any other list leaves `account` empty
// and ranks both kinds together.
HttpResponse ScoresService::serve_list(const Endpoint& endpoint, const Caller& caller,
                                       const HttpRequest& request) {
  std::optional<AccountKind> account;
  if (endpoint.operation == Operation::record_list) account = endpoint.account;
  auto cached = cache_.list(endpoint.kind, account);
  if (auto* error = std::get_if<StoreError>(&cached)) return store_failure(*error);
  const CachedList& list = std::get<CachedList>(cached);
  const bool gzip = request.accept_encoding.find("gzip") != std::string::npos;
  // Made before the tag is compared, because the tag needs body.variant: a requester with a row in
  // the list gets other bytes than everybody else.
  ListBody body = gzip ? list.list->gzip_for(caller.player) : list.list->plain_for(caller.player);
  HttpResponse response;
  // Generation 7 with prefix "0" gives "0-7-all" plain and "0-7-all-z" gzipped. The prefix keeps a
  // tag from an earlier process start from matching an equal generation number.
  response.etag = "\"" + settings_.etag_prefix + "-" + std::to_string(list.generation) + "-" +
                  body.variant + (gzip ? "-z\"" : "\"");
  response.gzip = gzip;
  if (!request.if_none_match.empty() && etag_matches(request.if_none_match, response.etag)) {
    response.status = 304;
    return response;
  }
  response.body = std::move(body.text);
  return response;
}

// Places come from the index in memory once it has loaded, and from the store until then, so a
// failed load makes summaries slower but not empty.
HttpResponse ScoresService::summary(const Caller& caller) {
  Standings standings;
  if (standings_loaded_) {
    standings = standings_.standings(caller.player);
  } else {
    auto stored = store_.standings(caller.player);
    if (auto* error = std::get_if<StoreError>(&stored)) return store_failure(*error);
    standings = std::get<Standings>(stored);
  }
  XmlAnswer answer("resumen");
  answer.open_item();
  for (GameKind kind : kGameKinds) {
    const auto& standing = standings[kind_index(kind)];
    // A kind without a count is written as the text "null", here and for its place below. With 4
    // wins in third place, kind number 2 gives Ganadas2 = 4 and Posg2 = 3.
    answer.add("Ganadas" + std::to_string(kind_number(kind)),
               standing ? std::to_string(standing->wins) : "null");
  }
  for (GameKind kind : kGameKinds) {
    const auto& standing = standings[kind_index(kind)];
    answer.add("Posg" + std::to_string(kind_number(kind)),
               standing ? std::to_string(standing->position) : "null");
  }
  answer.close_item();
  return xml_response(answer.finish());
}

HttpResponse ScoresService::save_apple_profile(const Caller& caller, const Form& form) {
  const AppleProfile profile{form_value(form, "nombre"), form_value(form, "email")};
  if (!is_valid_text(profile.name, kMaxNameBytes)) return bad_request("bad nombre");
  if (!is_valid_text(profile.email, kMaxEmailBytes)) return bad_request("bad email");
  auto saved = store_.save_apple_profile(caller.player.key, profile);
  if (auto* error = std::get_if<StoreError>(&saved)) return store_failure(*error);
  return xml_response(empty_answer());
}

HttpResponse ScoresService::fetch_apple_profile(const Caller& caller) {
  auto fetched = store_.apple_profile(caller.player.key);
  if (auto* error = std::get_if<StoreError>(&fetched)) return store_failure(*error);
  XmlAnswer answer("datos");
  // A player without a kept profile gets `datos` with no item inside, which is a normal answer and
  // not a refusal.
  if (const auto& profile = std::get<std::optional<AppleProfile>>(fetched)) {
    answer.open_item();
    answer.add("nombre", profile->name);
    answer.add("email", profile->email);
    answer.close_item();
  }
  return xml_response(answer.finish());
}

// The lists and the index change after the store has deleted the player, so a store failure leaves
// memory and database agreeing. The player may stand in lists of several kinds, hence changed_all.
HttpResponse ScoresService::delete_player(const Caller& caller) {
  auto deleted = store_.delete_player(caller.player);
  if (auto* error = std::get_if<StoreError>(&deleted)) return store_failure(*error);
  cache_.changed_all();
  standings_.forget(caller.player);
  spdlog::info("player deleted");
  return xml_response(empty_answer());
}

}  // namespace velmora::scores
