/*
 * Turns a finished game into a form body and puts it in the outbox, from which the sender's thread
 * posts it. The winner's details come from the identities remembered at login, so a login has to
 * come before the report. The map of identities is used by logged_in() and report() alone, while
 * the sender's callback reads just the URL and the credential, which stay as constructed.
 */
#include "server/game/net/scores_reporter.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace velmora::server::game {
namespace {

constexpr std::size_t kMaxKnown = 200'000;

std::string key_of(const std::string& issuer, const std::string& subject) { return issuer + " " + subject; }

// Keeps a value from breaking the form: a name such as "a&b" becomes "a%26b" instead of starting a
// new field. A failed escape gives an empty value.
std::string escaped(const std::string& text) {
  char* e = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

std::string trimmed_base(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::int64_t wall_clock_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// The length is measured after trimming, so a final line break does not count towards the 16
// characters. `error` must be empty on entry, since it decides what is returned.
std::string read_service_credential(const std::string& file, std::string& error) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const auto first = s.find_first_not_of(" \t\r\n");
  const auto last = s.find_last_not_of(" \t\r\n");
  s = first == std::string::npos ? "" : s.substr(first, last - first + 1);
  if (!in || s.size() < 16) error = "--service-credential-file: unreadable or shorter than 16 characters";
  return error.empty() ? s : "";
}

ScoresReporter::ScoresReporter(std::string base_url, std::string credential, std::unique_ptr<ResultOutbox> outbox,
                               RetrySettings retry)
    : url_(trimmed_base(std::move(base_url)) + "/escoba/internal/online-result"),
      credential_(std::move(credential)),
      outbox_(std::move(outbox)),
      sender_(
          *outbox_, [this, timeout = retry.post_timeout_ms](const std::string& form) {
            // The timeout is captured by value because `retry` is gone by the time the sender's
            // thread posts.
            return post_result(url_, credential_, form, static_cast<long>(timeout));
          },
          retry, wall_clock_ms) {}

// A repeated login replaces the entry, so the next report carries the newest name and photo.
void ScoresReporter::logged_in(const identity::VerifiedIdentity& who) {
  if (known_.size() >= kMaxKnown) known_.clear();  // a bound; games under way lose little
  known_[key_of(who.issuer, who.subject)] = who;
}

void ScoresReporter::report(const GameResult& result) {
  if (result.winner_subject.empty()) {
    spdlog::info("game {}: a draw; nothing to report", result.game_id);
    return;
  }
  auto it = known_.find(key_of(result.winner_issuer, result.winner_subject));
  if (it == known_.end()) {
    spdlog::error("game {}: the winner's account is not known here; result not reported", result.game_id);
    return;
  }
  const identity::VerifiedIdentity& who = it->second;
  const bool apple = who.kind == identity::AccountKind::apple;
  const std::string& key = apple ? who.subject : who.email;
  if (key.empty()) {
    spdlog::error("game {}: the winner's account has no e-mail; result not reported", result.game_id);
    return;
  }
  const std::string form = "game=" + escaped(result.game_id) + "&account=" + (apple ? "apple" : "google") +
                           "&key=" + escaped(key) + "&nombre=" + escaped(who.name) +
                           "&photo=" + escaped(who.picture);
  const std::int64_t now = wall_clock_ms();
  std::string error;
  // Zero attempts and a next attempt of now make the entry due at once. The poke comes after the
  // write, so the woken sender finds it.
  if (!outbox_->add({result.game_id, form, now, 0, now}, error)) {
    spdlog::error("game {}: result not written to the outbox ({}); not reported", result.game_id, error);
    return;
  }
  sender_.poke();
}

std::optional<OutboxDepth> ScoresReporter::outbox_depth() { return outbox_->depth(); }

}  // namespace velmora::server::game
