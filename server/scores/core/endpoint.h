#pragma once
// The score server's endpoints: every path under "/escoba/" the app calls,
// plus the referee's report of an online result and the health check. A
// path names the operation, and for the score family the game kind and the
// account kind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "identity/token_verifier.h"
#include "web/http_method.h"
#include "server/scores/core/game_kind.h"

namespace velmora::scores {

enum class Operation {
  submit_win,          // POST, digit 1
  record_list,         // GET, digit 2: players of one account kind
  full_list,           // GET, digit 4: players of both account kinds
  summary,             // POST, digit 5: all five kinds for one player
  save_apple_profile,  // POST grabadatosapple
  fetch_apple_profile, // POST recuperadatosapple
  delete_player,       // POST borradatosapple / borradatosgoogle
  online_result,       // POST from the game server, service credential
  health,              // GET /healthz: the process answers
  ready,               // GET /readyz: the store answers too
};

using Method = web::HttpMethod;

struct Endpoint {
  Operation operation = Operation::health;
  Method method = Method::get;
  GameKind kind = GameKind::ind2j;                 // score family only
  identity::AccountKind account = identity::AccountKind::google;  // not for full lists
};

inline constexpr std::string_view kOnlineResultPath = "/escoba/internal/online-result";

std::optional<Endpoint> find_endpoint(std::string_view path);
// Every path above, for the per-endpoint figures.
std::vector<std::string> endpoint_paths();

}  // namespace velmora::scores
