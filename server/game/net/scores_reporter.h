#pragma once
// Reports each online win to the score server's internal endpoint
// (docs/scores.md): POST /escoba/internal/online-result with the service
// credential, the game id and the winner as the score server keys players
// (the e-mail of a Google account, the subject of an Apple one). The zone's
// result names the winner by issuer and subject only, so the reporter keeps
// who logged in (from the verified tokens) to fill in the rest. Posts run on
// a worker thread with a few retries; the io thread only queues.

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "identity/token_verifier.h"
#include "server/game/net/result_reporter.h"

namespace velmora::server::game {

class ScoresReporter final : public ResultReporter {
 public:
  ScoresReporter(std::string base_url, std::string credential);
  ~ScoresReporter() override;

  void logged_in(const identity::VerifiedIdentity& who) override;  // io thread
  void report(const GameResult& result) override;       // io thread

 private:
  struct Post {
    std::string game_id;
    std::string form;
  };
  void run();
  bool post_once(const Post& post);

  std::string url_;
  std::string credential_;
  std::map<std::string, identity::VerifiedIdentity> known_;  // by issuer + " " + subject
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Post> queue_;
  bool stopping_ = false;
  std::thread worker_;
};

// The credential in `file`, trimmed; empty with `error` set when unusable.
std::string read_service_credential(const std::string& file, std::string& error);

}  // namespace velmora::server::game
