/*
 * Tests a run's totals in order, logins, relayed moves, then missing idle players, and returns the
 * first reason why nothing was measured, or nullopt.
 */
#include "tools/game-load/load_verdict.h"

namespace velmora::load {

std::optional<std::string> nothing_measured(const LoadCounts& c, const LoadOptions& o) {
  const std::size_t players = 2 * static_cast<std::size_t>(o.games) + static_cast<std::size_t>(o.idle);
  if (c.logins_us.empty())
    return "no player logged in (is the server at --server, and does it trust the provider of --idp-data?)";
  if (o.games > 0 && c.moves_relayed == 0) {
    std::string why = "no move was relayed in the measured window: the players never got a game";
    if (c.refusals > 0)
      why += " (" + std::to_string(c.refusals) +
             " requests refused; a server with the default --rate limits scripted players)";
    return why;
  }
  // Runs with games pass on a relayed move even if some players are missing; only a run without
  // games needs the full count.
  if (c.logins_us.size() < players && o.games == 0)
    return std::to_string(players - c.logins_us.size()) + " of " + std::to_string(players) + " players never logged in";
  return std::nullopt;
}

}  // namespace velmora::load
