// The game server's report of a finished online game: the only source of
// the online kind's counts. Variables: `game` (the game's id), `account`
// ("google" or "apple"), `key` (the winner's e-mail or Apple id), and
// optionally `nombre` and `photo`.

#include <spdlog/spdlog.h>

#include "server/scores/core/field_checks.h"
#include "server/scores/core/refusal.h"
#include "server/scores/core/scores_service.h"
#include "server/scores/core/xml_answer.h"

namespace velmora::scores {
namespace {

std::optional<PlayerDetails> winner_of(const Form& form, bool allow_loopback_photos) {
  const std::string account = form_value(form, "account");
  if (account != "google" && account != "apple") return std::nullopt;
  PlayerDetails winner{{account == "apple" ? AccountKind::apple : AccountKind::google,
                        form_value(form, "key")},
                       form_value(form, "nombre"),
                       form_value(form, "photo")};
  const std::size_t key_limit =
      winner.player.account == AccountKind::apple ? kMaxAppleIdBytes : kMaxEmailBytes;
  if (winner.player.key.empty() || !is_valid_text(winner.player.key, key_limit)) {
    return std::nullopt;
  }
  if (!is_valid_text(winner.name, kMaxNameBytes)) return std::nullopt;
  // The win is the referee's word; a picture we may not show is dropped, not the win.
  if (!is_valid_photo(winner.photo, allow_loopback_photos)) {
    spdlog::warn("online result: photo address refused, kept none");
    winner.photo.clear();
  }
  return winner;
}

HttpResponse refused(int status, std::string_view reason) {
  return refuse(status, "online result", reason);
}

}  // namespace

HttpResponse ScoresService::online_result(const HttpRequest& request) {
  if (!credential_.accepts(request.authorization)) return refused(401, "bad service credential");
  const auto form = parse_form(request.body);
  if (!form) return refused(400, "malformed form");
  const std::string game = form_value(*form, "game");
  if (!is_valid_game_id(game)) return refused(400, "bad game id");
  const auto winner = winner_of(*form, settings_.allow_loopback_photos);
  if (!winner) return refused(400, "bad winner");
  auto reported = store_.add_online_win(game, *winner);
  if (auto* error = std::get_if<StoreError>(&reported)) return store_failure(*error);
  const OnlineReport& report = std::get<OnlineReport>(reported);
  if (report.counted) counted(winner->player, GameKind::multi, report.count);
  XmlAnswer answer("resultado");
  answer.open_item();
  answer.add("contado", report.counted ? "1" : "0");
  answer.close_item();
  return xml_response(answer.finish());
}

}  // namespace velmora::scores
