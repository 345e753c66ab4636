/*
 * Plays a game by calling the rules' step operations in order: each deal is dealt, opened, played
 * turn by turn, swept and scored. The rules' siguiente_paso value says whether a new hand, another
 * turn or the end of the deal comes next. All steps work on the same game state and running
 * result. A step that returns false has already stored the reason in that result, so its caller
 * only has to stop. Neither is reset, so one object plays one game.
 */
#include "game_runner.h"

#include "gamelog/game_events.h"
#include "rules/apertura.h"
#include "rules/captura.h"
#include "rules/fin_baza.h"
#include "rules/renuncio.h"
#include "rules/reparto.h"
#include "invariants.h"

namespace escoba::sim {

namespace {

// Each deal gives at least one point (the seven of coins), so a game that
// runs this long has stopped making progress.
constexpr int kMaxDeals = 1000;

// Adds up the rules' own counters, to be compared with the escobas the simulator counted itself.
int escobas_counted(const partida& p) {
  int n = 0;
  for (const contadores& c : p.puntuaciones) n += c[kEscobas];
  return n;
}

}  // namespace

// The players, random source and sink are kept by pointer or reference, so they must outlive the
// runner.
game_runner::game_runner(const ajustes_partida& a, std::array<seat_player*, 4> seats,
                         random_source& rnd, game_event_sink* sink)
    : p_(comienzapartida(a)), seats_(seats), rnd_(rnd), sink_(sink) {}

// An empty text means that the check held. Callers stop at false, since a later failure would
// replace the stored one.
bool game_runner::check(std::string failure) {
  if (failure.empty()) return true;
  result_.failure = "deal " + std::to_string(result_.deals) + ": " + failure;
  return false;
}

game_result game_runner::play(int game_number, std::span<const std::string> players) {
  if (sink_) sink_->game(game_number, players);
  while (p_.estado != fase::terminada) {
    // Tested before a deal starts, so 1000 deals can be played and the next one is refused.
    if (result_.deals >= kMaxDeals) {
      check("the game has not ended after " + std::to_string(kMaxDeals) + " deals");
      break;
    }
    if (!play_deal()) break;
  }
  return result_;
}

bool game_runner::play_deal() {
  ++result_.deals;
  manos(p_);
  if (sink_) sink_->deal(result_.deals, p_.mano, p_.postre);
  // The result counts escobas over the whole game but the counters cover one deal, so the
  // difference is compared: with 5 before and 7 after, the counters must add up to 2.
  const int escobas_before = result_.escobas;
  if (!deal_round(true) || !open_table()) return false;
  siguiente_paso next = continuacion(p_);
  while (next != siguiente_paso::finbaza) {
    // The first hand was dealt above; later ones are dealt only when the rules ask for a new
    // round.
    if (next == siguiente_paso::ronda && !deal_round(false)) return false;
    comienzabaza1(p_);
    if (!play_turn(next)) return false;
  }
  if (escobas_counted(p_) != result_.escobas - escobas_before)
    return check("the escoba counters disagree with the escobas made");
  return sweep_and_score();
}

bool game_runner::deal_round(bool first) {
  const resultado_reparto r = first ? repartecartas(p_, rnd_) : siguientemano(p_, rnd_);
  // Reported before the check, so that the log also shows the deal that broke it.
  if (sink_) report_reparto(*sink_, r);
  return check(check_cards_placed(p_));
}

bool game_runner::open_table() {
  const fixed_vector<cartas, 4> mesa = repartecentro(p_, rnd_);
  if (sink_) sink_->table(cards_of(mesa));
  const resultado_apertura a = comprescinicial(p_);
  // The opening can hold more than one escoba, and each set of cards must be a capture by itself.
  for (int i = 0; i < a.numescobas; ++i)
    if (!check(check_capture(cards_of(a.tomadas[i]), "an opening escoba"))) return false;
  result_.escobas += a.numescobas;
  if (sink_) report_apertura(*sink_, a);
  return check(check_cards_placed(p_));
}

bool game_runner::play_turn(siguiente_paso& next) {
  // Kept from before the play, so that a refused move is reported under the seat that made it.
  const int seat = p_.turno;
  lista_cartas table_before;
  // The play changes the table, so a copy is taken first, but only when there is a sink to show it
  // to.
  if (sink_) table_before = p_.cartaspuestas;
  const jugada j = seats_[seat - 1]->move(p_, rnd_);
  const resultado_jugada r = juegacarta(p_, j);
  if (r.error != error_jugada::ninguno)
    return check("seat " + std::to_string(seat) + " made a move the rules refused");
  ++result_.turns;
  if (r.captura && !check(check_capture(cards_of(r.tomadas), "a capture"))) return false;
  result_.escobas += r.escoba;
  if (sink_) report_jugada(*sink_, r, cards_of(table_before));
  // Set before the claim, which may replace it. After a capture no claim is asked for.
  next = r.continuacion;
  // Card places are checked after each round is dealt and at the sweep.
  return r.captura || claim_after(next);
}

// Returns true also when nobody may claim or the seat declines; false means that a check broke.
bool game_runner::claim_after(siguiente_paso& next) {
  const int claimant = renuncio_abierto(p_).reclamante;
  if (claimant == 0) return true;
  // As at the table: seat 1 claims on its own turn, and none is left for it
  // after the play that ends the deal. The computer seats claim at once.
  if (claimant == 1 && next == siguiente_paso::finbaza) return true;
  const posiciones_mesa mesa = seats_[claimant - 1]->claim(p_, rnd_);
  // A choice of 0 means that the seat makes no claim.
  if (mesa == 0) return true;
  const resultado_renuncio r = renuncia(p_, claimant, mesa);
  if (r.error != error_jugada::ninguno)
    return check("seat " + std::to_string(claimant) + " made a claim the rules refused");
  if (!check(check_capture(cards_of(r.tomadas), "a renuncio claim"))) return false;
  ++result_.claims;
  result_.escobas += r.escoba;
  if (sink_) report_renuncio(*sink_, r);
  next = r.continuacion;
  return true;
}

// The order matters: the sweep yields the deal's points, these are added once to the running sums
// and compared with the totals, and the next deal is prepared only if the game goes on.
bool game_runner::sweep_and_score() {
  const resultado_finbaza f = finbaza(p_);
  if (!check(check_swept(p_))) return false;
  for (int s = 0; s < 4; ++s) points_so_far_[s] += p_.puntuacionesmano[s];
  if (!check(check_totals(p_, points_so_far_))) return false;
  if (sink_) report_finbaza(*sink_, p_, f);
  result_.final = muestratabladef(p_);
  if (result_.final.terminada) {
    if (sink_) sink_->end(result_.final.mensaje);
  } else {
    siguientereparto(p_);
  }
  return true;
}

}  // namespace escoba::sim
