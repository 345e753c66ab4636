#pragma once
// The single-player win submissions the score server has not acknowledged
// yet, kept in the store "zovori250" (key "enviospendientes", a JSON list,
// flushed at once) so a win outlives a lost answer, a lost network and the
// end of the app. Each keeps the key made once for its finished game, which
// the score server stores with the win: sent again, it counts once.
// Online wins are not kept: the game server reports those itself.
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"

namespace velmora::accounts {

struct PendingSubmission {
  std::string key;   // the Idempotency-Key
  std::string path;  // the submission's endpoint
  std::string body;  // its form-encoded variables
};

class PendingSubmissions {
 public:
  // At most this many are kept; a newer one pushes out the oldest.
  static constexpr std::size_t kMost = 200;

  explicit PendingSubmissions(platform::KeyValueStore& store) : store_(store) {}

  // Oldest first; a stored value that cannot be read counts as none.
  std::vector<PendingSubmission> all() const;
  // False when the store could not flush it (it is kept in memory).
  bool add(const PendingSubmission& submission);
  bool remove(const std::string& key);

 private:
  bool save(const std::vector<PendingSubmission>& submissions);
  platform::KeyValueStore& store_;
};

// A new key for one finished game: a random UUID (version 4).
std::string new_submission_key();

}  // namespace velmora::accounts
