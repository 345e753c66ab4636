/*
 * Replays the received commands on a private game state and reports what the rules answer. command
 * sends each one to a handler, which checks it against the current phase, changes p_ and passes
 * the result to the sink. Own cards are real in p_, while the opponent's are placeholders until
 * played, and the deck serves only as a count. The first misfit calls stop, after which nothing
 * more is replayed. A finished result ends the replay in the same way.
 */
#include "online/game/game_log_follower.h"

#include <algorithm>

#include "gamelog/game_events.h"
#include "online/game/convierteplayerid.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"

namespace velmora::online {

namespace {

// What stands in a hand for a card this device was not sent.
const escoba::cartas kUnseen{escoba::kCartaOculta};

escoba::partida new_game() {
  escoba::ajustes_partida a;
  a.numjugadores = 2;
  a.dificultad = escoba::modo::multi;
  return escoba::comienzapartida(a);
}

bool ends_the_game(std::string_view cmd) {
  return cmd == "abandona" || cmd == "lohemosechado" || cmd == "tehemosechado";
}

}  // namespace

GameLogFollower::GameLogFollower(escoba::game_event_sink& sink, int game_number, RoomSource room, Trace trace)
    : sink_(sink), game_number_(game_number), room_(std::move(room)), trace_(std::move(trace)), p_(new_game()) {}

void GameLogFollower::command(std::string_view cmd, const protocol::Object& params) {
  // Recorded before the early return below, so an ending is still noted after the log has stopped.
  // The first such command is kept, and none counts once the rules have finished the game.
  if (ends_the_game(cmd) && ended_by_.empty() && !result_.terminada) ended_by_ = cmd;
  if (!stopped_.empty() || result_.terminada) return;
  if (cmd == "ready") started(params);
  else if (cmd == "ready1") next_round(params);
  else if (cmd == "ready2") next_deal(params);
  else if (cmd == "repartido" || cmd == "recibidopasaturno") turn_opened(params);
  else if (cmd == "echacarta") played(params);
  else if (cmd == "echacartarenuncio") claimed(params);
  else if (cmd == "muestracuadro") deal_over();
  else if (cmd == "reanuda" && !params.empty()) stop("this device rejoined the game");
  else if (ends_the_game(cmd)) stop("the game ended early (" + std::string(cmd) + ")");
}

void GameLogFollower::started(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  const auto room = room_ ? room_() : std::nullopt;
  if (!r || !room) return stop("a game start without its hand, table or room");
  // Only the first deal comes through here; later ones must pass next_deal, which requires a
  // scored deal.
  if (p_.estado != escoba::fase::sin_empezar) return stop("a second game start");
  // Must be set before new_deal, because deal_round uses it to tell the own hand from the unseen
  // one.
  own_seat_ = room->own_player_id == 2 ? 3 : 1;
  const std::string players[] = {room->jugador(1).nombre, room->jugador(2).nombre};
  sink_.game(game_number_, players);
  new_deal(*r);
}

void GameLogFollower::next_deal(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  if (!r || p_.estado != escoba::fase::fin_baza) return stop("a new deal before the last one was scored");
  // Prepares the state for another deal; new_deal then fills it in just as for the first.
  escoba::siguientereparto(p_);
  new_deal(*r);
}

// The deck is only counted: which card the opponent drew is not known here.
void GameLogFollower::new_deal(const RepartoRecibido& r) {
  // The message's turno names the mano, so it goes in before manos, and mano and postre are read
  // afterwards.
  p_.turno = r.turno;
  escoba::manos(p_);
  sink_.deal(++deal_number_, p_.mano, p_.postre);
  deal_round(r.cartas);
  for (int n : r.cartaspuestas) {
    // One card leaves the deck for each one placed, whichever it is. From 40 cards, six dealt and
    // four on the table leave 30, enough for five more rounds of six.
    p_.barajacartas.pop_back();
    p_.cartaspuestas.push_back(escoba::cartas(n));
  }
  sink_.table(escoba::cards_of(p_.cartaspuestas));
}

void GameLogFollower::next_round(const protocol::Object& params) {
  const auto r = lee_reparto(params, false);
  // A round needs both hands empty and six cards in the deck, three for each seat.
  if (!r || p_.estado != escoba::fase::juego || !p_.manosvacias() || p_.barajacartas.size() < 6)
    return stop("a round dealt while hands still hold cards or the deck is out");
  // Checked before anything changes. A card already on the table, in a hand or in a pile cannot be
  // dealt again.
  for (int n : r->cartas)
    if (known(n)) return stop("card " + std::to_string(n) + " dealt again");
  ++p_.numbaza;
  deal_round(r->cartas);
}

void GameLogFollower::deal_round(const std::vector<int>& own) {
  escoba::resultado_reparto dealt;
  // The mano's three come first, then the other seat's.
  for (int seat : {p_.mano, otro_asiento(p_.mano)})
    for (int k = 0; k < 3; ++k) {
      const bool mine = seat == own_seat_;
      // The hand holds kUnseen for an opponent's card, which played later looks for, while the
      // report gets a default card.
      p_.jugador(seat).push_back(mine ? escoba::cartas(own[k]) : kUnseen);
      p_.barajacartas.pop_back();
      dealt.cartas.push_back({static_cast<std::uint8_t>(seat), mine ? escoba::cartas(own[k]) : escoba::cartas{}});
    }
  // This is the seat dealt last; turn_opened overwrites it with the seat that is to play.
  p_.turno = otro_asiento(p_.mano);
  escoba::report_reparto(sink_, dealt);
}

void GameLogFollower::turn_opened(const protocol::Object& params) {
  const auto seat = lee_asiento(params);
  if (!seat) return stop("a turn without its seat");
  // The first turn of a deal arrives with the phase still at reparto, so the opening table is
  // settled and reported before the test for juego. Later rounds have a higher numbaza and skip
  // this.
  if (p_.estado == escoba::fase::reparto && p_.numbaza == 1 && p_.cartaspuestas.size() == 4)
    escoba::report_apertura(sink_, escoba::comprescinicial(p_));
  if (p_.estado != escoba::fase::juego) return stop("a turn outside the play of a deal");
  p_.turno = *seat;
  escoba::comienzabaza(p_);
}

// The listed card that is not on the table is the one played; an opponent's
// card takes the place of one of its unseen cards.
void GameLogFollower::played(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  if (!cards || p_.estado != escoba::fase::juego) return stop("a move outside the play of a deal");
  // on_table collects the table cards into j.mesa and leaves the played card over. For 7, 12 and
  // 30 with 12 and 30 on the table, the mask gets two bits and card becomes 7. If all are on the
  // table, card stays 0 and the move is refused below.
  escoba::jugada j;
  int card = 0;
  for (int n : *cards)
    if (!on_table(n, j.mesa)) {
      if (card) return stop("a move with two cards from the hand");
      card = n;
    }
  escoba::mano_cartas& hand = p_.jugador(p_.turno);
  // An own card must be found by its number; for the opponent any unseen place will do, since the
  // cards there are indistinguishable.
  auto at = std::find(hand.begin(), hand.end(), p_.turno == own_seat_ ? escoba::cartas(card) : kUnseen);
  if (!card || at == hand.end() || (p_.turno != own_seat_ && known(card)))
    return stop("card " + std::to_string(card) + " was not in the mover's hand");
  // The real card replaces the placeholder before juegacarta, so that the rules work with its true
  // value.
  if (p_.turno != own_seat_) *at = escoba::cartas(card);
  j.cartasel = static_cast<int>(at - hand.begin());
  p_.busquedahecha = false;
  // Copied because juegacarta changes the table, and the report needs the one the move was made
  // on.
  const escoba::lista_cartas before = p_.cartaspuestas;
  const escoba::resultado_jugada r = escoba::juegacarta(p_, p_.turno, j);
  if (r.error != escoba::error_jugada::ninguno) return stop("a move the rules refuse");
  escoba::report_jugada(sink_, r, escoba::cards_of(before));
}

void GameLogFollower::claimed(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  // Gathers one bit for each claimed card. Unlike a move, a claim has no hand card, so a single
  // card off the table refuses it.
  escoba::posiciones_mesa mask = 0;
  if (!cards) return stop("a claim without its cards");
  for (int n : *cards)
    if (!on_table(n, mask)) return stop("a claimed card that is not on the table");
  // The claimant is the seat on turn, and it keeps the turn afterwards.
  const escoba::resultado_renuncio r = escoba::renuncia(p_, p_.turno, mask);
  if (r.error != escoba::error_jugada::ninguno) return stop("a claim the rules refuse");
  escoba::report_renuncio(sink_, r);
  escoba::comienzabaza(p_);  // the claimant plays on the table the claim left
}

// Scores the deal once both hands and the deck are empty. If that finishes the game the sink gets
// its end; otherwise next_deal can follow.
void GameLogFollower::deal_over() {
  if (p_.estado != escoba::fase::juego || !p_.manosvacias() || !p_.barajacartas.empty())
    return stop("the end of a deal while cards are still to play");
  const escoba::resultado_finbaza f = escoba::finbaza(p_);
  escoba::report_finbaza(sink_, p_, f);
  result_ = escoba::muestratabladef(p_);
  if (result_.terminada) sink_.end(result_.mensaje);
}

// Adds the card's table position to the mask, so calls can be chained over a list. A card in third
// place adds bit_mesa(2); a card not found leaves the mask as it was.
bool GameLogFollower::on_table(int card, escoba::posiciones_mesa& mask) const {
  const auto& t = p_.cartaspuestas;
  const auto at = std::find(t.begin(), t.end(), escoba::cartas(card));
  if (at == t.end()) return false;
  mask |= escoba::bit_mesa(static_cast<int>(at - t.begin()));
  return true;
}

// On the table, in a hand or in a pile.
bool GameLogFollower::known(int card) const {
  // An opponent's unplayed card is a placeholder in p_ and does not match, so false means only
  // that this device has not seen the card.
  const escoba::cartas c(card);
  auto holds = [&c](const auto& list) { return std::find(list.begin(), list.end(), c) != list.end(); };
  if (holds(p_.cartaspuestas) || holds(p_.jugador(1)) || holds(p_.jugador(3))) return true;
  return std::any_of(p_.cartasganadas.begin(), p_.cartasganadas.end(), holds);
}

void GameLogFollower::stop(const std::string& why) {
  // The first reason is kept, and the trace is written once.
  if (!stopped_.empty()) return;
  stopped_ = why;
  if (trace_) trace_("game log stopped: " + why);
}

}  // namespace velmora::online
