/*
 * Runs the game as a state machine that waits for both seats' signal or for one seat's move. A
 * deal waits for kDealt, then a move is awaited; a play waits for kMoveShown and leads to the next
 * turn, a new round or the end of the deal, and kScoreClosed starts another deal. Inputs that may
 * change the game are noted in the journal, and rebuild feeds them through the same methods. So a
 * step may depend only on its input, the time passed in and draws from random_, never on a clock
 * of its own.
 */
#include "server/game/core/referee.h"

#include "ai/sustituto.h"
#include "gamelog/game_events.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"
#include "server/game/core/events.h"
#include "server/game/core/move_reading.h"
#include "server/game/core/refusal.h"

namespace velmora::server::game {

namespace {

// Signals of the "estado" user variable.
constexpr int kDealt = 2;
constexpr int kMoveShown = 6;
constexpr int kScoreClosed = 8;
constexpr int kClaimShown = 10;

// Seats are 1 and 3, array indexes 0 and 1. Any seat other than 1 is taken as 3, so callers must
// pass only those two.
int index_of(int seat) { return seat == 1 ? 0 : 1; }
int seat_of(int index) { return index == 0 ? 1 : 3; }
int other(int seat) { return seat == 1 ? 3 : 1; }

template <class List>
protocol::IntArray numbers(const List& cards) {
  protocol::IntArray out;
  out.reserve(cards.size());
  for (const escoba::cartas& c : cards) out.push_back(c.valortotal);
  return out;
}

protocol::Object with_turno(int seat) { return protocol::Object{{"turno", seat}}; }

escoba::ajustes_partida online_settings() {
  escoba::ajustes_partida a;
  a.numjugadores = 2;
  a.dificultad = escoba::modo::multi;
  return a;
}

}  // namespace

// Sets the engine up but deals nothing; that waits for start(). Draws must go through random_, not
// the `random` passed in, or the journal would lack them.
Referee::Referee(escoba::random_source& random, RefereeTimes times,
                 std::array<std::string, 2> players, int game_number)
    : random_(random),
      times_(times),
      players_(std::move(players)),
      game_number_(game_number),
      p_(escoba::comienzapartida(online_settings())) {}

std::unique_ptr<Referee> Referee::rebuild(escoba::random_source& random, RefereeTimes times,
                                          std::array<std::string, 2> players, int game_number,
                                          const RefereeJournal& journal) {
  auto referee = std::make_unique<Referee>(random, times, std::move(players), game_number);
  // The draws must be loaded before the first input: replaying the start shuffles again and has to
  // get the same cards, or the later moves would meet other hands.
  referee->random_.replay(journal.draws);
  RefereeNotes ignored;
  for (const RefereeInput& in : journal.inputs) {
    referee->apply(in, ignored);
    ignored.clear();
  }
  // The replayed methods noted their inputs again; left in place, the next take_journal would hand
  // out the whole game a second time.
  referee->take_journal();  // already on record
  return referee;
}

// Uses the recorded time `at`, so limits that had run out in the game run out again at the same
// input.
void Referee::apply(const RefereeInput& in, RefereeNotes& out) {
  using Kind = RefereeInput::Kind;
  switch (in.kind) {
    case Kind::start: start(in.at, out); break;
    case Kind::estado: estado(in.seat, in.value, in.at, out); break;
    case Kind::echacarta: echacarta(in.seat, in.cards, in.at, out); break;
    case Kind::echacartarenuncio: echacartarenuncio(in.seat, in.cards, in.at, out); break;
    case Kind::present: set_present(in.seat, true, in.at, out); break;
    case Kind::absent: set_present(in.seat, false, in.at, out); break;
    case Kind::tick: tick(in.at, out); break;
  }
}

void Referee::note(RefereeInput::Kind kind, TimeMs at, int seat, std::int64_t value,
                   protocol::IntArray cards) {
  inputs_.push_back(RefereeInput{kind, seat, value, std::move(cards), at});
}

// Inputs and draws leave together: an input replayed without its draws would get different ones.
// The swap leaves inputs_ empty for the next batch.
RefereeJournal Referee::take_journal() {
  RefereeJournal j;
  j.inputs.swap(inputs_);
  j.draws = random_.take_drawn();
  return j;
}

void Referee::start(TimeMs now, RefereeNotes& out) {
  if (started_) return;
  note(RefereeInput::Kind::start, now);
  started_ = true;
  recorder_.sink().game(game_number_, players_);
  deal(true, now, out);
}

// The digest goes out before any card, and end_of_deal reveals the order and salt, so players can
// check that the order was fixed beforehand. The same shuffle_ serves every round of the deal and
// must live until then.
void Referee::deal(bool first, TimeMs now, RefereeNotes& out) {
  ++deal_number_;
  shuffle_ = std::make_unique<ShuffleCommitment>(random_);
  out.push_back(ToBoth{events::extension(
      "barajacompromiso", {{"reparto", deal_number_}, {"hash", shuffle_->digest()}})});
  escoba::manos(p_);
  recorder_.sink().deal(deal_number_, p_.mano, p_.postre);
  const escoba::resultado_reparto r = escoba::repartecartas(p_, shuffle_->deal_source());
  escoba::report_reparto(recorder_.sink(), r);
  const auto mesa = escoba::repartecentro(p_, shuffle_->deal_source());
  recorder_.sink().table(escoba::cards_of(mesa));
  // Sent seat by seat, since each hand may be seen by its owner only; the table cards go to both.
  for (int seat : {1, 3}) {
    protocol::Object params = with_turno(p_.mano);
    params.emplace("cartas", numbers(p_.jugador(seat)));
    params.emplace("cartaspuestas", numbers(mesa));
    out.push_back(ToSeat{seat, events::extension(first ? "ready" : "ready2", std::move(params))});
  }
  wait_signal(kDealt, now);
}

// An absent seat counts as having signalled: with seat 3 away, seat 1's signal alone completes the
// step. With both away nothing happens here; deadline() is then due at once and the next tick goes
// on.
void Referee::wait_signal(int value, TimeMs now) {
  wait_ = Wait::signal;
  signal_ = value;
  wait_since_ = now;
  for (int i = 0; i < 2; ++i) signalled_[i] = !present_[i];
}

void Referee::wait_move(TimeMs now) {
  wait_ = Wait::move;
  wait_since_ = now;
  turn_stage_ = 0;
}

// A signal for another step, such as 6 while 2 is awaited, is dropped without a reply or a journal
// entry.
void Referee::estado(int seat, std::int64_t value, TimeMs now, RefereeNotes& out) {
  if (over_ || wait_ != Wait::signal || value != signal_) return;
  note(RefereeInput::Kind::estado, now, seat, value);
  signalled_[index_of(seat)] = true;
  if (signalled_[0] && signalled_[1]) after_signal(now, out);
}

void Referee::after_signal(TimeMs now, RefereeNotes& out) {
  // Cleared first because the step below sets the next wait itself; clearing it afterwards would
  // wipe that out.
  wait_ = Wait::nothing;
  switch (signal_) {
    case kDealt: after_deal_signal(now, out); break;
    case kMoveShown: after_move_signal(now, out); break;
    case kScoreClosed:
      escoba::siguientereparto(p_);
      deal(false, now, out);
      break;
    case kClaimShown:
      out.push_back(ToBoth{events::extension("recibidorenuncio")});
      wait_move(now);
      break;
  }
}

// Reached after the first deal and also after each next_round, which waits for kDealt too; the
// condition keeps the apertura out of those later rounds.
void Referee::after_deal_signal(TimeMs now, RefereeNotes& out) {
  if (p_.numbaza == 1 && p_.estado == escoba::fase::reparto)
    escoba::report_apertura(recorder_.sink(), escoba::comprescinicial(p_));
  escoba::comienzabaza1(p_);  // from the postre to the mano
  out.push_back(SetTurno{p_.turno});
  out.push_back(ToBoth{events::extension("repartido", with_turno(p_.mano))});
  wait_move(now);
}

void Referee::after_move_signal(TimeMs now, RefereeNotes& out) {
  switch (escoba::continuacion(p_)) {
    case escoba::siguiente_paso::turno:
      // Must run before p_.turno is read: the event names the turn this call sets.
      escoba::comienzabaza1(p_);
      out.push_back(ToBoth{events::extension("recibidopasaturno", with_turno(p_.turno))});
      wait_move(now);
      break;
    case escoba::siguiente_paso::ronda: next_round(now, out); break;
    case escoba::siguiente_paso::finbaza: end_of_deal(now, out); break;
  }
}

// Deals on from the shuffle already committed to, so there is no new digest, and only hands are
// sent.
void Referee::next_round(TimeMs now, RefereeNotes& out) {
  const escoba::resultado_reparto r = escoba::siguientemano(p_, shuffle_->deal_source());
  escoba::report_reparto(recorder_.sink(), r);
  for (int seat : {1, 3}) {
    protocol::Object params = with_turno(p_.mano);
    params.emplace("cartas", numbers(p_.jugador(seat)));
    out.push_back(ToSeat{seat, events::extension("ready1", std::move(params))});
  }
  wait_signal(kDealt, now);
}

void Referee::end_of_deal(TimeMs now, RefereeNotes& out) {
  const escoba::resultado_finbaza f = escoba::finbaza(p_);
  escoba::report_finbaza(recorder_.sink(), p_, f);
  out.push_back(ToBoth{events::extension("muestracuadro")});
  // Not to be sent earlier: the order would show the cards still to be dealt.
  out.push_back(ToBoth{events::extension("barajarevela", {{"reparto", deal_number_},
                                                     {"orden", shuffle_->order()},
                                                     {"sal", shuffle_->salt()}})});
  result_ = escoba::muestratabladef(p_);
  if (!result_.terminada) {
    wait_signal(kScoreClosed, now);
    return;
  }
  recorder_.sink().end(result_.mensaje);
  over_ = true;
  wait_ = Wait::nothing;
}

// True means refused, with the reply already queued. The seat whose turn it is also gets
// kNotYourTurn while a signal is awaited.
bool Referee::refused_move(int seat, std::string_view cmd, RefereeNotes& out) const {
  if (!over_ && wait_ == Wait::move && seat == p_.turno) return false;
  out.push_back(ToSeat{seat, events::refused(cmd, over_ || !started_ ? refusal::kNoGame
                                                                     : refusal::kNotYourTurn)});
  return true;
}

void Referee::echacarta(int seat, const protocol::IntArray& cards, TimeMs now,
                        RefereeNotes& out) {
  if (refused_move(seat, "echacarta", out)) return;
  const auto read = read_play(p_, seat, cards);
  if (const auto* code = std::get_if<std::string_view>(&read)) {
    out.push_back(ToSeat{seat, events::refused("echacarta", *code)});
    return;
  }
  // Noted before the engine judges the move, so a play it refuses is on record too and is refused
  // again on replay.
  note(RefereeInput::Kind::echacarta, now, seat, 0, cards);
  play(seat, std::get<escoba::jugada>(read), cards, now, out);
}

void Referee::play(int seat, const escoba::jugada& j, const protocol::IntArray& cards,
                   TimeMs now, RefereeNotes& out) {
  // Kept because juegacarta changes the table, while the report needs it as the player saw it.
  const escoba::lista_cartas before = p_.cartaspuestas;
  const escoba::resultado_jugada r = escoba::juegacarta(p_, seat, j);
  if (r.error != escoba::error_jugada::ninguno) {
    // The wait is left as it was: the seat may try again, but its turn clock keeps running.
    out.push_back(ToSeat{seat, events::refused("echacarta", refusal::of(r.error))});
    return;
  }
  escoba::report_jugada(recorder_.sink(), r, escoba::cards_of(before));
  out.push_back(ToBoth{events::extension("echacarta", {{"cartasselecc", cards}})});
  wait_signal(kMoveShown, now);
}

void Referee::echacartarenuncio(int seat, const protocol::IntArray& cards, TimeMs now,
                                RefereeNotes& out) {
  if (refused_move(seat, "echacartarenuncio", out)) return;
  const auto read = read_claim(p_, cards);
  if (const auto* code = std::get_if<std::string_view>(&read)) {
    out.push_back(ToSeat{seat, events::refused("echacartarenuncio", *code)});
    return;
  }
  note(RefereeInput::Kind::echacartarenuncio, now, seat, 0, cards);
  const escoba::resultado_renuncio r =
      escoba::renuncia(p_, seat, std::get<escoba::posiciones_mesa>(read));
  if (r.error != escoba::error_jugada::ninguno) {
    out.push_back(ToSeat{seat, events::refused("echacartarenuncio", refusal::of(r.error))});
    return;
  }
  escoba::report_renuncio(recorder_.sink(), r);
  escoba::comienzabaza(p_);  // the claimant's turn, on the table the claim left
  out.push_back(ToBoth{events::extension("echacartarenuncio", {{"cartasselecc", cards}})});
  wait_signal(kClaimShown, now);
}

// Leaving counts as the awaited signal and may complete the step at once. Coming back does not
// undo that; the seat is waited for again from the next wait_signal. A move is still awaited from
// an absent seat until the turn limits run out.
void Referee::set_present(int seat, bool present, TimeMs now, RefereeNotes& out) {
  note(present ? RefereeInput::Kind::present : RefereeInput::Kind::absent, now, seat);
  present_[index_of(seat)] = present;
  if (present || over_ || wait_ != Wait::signal) return;
  signalled_[index_of(seat)] = true;
  if (signalled_[0] && signalled_[1]) after_signal(now, out);
}

std::optional<TimeMs> Referee::deadline() const {
  if (over_) return std::nullopt;
  switch (wait_) {
    case Wait::nothing: return std::nullopt;
    case Wait::signal:
      // Nobody to wait for (both devices away): go on at once.
      if (signalled_[0] && signalled_[1]) return wait_since_;
      return wait_since_ + times_.signal_limit;
    case Wait::move: break;
  }
  // All stages count from the start of the turn. With the default times: warning at 20,000 ms,
  // told to play at 30,000, substitute at 30,000 + 10,000 = 40,000.
  if (turn_stage_ == 0) return wait_since_ + times_.turn_warning;
  if (turn_stage_ == 1) return wait_since_ + times_.turn_limit;
  return wait_since_ + times_.turn_limit + times_.substitute_after;
}

void Referee::tick(TimeMs now, RefereeNotes& out) {
  // Noted once and only when something is due, so idle ticks do not fill the journal.
  if (const auto due = deadline(); due && *due <= now) note(RefereeInput::Kind::tick, now);
  // Catches up after a late tick: 41,000 ms into a turn, one call warns, tells to play and puts
  // the card down.
  for (auto due = deadline(); due && *due <= now; due = deadline()) {
    if (wait_ == Wait::move) {
      turn_timer(now, out);
      continue;
    }
    if (signalled_[0] && signalled_[1]) {
      after_signal(now, out);
      continue;
    }
    // The signal limit passed. Both seats may be listed; result_ is not touched, so the game does
    // not count as decided.
    for (int i = 0; i < 2; ++i)
      if (!signalled_[i]) stalled_.push_back(seat_of(i));
    stop();
  }
}

void Referee::turn_timer(TimeMs now, RefereeNotes& out) {
  const int seat = p_.turno;
  if (turn_stage_ == 0) {
    out.push_back(ToSeat{seat, events::extension("avisoordenador")});
    out.push_back(ToSeat{other(seat), events::extension("avisoordenadoralotro")});
  } else if (turn_stage_ == 1) {
    out.push_back(ToSeat{seat, events::extension("juegaordenador")});
  } else {
    // The device did not play for its player either: put a card down for it.
    const int card = escoba::eligeposibilidadm(p_.jugador(seat), random_);
    const protocol::IntArray cards{p_.jugador(seat)[card].valortotal};
    play(seat, escoba::jugada{card, 0}, cards, now, out);
    return;
  }
  ++turn_stage_;
}

// Adds no journal entry and no end line to the game record; a stop made by tick comes back when
// that tick is replayed.
void Referee::stop() {
  over_ = true;
  wait_ = Wait::nothing;
}

protocol::Object Referee::redraw(int seat) const {
  // Indexed by signal_, so it must reach the highest signal, 10; a new signal value needs its own
  // entry.
  static constexpr const char* kSignals[] = {"", "", "estado2", "", "", "", "estado6",
                                              "", "estado8", "", "estado10"};
  std::string espera = over_ ? "fin" : !started_ ? "ready" : "echacarta";
  if (!over_ && wait_ == Wait::signal) espera = kSignals[signal_];
  protocol::Object o = with_turno(p_.turno);
  o.emplace("mano", p_.mano);
  o.emplace("numbaza", p_.numbaza);
  o.emplace("reparto", deal_number_);
  o.emplace("cartas", numbers(p_.jugador(seat)));
  // Only the size of the other hand is told, never its cards.
  o.emplace("numcartasotro", static_cast<std::int64_t>(p_.jugador(other(seat)).size()));
  o.emplace("cartaspuestas", numbers(p_.cartaspuestas));
  // The engine's arrays are indexed by seat - 1, so seat 3 is at 2 here, not at index_of(3) = 1.
  o.emplace("ganadas1", numbers(p_.cartasganadas[0]));
  o.emplace("ganadas3", numbers(p_.cartasganadas[2]));
  protocol::IntArray escobas, totals;
  for (int s = 0; s < 4; ++s) {
    escobas.push_back(p_.puntuaciones[s][escoba::kEscobas]);
    totals.push_back(p_.puntuacionestot[s]);
  }
  o.emplace("escobas", escobas);
  o.emplace("puntuacionestot", totals);
  o.emplace("espera", espera);
  // Turned from an index into a seat, with 0 for nobody: 2 gives 3, -1 gives 0.
  o.emplace("ultimoganador", p_.ultimoganador >= 0 ? p_.ultimoganador + 1 : 0);
  o.emplace("ultimojugador", p_.ultimojugador);
  o.emplace("renunciable", escoba::renuncio_abierto(p_).contra != 0);
  return o;
}

}  // namespace velmora::server::game
