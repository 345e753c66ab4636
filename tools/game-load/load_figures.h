#pragma once
// What one load thread counts, merged at the end into the printed figures.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::load {

// The server's answers to slowness, connection trouble and leaving, as the
// players see them.
inline constexpr std::array<std::string_view, 9> kSignals = {
    "avisoordenador", "avisoordenadoralotro", "juegaordenador", "casiloechamos", "casiloechamosotro",
    "tehemosechado",  "lohemosechado",        "abandona",       "reanuda"};

// Churn and stalls, counted over the whole run (they outlast any window).
struct ScenarioCounts {
  std::uint64_t logouts = 0;      // churn: deliberate leaves
  std::uint64_t drops = 0;        // churn: connections cut mid-game
  std::uint64_t reconnects = 0;   // new connections of a player who left or was expelled
  std::uint64_t mute_stalls = 0;  // players who stopped answering
  std::uint64_t deaf_stalls = 0;  // players who stopped reading
  std::uint64_t stalls_outlasted = 0;  // stalls the server never ended; the player cut them
  std::array<std::uint64_t, kSignals.size()> signals{};
  std::vector<std::uint32_t> relogins_us;          // connect to login event, reconnects only
  std::vector<std::uint32_t> mute_expelled_ms;     // a mute stall to its "tehemosechado"

  void add(const ScenarioCounts& other);
};

// Rejoins after the server went away, and what players saw of them, over
// the whole run.
struct RejoinCounts {
  std::uint64_t rejoins = 0;        // new connections after an unasked drop mid-game
  std::uint64_t games_ended = 0;    // players who saw their (one) game end
  std::uint32_t longest_pause_us = 0;  // between two events of a running game, drops included

  void add(const RejoinCounts& other);
};

struct LoadCounts {
  std::uint64_t frames_sent = 0;      // requests the players sent (server in)
  std::uint64_t frames_received = 0;  // events they got (server out)
  std::uint64_t moves_relayed = 0;    // own moves whose relay came back
  std::uint64_t games_finished = 0;
  std::uint64_t refusals = 0;
  std::vector<std::uint32_t> round_trips_us;  // one a relayed move
  std::vector<std::uint32_t> logins_us;       // connect to login event, one a player, measuring or not
  ScenarioCounts scenario;
  RejoinCounts rejoin;

  void add(const LoadCounts& other);
};

// The q-quantile (0..1) of the samples, in microseconds; 0 when there are none.
double quantile_us(std::vector<std::uint32_t>& samples, double q);

}  // namespace velmora::load
