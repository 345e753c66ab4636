#pragma once
// The signed-in account as the score screens need it: which kind, if any,
// and the player's key, name, e-mail and photo.
#include <optional>

#include "accounts/score_client.h"

namespace velmora::accounts {

struct ScoreSession {
  bool conectadoGoogle = false;
  bool conectadoIos = false;
  ScorePlayer yo;

  std::optional<AccountKind> account() const {
    if (conectadoGoogle) return AccountKind::google;
    if (conectadoIos) return AccountKind::apple;
    return std::nullopt;
  }
  // The key the score server knows the player by: e-mail (Google) or Apple id.
  const std::string& key() const { return conectadoIos && !conectadoGoogle ? yo.idapple : yo.email; }
};

}  // namespace velmora::accounts
