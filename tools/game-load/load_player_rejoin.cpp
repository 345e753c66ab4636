// A player whose node went away mid-game (killed, or stopped for a deploy):
// it connects again through the same address after a short pause, retrying
// a refused connection for a while, logs in and is seated back in its game
// by the server ("reanuda"), keeping what it knew of the table. It notes
// the longest pause it saw between two events of its running game, the
// drop and the way back included.

#include "tools/game-load/load_player.h"

#include <algorithm>

#include "protocol/codec.h"

namespace velmora::load {

namespace beast = boost::beast;
using Clock = std::chrono::steady_clock;

namespace {

// The first try waits for a balancer's health checks to see the node gone
// (HAProxy's here: 2 checks 0.5 s apart), so both players of a game are
// sent on to the same node; a lease outlasts it anyway.
constexpr std::chrono::milliseconds kFirstTryAfter{1500};
constexpr std::chrono::milliseconds kRetryAfter{250};
constexpr int kMostTries = 60;  // 15 s of refused connections

}  // namespace

// Until the game's first event after a drop ("reanuda"), the pause goes on.
void LoadPlayer::note_game_event(const protocol::Message& event) {
  if (away_ && event.type != protocol::event::kExtensionResponse) return;
  away_ = false;
  const auto now = Clock::now();
  if (in_game_) {
    const auto pause = std::chrono::duration_cast<std::chrono::microseconds>(now - last_game_event_).count();
    counts_.rejoin.longest_pause_us = std::max(counts_.rejoin.longest_pause_us, static_cast<std::uint32_t>(pause));
  }
  last_game_event_ = now;
}

// A drop the player did not ask for: it goes back, to its running game, or,
// dropped before its game began, to sit down afresh.
void LoadPlayer::rejoin_after_drop() {
  if (!setup_.rejoin || done_) return;
  ++counts_.rejoin.rejoins;
  if (!in_game_) player_.nueva_partida();
  rejoining_ = true;
  away_ = resuming_ = in_game_;
  logged_in_ = seated_ = false;
  connect_tries_ = 0;
  scenario_timer_.expires_after(kFirstTryAfter);
  scenario_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec && !self->stopped_) self->connect();
  });
}

// A connection that fails on the way back to a running game is tried again.
bool LoadPlayer::retry_connection() {
  if (!rejoining_ || stopped_ || ++connect_tries_ > kMostTries) return false;
  scenario_timer_.expires_after(kRetryAfter);
  scenario_timer_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec && !self->stopped_) self->connect();
  });
  return true;
}

void LoadPlayer::game_over() {
  in_game_ = false;
  if (!setup_.one_game) return next_game();
  if (measuring_) ++counts_.games_finished;
  ++counts_.rejoin.games_ended;
  done_ = true;
}

}  // namespace velmora::load
