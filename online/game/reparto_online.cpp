// The start of a game, of a deal and of a round, the deal animation and the
// opening escobas, each as the rules dealt and found them.
#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "rules/mensajes.h"

namespace velmora::online {

namespace {
// finrepartom shows this line after the progress signal, and yarepartido clears it when the server
// names the seat to play.
constexpr const char* kEsperando = "ESPERANDO RESTO JUGADORES";
}

// The deal is read and dealt into the local `nueva` first, so a message that fails a check leaves
// the table on show and `partida_` as they were. Only then is an old table taken down. The later
// order matters too: nuevo_reparto uses the view, the turn and the screen, so build_screen must
// run before it. Player id 2 sits at server seat 3, every other id at seat 1.
void PartidaOnline::startGame(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  if (!r) return malformed("ready", "hand, table or seat");
  if (!sala_) return malformed("ready", "no game room");
  FollowedGame nueva;
  nueva.empieza(own_player_id() == 2 ? 3 : 1);
  const auto dealt = nueva.reparto(*r);
  if (!dealt) return malformed("ready", dealt.reason);
  if (screen_) {
    paratimer();
    paracuentas();
    quitatablam();
  }
  if (hooks_.partida_empezada) hooks_.partida_empezada();
  if (hooks_.detener_musica) hooks_.detener_musica();
  hasganado_ = false;
  baraja_mala_ = false;
  partidamultifinalizada_ = false;
  cargandotablafinal_ = false;
  terminada_ = false;
  if (hooks_.cuenta_jugada) hooks_.cuenta_jugada();
  cartaenviada_ = {};
  pidiendo_mesa_ = false;
  partida_ = nueva;
  build_screen();
  nuevo_reparto(*r, *dealt, true);
  for (int v : {0, 2}) screen_->cuadroap(v + 1).object()->set_visible(true);
  manosm();
}

// With `con_mesa` a whole new deal starts: the cards on view and the hands noted so far are
// dropped, and the table cards are stored for repartecentrom. Without it only a further round
// starts, so the table stays and the new hand is added to `manos_dadas_`. In both cases any move,
// claim or held relayed move of the previous round is forgotten.
void PartidaOnline::nuevo_reparto(const ReceivedDeal& r, const escoba::resultado_reparto& dealt, bool con_mesa) {
  if (con_mesa) {
    view_->clear_cards();
    manos_dadas_.clear();
    mesa_dada_ = r.cartaspuestas;
    centro_ = r.cartaspuestas;
  }
  manos_dadas_.push_back(r.cartas);
  turno_ = r.turno;
  repartidas_ = dealt;
  cartarepartida_ = 0;
  jugada_.reset();
  renuncio_.reset();
  abriendo_ = false;
  jugada_pendiente_.reset();
  turn_->seleccion().clear();
  screen_->muestrabaraja(settings_.tipobar);
}

void PartidaOnline::startGame1(const protocol::Object& params) {
  const auto r = lee_reparto(params, false);
  if (!r) return malformed("ready1", "hand or seat");
  // Checked before `partida_.ronda`, so the followed game does not move on when there is no table
  // to show it.
  if (!screen_) return malformed("ready1", "no table");
  const auto dealt = partida_.ronda(*r);
  if (!dealt) return malformed("ready1", dealt.reason);
  nuevo_reparto(*r, *dealt, false);
  repartecartasm();
}

void PartidaOnline::startGame2(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  if (!r) return malformed("ready2", "hand, table or seat");
  if (!screen_ || terminada_) return malformed("ready2", "no deal to follow");
  const auto dealt = partida_.reparto(*r);
  if (!dealt) return malformed("ready2", dealt.reason);
  // The old score table is blanked only after the rules accepted the new deal; a refused one
  // leaves it readable.
  screen_->cuadropuntos().blanco();
  set_info("", "");
  cartaenviada_ = {};
  nuevo_reparto(*r, *dealt, true);
  manosm();
}

void PartidaOnline::manosm() {
  const escoba::partida& p = partida_.partida();
  screen_->cuadropuntos().muestracontadores(p.puntuaciones);
  screen_->cuadropuntos().muestramano(p.puntuacionesmano, p.puntuacionestot);
  muestraescobas();
  repartecartasm();
}

void PartidaOnline::repartecartasm() {
  table::arm(timers_.timereparte, [this] { reparteChildm(); });
}

// The next card of the round, in the order the rules dealt it; the
// opponent's cards stay face down.
void PartidaOnline::reparteChildm() {
  // Each run deals one card and its landing callback arms the next, so `cartarepartida_` is the
  // only loop counter.
  const std::size_t i = cartarepartida_++;
  const escoba::carta_repartida dealt = repartidas_.cartas[i];
  // Three cards in a row get 0, 1 and 2 (i = 4 gives 1), which keeps the hidden cards of one hand
  // under different numbers. redibuja numbers the opponent's hidden cards from the same base.
  const int k = static_cast<int>(i % 3);
  const int v = vista(dealt.asiento);
  const bool own = v == 0;
  const int number = own ? dealt.carta.valortotal : escoba::kCartaOculta + k;
  const bool last = i + 1 == repartidas_.cartas.size();
  if (last && repartidas_.ultimaronda) screen_->baraja().set_visible(false);
  view_->deal(v + 1, number, own, [this, last] {
    raise_chat();
    if (!last) return repartecartasm();
    // Only the first round lays cards on the table, so finrepartom is then left to repartecentrom;
    // calling it here as well would signal the deal as shown too early.
    if (partida_.partida().numbaza == 1) return repartecentrom();
    if (repartidas_.ultimaronda) {
      view_->announce("textocreciente2", escoba::kUltimaRonda, 280, false);
      sounds_.premio();
    }
    finrepartom();
  });
}

void PartidaOnline::repartecentrom() {
  if (centro_puestas_ >= centro_.size()) centro_puestas_ = 0;
  table::arm(timers_.timereparte, [this] {
    view_->lay_opening(centro_[centro_puestas_++], [this] {
      // The index was already advanced when the card was sent off. With four cards it reads 1, 2
      // and 3 here, each arming another step, and 4 ends the chain.
      if (centro_puestas_ < centro_.size()) return repartecentrom();
      centro_puestas_ = 0;
      view_->relayout();
      raise_chat();
      view_->announce("textocreciente2", escoba::kComenzamos, 280, false);
      sounds_.premio();
      finrepartom();
    });
  });
}

void PartidaOnline::finrepartom() {
  estado(2);
  set_info(kEsperando, textoinf4());
}

void PartidaOnline::yarepartido(const protocol::Object& params) {
  const auto turno = lee_asiento(params);
  if (!turno) return malformed("repartido", "seat");
  if (!screen_) return malformed("repartido", "no table");
  turno_ = *turno;
  if (sala_) sala_->turno = *turno;
  set_info("", "");
  abriendo_ = true;
  // The rules stay in the `reparto` phase until the opening is looked at, so the first round goes
  // through the opening escobas and later rounds go straight to the turn.
  if (partida_.partida().estado == escoba::fase::reparto) return comprescinicialm();
  table::arm(timers_.time, [this] { comienzabaza1m(); });
}

void PartidaOnline::comprescinicialm() {
  // A refusal by the rules is logged, but the turn is still armed, so the table does not stop
  // here.
  const auto opening = partida_.apertura();
  if (!opening) {
    malformed("repartido", opening.reason);
    table::arm(timers_.time, [this] { comienzabaza1m(); });
    return;
  }
  // Kept in a member because the steps below run from timers, after this method has returned.
  apertura_ = *opening;
  // Seat 0 means that the opening names no seat; the postre's is used then.
  turno_ = apertura_.asiento ? apertura_.asiento : partida_.partida().postre;
  if (apertura_.tipo == escoba::tipo_apertura::ninguna) {
    table::arm(timers_.time, [this] { comienzabaza1m(); });
    return;
  }
  table::arm(apertura_.numescobas == 1 ? timers_.timeprimeraescoba : timers_.timedosescobas, [this] {
    view_->announce("textocreciente", apertura_.banner, 480, true);
    sounds_.premio();
    tomaaperturam(0);
  });
}

// Opening escoba i is framed and counted, then leaves for the postre's pile.
void PartidaOnline::tomaaperturam(int i) {
  turn_->limpia();
  for (escoba::cartas c : apertura_.tomadas[i]) view_->mark(c.valortotal);
  table::arm(timers_.timemarcar, [this] { view_->draw_marks(); });
  // `i + 1` rather than the full count, so a double opening shows 1 and then 2 as each is taken.
  anota_escoba(vista(apertura_.asiento), i + 1);
  table::arm(timers_.timeamonton, [this, i] { amontonaaperturam(i); });
}

void PartidaOnline::amontonaaperturam(int i) {
  view_->to_pile(vista(apertura_.asiento) + 1, {apertura_.selecc[i].begin(), apertura_.selecc[i].size()},
                 sounds_.on());
  recuento();
  turn_->limpia();
  // With two escobas, i = 0 gives 1 < 2 and arms the second; i = 1 gives 2 < 2, which is false,
  // and the turn opens.
  if (i + 1 < apertura_.numescobas)
    table::arm(timers_.timesegundaescoba, [this, i] { tomaaperturam(i + 1); });
  else
    table::arm(timers_.time, [this] { comienzabaza1m(); });
}

}  // namespace velmora::online
