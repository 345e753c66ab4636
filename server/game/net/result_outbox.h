#pragma once
// Where a finished game's result waits until the score server has
// acknowledged it. Written before the game is forgotten, so neither a score
// server that is down nor a restart of this server loses a win. Alone, a
// node keeps it in SQLite in its data folder (SqliteResultOutbox); a
// cluster puts the same interface over Redis. Every call is thread-safe and
// a write is durable when it returns true.

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::server::game {

struct PendingResult {
  std::string game_id;
  std::string form;              // the report's body, as the score server reads it
  std::int64_t created_ms = 0;   // wall clock, when the game ended
  int attempts = 0;              // posts tried so far
  std::int64_t next_attempt_ms = 0;
};

struct OutboxDepth {
  std::int64_t pending = 0;
  std::int64_t oldest_created_ms = 0;  // 0 when empty
};

class ResultOutbox {
 public:
  virtual ~ResultOutbox() = default;
  // Keeps the report; one already kept under the game id stays as it is.
  virtual bool add(const PendingResult& result, std::string& error) = 0;
  // The report to try first (the earliest next attempt), due or not.
  virtual std::optional<PendingResult> next() = 0;
  virtual bool retry_later(const std::string& game_id, int attempts, std::int64_t next_attempt_ms) = 0;
  // Delivered, refused for good, or given up.
  virtual bool remove(const std::string& game_id) = 0;
  virtual OutboxDepth depth() = 0;
};

}  // namespace velmora::server::game
