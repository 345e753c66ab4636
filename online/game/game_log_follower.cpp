/*
 * Replays the server's commands through game_, a separate copy of the game, and reports each step
 * it accepts to the sink. command() is the one entry: it picks a handler by command name, and the
 * handler parses the parameters, asks game_ to apply the step and only then reports it. Parameters
 * that cannot be read, or a step game_ refuses, end in stop(), whose reason in stopped_ makes
 * command() skip everything after it. started() has to come first, because it sets own_seat_ and
 * opens game_.
 */
#include "online/game/game_log_follower.h"

#include "gamelog/game_events.h"
#include "online/game/missed_move.h"

namespace velmora::online {

namespace {

bool ends_the_game(std::string_view cmd) {
  return cmd == "abandona" || cmd == "lohemosechado" || cmd == "tehemosechado";
}

// The log names the opponent's unseen cards 0.
escoba::resultado_reparto as_logged(escoba::resultado_reparto r) {
  // Works on its own copy of the result, so the hidden marker is replaced only in what the sink is
  // given.
  for (auto& dealt : r.cartas)
    if (dealt.carta.valortotal == escoba::kCartaOculta) dealt.carta = escoba::cartas{};
  return r;
}

}  // namespace

GameLogFollower::GameLogFollower(escoba::game_event_sink& sink, int game_number, RoomSource room, Trace trace)
    : sink_(sink), game_number_(game_number), room_(std::move(room)), trace_(std::move(trace)) {}

void GameLogFollower::command(std::string_view cmd, const protocol::Object& params) {
  // Noted before the check below, so an early end is recorded even when the log has already
  // stopped. The first such command wins, and none counts once the rules have found the end.
  if (ends_the_game(cmd) && ended_by_.empty() && !result_.terminada) ended_by_ = cmd;
  if (!stopped_.empty() || result_.terminada) return;
  // A command not named in this chain changes nothing, and neither does a "reanuda" with empty
  // parameters.
  if (cmd == "ready") started(params);
  else if (cmd == "ready1") next_round(params);
  else if (cmd == "ready2") next_deal(params);
  else if (cmd == "repartido" || cmd == "recibidopasaturno") turn_opened(params);
  else if (cmd == "echacarta") played(params);
  else if (cmd == "echacartarenuncio") claimed(params);
  else if (cmd == "muestracuadro") deal_over();
  else if (cmd == "reanuda" && !params.empty()) redrawn(params);
  else if (ends_the_game(cmd)) stop("the game ended early (" + std::string(cmd) + ")");
}

void GameLogFollower::started(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  const auto room = room_ ? room_() : std::nullopt;
  if (!r || !room) return stop("a game start without its hand, table or room");
  // own_seat_ is 0 until the first start, so it also tells whether a game has begun.
  if (own_seat_ != 0) return stop("a second game start");
  // Player ids 1 and 2 sit at seats 1 and 3: id 2 gives seat 3.
  own_seat_ = room->own_player_id == 2 ? 3 : 1;
  game_.empieza(own_seat_);
  const std::string players[] = {room->player(1).nombre, room->player(2).nombre};
  sink_.game(game_number_, players);
  new_deal(*r);
}

void GameLogFollower::next_deal(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  // Hands may be dealt anew only after deal_over() has scored the last deal.
  if (!r || game_.partida().estado != escoba::fase::fin_baza) return stop("a new deal before the last one was scored");
  new_deal(*r);
}

void GameLogFollower::new_deal(const ReceivedDeal& r) {
  const auto dealt = game_.reparto(r);
  if (!dealt) return stop(dealt.reason);
  const escoba::partida& p = game_.partida();
  // Counted only after game_ accepted the deal, so a refused one uses up no number; the first deal
  // is 1.
  sink_.deal(++deal_number_, p.mano, p.postre);
  escoba::report_reparto(sink_, as_logged(*dealt));
  sink_.table(escoba::cards_of(p.cartaspuestas));
}

void GameLogFollower::next_round(const protocol::Object& params) {
  const auto r = lee_reparto(params, false);
  if (!r) return stop("a round without its hand");
  const auto dealt = game_.ronda(*r);
  if (!dealt) return stop(dealt.reason);
  escoba::report_reparto(sink_, as_logged(*dealt));
}

void GameLogFollower::turn_opened(const protocol::Object& params) {
  const auto seat = lee_asiento(params);
  if (!seat) return stop("a turn without its seat");
  // Reported before the turn opens, so the opening stands in the log ahead of the first move.
  if (const auto opening = game_.apertura()) escoba::report_apertura(sink_, *opening);
  if (const auto opened = game_.abre_turno(*seat); !opened) stop(opened.reason);
}

void GameLogFollower::played(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  if (!cards) return stop("a move without its cards");
  const auto move = game_.juega(*cards);
  if (!move) return stop(move.reason);
  escoba::report_jugada(sink_, move->result, escoba::cards_of(move->before));
}

void GameLogFollower::claimed(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  if (!cards) return stop("a claim without its cards");
  const auto claim = game_.renuncia(*cards);
  if (!claim) return stop(claim.reason);
  escoba::report_renuncio(sink_, *claim);
}

void GameLogFollower::deal_over() {
  const auto f = game_.finbaza();
  if (!f) return stop(f.reason);
  escoba::report_finbaza(sink_, game_.partida(), *f);
  // While terminada stays false the log waits for another deal; once it is true, command() ignores
  // what follows.
  result_ = game_.muestratabladef();
  if (result_.terminada) sink_.end(result_.mensaje);
}

// The table drawn again (a rejoin, a refused move): the log goes on only if
// this device missed nothing of the deal but, at most, one move and the
// opening of the turn the server now waits on (a drop around a move), which
// are taken from here.
void GameLogFollower::redrawn(const protocol::Object& params) {
  const auto r = read_resumed_deal(params);
  if (!r) return stop("this device rejoined the game");
  if (!game_.coincide(*r)) missed_move(*r);
  if (!stopped_.empty()) return;
  // Compared a second time because missed_move() may have found nothing, or its move may not lead
  // to the server's table.
  if (!game_.coincide(*r)) return stop("this device rejoined the game");
  // The turn is opened here only when the server waits for a card from another seat than the one
  // game_ has on turn, as when seat 1's move was followed but the opening of seat 3's turn was
  // not.
  if (r->espera != "echacarta" || game_.partida().turno == r->turno) return;
  if (const auto opened = game_.abre_turno(r->turno); !opened) stop(opened.reason);
}

void GameLogFollower::missed_move(const ResumedDeal& r) {
  const auto missed = find_missed_move(game_.partida(), own_seat_, r);
  // Nothing is changed when no single move explains the difference; redrawn() then sees the
  // mismatch and stops the log.
  if (!missed) return;
  // The opening of the mover's turn may have been missed along with the move, so it is made up
  // first.
  if (game_.partida().turno != missed->asiento)
    if (const auto opened = game_.abre_turno(missed->asiento); !opened) return stop(opened.reason);
  const auto move = game_.juega(missed->cartas);
  if (!move) return stop(move.reason);
  escoba::report_jugada(sink_, move->result, escoba::cards_of(move->before));
}

void GameLogFollower::stop(const std::string& why) {
  // The first reason is kept; later calls neither replace it nor trace again.
  if (!stopped_.empty()) return;
  stopped_ = why;
  if (trace_) trace_("game log stopped: " + why);
}

}  // namespace velmora::online
