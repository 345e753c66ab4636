/*
 * One worker thread takes the earliest entry from the outbox, posts it once it is due, and lets
 * the outcome decide whether the entry is removed or rescheduled. An entry leaves the outbox only
 * after its outcome is known, so a crash between post and removal leads to a second post of the
 * same game, which the already_counted outcome covers. The mutex guards just poked_ and stopping_;
 * outbox calls and posts run without it, so poke() does not wait for the network.
 */
#include "server/game/net/result_sender.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>

namespace velmora::server::game {
namespace {

std::string utc_time(std::int64_t ms) {
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::string seconds_text(std::int64_t ms) { return fmt::format("{:.1f} s", static_cast<double>(ms) / 1000); }

}  // namespace

// Doubles once for each failure after the first: with the defaults, attempts 1, 2 and 3 give 1000,
// 2000 and 4000 ms, and attempt 10 reaches 512000, cut to 300000. The loop ends at the cap, so a
// large attempt count does not keep doubling.
std::int64_t retry_delay_ms(int attempts, const RetrySettings& settings) {
  std::int64_t delay = settings.first_retry_ms;
  for (int i = 1; i < attempts && delay < settings.max_retry_ms; ++i) delay *= 2;
  return std::min(delay, settings.max_retry_ms);
}

ResultSender::ResultSender(ResultOutbox& outbox, ResultPoster post, RetrySettings settings, WallClockMs clock)
    : outbox_(outbox), post_(std::move(post)), settings_(settings), clock_(std::move(clock)) {
  const OutboxDepth depth = outbox_.depth();
  if (depth.pending > 0)
    spdlog::info("{} result(s) waiting in the outbox from before, the oldest from {}", depth.pending,
                 utc_time(depth.oldest_created_ms));
  // Started last, when the members run() uses are all constructed.
  worker_ = std::thread([this] { run(); });
}

// The flag is set under the mutex so the worker cannot miss it between testing its condition and
// falling asleep. The join also waits for a post under way and for the last pass.
ResultSender::~ResultSender() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void ResultSender::poke() {
  {
    std::lock_guard lock(mutex_);
    poked_ = true;
  }
  wake_.notify_all();
}

void ResultSender::run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Cleared before the outbox is read: a poke during the read or a post sets it again, and the
    // wait below then returns at once. Clearing it afterwards could lose that poke.
    poked_ = false;
    lock.unlock();
    const auto next = outbox_.next();
    const std::int64_t now = clock_();
    if (next && next->next_attempt_ms <= now) {
      const bool kept = attempt(*next);
      lock.lock();
      // An outbox that cannot be written is not read again at once.
      if (!kept) wake_.wait_for(lock, std::chrono::milliseconds(settings_.first_retry_ms), [this] { return stopping_; });
      continue;
    }
    lock.lock();
    const auto woken = [this] { return stopping_ || poked_; };
    // A shared outbox may get an earlier report from elsewhere at any time.
    std::int64_t wait = next ? next->next_attempt_ms - now : settings_.idle_poll_ms;
    if (settings_.idle_poll_ms > 0) wait = std::min(wait, settings_.idle_poll_ms);
    // An empty outbox without idle polling leaves wait at 0, which here means sleeping until a
    // poke or a stop.
    if (next || wait > 0) wake_.wait_for(lock, std::chrono::milliseconds(wait), woken);
    else wake_.wait(lock, woken);
  }
  lock.unlock();
  last_pass();
}

void ResultSender::last_pass() {
  // The limit is tested before a post, not during it, so a post begun just in time may end later.
  const std::int64_t end = clock_() + settings_.last_pass_ms;
  for (auto next = outbox_.next(); next && next->next_attempt_ms <= clock_() && clock_() < end;
       next = outbox_.next())
    if (!attempt(*next)) break;
  const OutboxDepth depth = outbox_.depth();
  if (depth.pending > 0) spdlog::info("{} result(s) left in the outbox for the next start", depth.pending);
}

bool ResultSender::attempt(const PendingResult& result) {
  using Kind = PostOutcome::Kind;
  const int attempts = result.attempts + 1;
  const PostOutcome outcome = post_(result.form);
  switch (outcome.kind) {
    case Kind::counted:
      spdlog::info("game {}: result sent to the score server (attempt {})", result.game_id, attempts);
      return outbox_.remove(result.game_id);
    case Kind::already_counted:
      spdlog::info("game {}: result sent; the score server had counted it already (attempt {})", result.game_id,
                   attempts);
      return outbox_.remove(result.game_id);
    case Kind::refused:
      spdlog::error("game {}: the score server refused the result for good ({}); dropped", result.game_id,
                    outcome.reason);
      return outbox_.remove(result.game_id);
    case Kind::failed: return failed(result, attempts, outcome.reason);
  }
  return true;
}

bool ResultSender::failed(const PendingResult& result, int attempts, const std::string& reason) {
  // Read after the post, so the age and the next delay count from its end, not its start.
  const std::int64_t now = clock_();
  if (now - result.created_ms >= settings_.give_up_after_ms) {
    spdlog::error("game {}: result given up after {} attempts over {} ({}); it was never acknowledged",
                  result.game_id, attempts, seconds_text(now - result.created_ms), reason);
    return outbox_.remove(result.game_id);
  }
  const std::int64_t delay = retry_delay_ms(attempts, settings_);
  spdlog::warn("game {}: result not delivered yet ({}); will retry in {} at {} (attempt {})", result.game_id,
               reason, seconds_text(delay), utc_time(now + delay), attempts);
  return outbox_.retry_later(result.game_id, attempts, now + delay);
}

}  // namespace velmora::server::game
