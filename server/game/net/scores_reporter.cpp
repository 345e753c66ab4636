/*
 * Sends online wins to the score server from a worker thread. On the io thread, logged_in()
 * remembers identities, and report() looks up the winner, builds the form body and queues it.
 * run() takes the posts in order and gives each up to three tries through post_once(). The mutex
 * guards the queue and the stop flag but not the map of identities, so logged_in() and report()
 * must stay on one thread.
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
constexpr int kAttempts = 3;

std::string key_of(const std::string& issuer, const std::string& subject) { return issuer + " " + subject; }

// A failed escape yields an empty field. The string belongs to libcurl and goes back through
// curl_free, which accepts null.
std::string escaped(CURL* curl, const std::string& text) {
  char* e = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

// libcurl takes a smaller count than it delivered as a write error, so the discarded body is
// reported as fully consumed.
std::size_t ignore_body(char*, std::size_t size, std::size_t n, void*) { return size * n; }

}  // namespace

std::string read_service_credential(const std::string& file, std::string& error) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  const auto first = s.find_first_not_of(" \t\r\n");
  const auto last = s.find_last_not_of(" \t\r\n");
  s = first == std::string::npos ? "" : s.substr(first, last - first + 1);
  // The length is measured after trimming, so 15 characters and a newline are refused.
  if (!in || s.size() < 16) error = "--service-credential-file: unreadable or shorter than 16 characters";
  return error.empty() ? s : "";
}

ScoresReporter::ScoresReporter(std::string base_url, std::string credential)
    : url_(std::move(base_url)), credential_(std::move(credential)) {
  while (!url_.empty() && url_.back() == '/') url_.pop_back();
  url_ += "/escoba/internal/online-result";
  // Started last, because run() uses the other members at once.
  worker_ = std::thread([this] { run(); });
}

// The worker empties the queue before it leaves, so the join can take long: a post that keeps
// timing out needs up to 3 tries of 5 s plus pauses of 1 s and 2 s, 18 s in all.
ScoresReporter::~ScoresReporter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ScoresReporter::logged_in(const identity::VerifiedIdentity& who) {
  if (known_.size() >= kMaxKnown) known_.clear();  // a bound; games under way lose little
  known_[key_of(who.issuer, who.subject)] = who;
}

void ScoresReporter::report(const GameResult& result) {
  if (result.winner_subject.empty()) return;  // no winner: nothing counts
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
  // This handle serves only the escaping; no request is made on the io thread.
  CURL* curl = curl_easy_init();
  if (!curl) return;
  std::string form = "game=" + escaped(curl, result.game_id) + "&account=" + (apple ? "apple" : "google") +
                     "&key=" + escaped(curl, key) + "&nombre=" + escaped(curl, who.name) +
                     "&photo=" + escaped(curl, who.picture);
  curl_easy_cleanup(curl);
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({result.game_id, std::move(form)});
  }
  wake_.notify_one();
}

void ScoresReporter::run() {
  for (;;) {
    Post post;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      // Moved out so that the lock is free during the slow request and report() never waits for
      // the network.
      post = std::move(queue_.front());
      queue_.pop_front();
    }
    bool sent = false;
    for (int attempt = 1; attempt <= kAttempts && !sent; ++attempt) {
      sent = post_once(post);
      if (!sent && attempt < kAttempts) std::this_thread::sleep_for(std::chrono::seconds(attempt));
    }
    if (!sent) spdlog::error("game {}: result not reported to the score server", post.game_id);
  }
}

// True when the score server took the report (counted now or already);
// a refusal (4xx) is final, so it counts as done and is logged.
bool ScoresReporter::post_once(const Post& post) {
  CURL* curl = curl_easy_init();
  if (!curl) return false;
  std::string bearer = "Authorization: Bearer " + credential_;
  curl_slist* headers = curl_slist_append(nullptr, bearer.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  // libcurl keeps pointers to the header list and the form, not copies, so both must live until
  // the transfer ends.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.form.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
  // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ignore_body);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    spdlog::warn("game {}: score server unreachable: {}", post.game_id, curl_easy_strerror(code));
    return false;
  }
  // A 5xx goes back for another try. Other statuses end the matter, so a redirect, which is not
  // followed here, is logged as a refusal.
  if (status >= 500) return false;
  if (status != 200) spdlog::error("game {}: the score server refused the result ({})", post.game_id, status);
  else spdlog::info("game {}: result reported", post.game_id);
  return true;
}

}  // namespace velmora::server::game
