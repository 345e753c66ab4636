// The start of a game, of a deal and of a round, the deal animation and the
// opening escobas, which go to the seat that is not the mano.
#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "rules/mensajes.h"

namespace velmora::online {

namespace {
// Stands in the info line from the end of the dealing until yarepartido clears it.
constexpr const char* kEsperando = "ESPERANDO RESTO JUGADORES";
}

// Starts a whole game. The message and the room are checked before anything changes, so a
// malformed "ready" leaves a running table as it was. The old table's timers and countdowns stop
// before the new screen is built.
void PartidaOnline::startGame(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  if (!r) return malformed("ready", "hand, table or seat");
  if (!sala_) return malformed("ready", "no game room");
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
  renunciable_ = false;
  numbaza_ = 1;
  cartaenviada_ = {};
  p_ = escoba::comienzapartida(p_.ajustes);
  // nuevo_reparto and manosm use screen_ and view_ without a null check, so the screen comes
  // first.
  build_screen();
  nuevo_reparto(*r, true);
  for (int v : {0, 2}) screen_->cuadroap(v + 1).object()->set_visible(true);
  manosm();
}

// Loads one hand and rewinds the dealing. With con_mesa a new deal begins: the view is emptied and
// the record of hands and opening table restarts. Without it the hand is added to the deal in
// progress and the table stays.
void PartidaOnline::nuevo_reparto(const RepartoRecibido& r, bool con_mesa) {
  if (con_mesa) {
    view_->clear_cards();
    manos_dadas_.clear();
    mesa_dada_ = r.cartaspuestas;
  }
  manos_dadas_.push_back(r.cartas);
  turno_ = r.turno;
  reparto_ = r;
  jugada_.clear();
  abriendo_ = false;
  jugada_pendiente_.reset();
  // reparteChildm increments this before it subtracts 2, so 1 makes the first card index 0.
  cartarepartida_ = 1;
  sel_.clear();
  screen_->muestrabaraja(settings_.tipobar);
}

// A later round of the same deal: both hands must be played out and no number may already be known
// to the view. All checks precede ++numbaza_, so a refused message does not shift the round count.
void PartidaOnline::startGame1(const protocol::Object& params) {
  const auto r = lee_reparto(params, false);
  if (!r) return malformed("ready1", "hand or seat");
  if (!screen_ || !view_->hand(1).empty() || !view_->hand(3).empty()) return malformed("ready1", "hands not empty");
  for (int n : r->cartas)
    if (view_->card(n)) return malformed("ready1", "card " + std::to_string(n) + " already dealt");
  ++numbaza_;
  nuevo_reparto(*r, false);
  repartecartasm();
}

// A new deal within the same game. p_ is not rebuilt, so puntuacionestot survives while manosm
// clears the scores of the deal.
void PartidaOnline::startGame2(const protocol::Object& params) {
  const auto r = lee_reparto(params, true);
  if (!r) return malformed("ready2", "hand, table or seat");
  if (!screen_ || terminada_) return malformed("ready2", "no deal to follow");
  screen_->cuadropuntos().blanco();
  set_info("", "");
  renunciable_ = false;
  numbaza_ = 1;
  cartaenviada_ = {};
  nuevo_reparto(*r, true);
  manosm();
}

// Runs after nuevo_reparto, because the seat in turno_ becomes the mano and the other one the
// postre.
void PartidaOnline::manosm() {
  mano_ = turno_;
  postre_ = otro_asiento(mano_);
  p_.puntuaciones = {};
  p_.puntuacionesmano = {};
  for (auto& pile : p_.cartasganadas) pile.clear();
  escobas_ = {};
  ultimoganador_ = -1;
  screen_->cuadropuntos().muestracontadores(p_.puntuaciones);
  // Totals are stored by view (0 and 2) but shown by seat. With own player id 2, the total of view
  // 0 goes to filas[1].
  std::array<int, 4> filas{};
  for (int v : {0, 2}) filas[asiento_de_vista(v, own_player_id()) - 1] = p_.puntuacionestot[v];
  screen_->cuadropuntos().muestramano(p_.puntuacionesmano, filas);
  muestraescobas();
  repartecartasm();
}

void PartidaOnline::repartecartasm() {
  table::arm(timers_.timereparte, [this] { reparteChildm(); });
}

// Deals one card and, once it lands, arms the next. k runs 0, 1, 2 for one seat, then the turn
// passes and the counter restarts. The postre's third card ends the hands, so the turn has to
// begin at the mano or its cards would be skipped.
void PartidaOnline::reparteChildm() {
  ++cartarepartida_;
  const int k = cartarepartida_ - 2;
  const int v = vista(turno_);
  const bool own = v == 0;
  // The message holds just the own hand, so the rival's cards get placeholder numbers,
  // kCartaOculta + 0 to + 2.
  const int number = own ? reparto_.cartas[k] : escoba::kCartaOculta + k;
  // The last card of the deal: six rounds of six cards plus four on the table make 40, so the deck
  // disappears.
  if (numbaza_ == 6 && turno_ == postre_ && k == 2) screen_->baraja().set_visible(false);
  view_->deal(v + 1, number, own, [this, k] {
    raise_chat();
    if (k < 2) return repartecartasm();
    if (turno_ != postre_) {
      cartarepartida_ = 1;
      turno_ = otro_asiento(turno_);
      return repartecartasm();
    }
    if (numbaza_ == 1) return repartecentrom();
    if (numbaza_ == 6) {
      view_->announce("textocreciente2", escoba::kUltimaRonda, 280, false);
      sounds_.premio();
    }
    finrepartom();
  });
}

// Lays one table card per timer, with centro_puestas_ as the cursor. The callback comes back here
// until the cursor reaches the end, then resets it for the next deal.
void PartidaOnline::repartecentrom() {
  if (centro_puestas_ >= reparto_.cartaspuestas.size()) centro_puestas_ = 0;
  table::arm(timers_.timereparte, [this] {
    view_->lay_opening(reparto_.cartaspuestas[centro_puestas_++], [this] {
      if (centro_puestas_ < reparto_.cartaspuestas.size()) return repartecentrom();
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

// Ends the wait begun by finrepartom. Round 1 first looks for opening escobas; later rounds go
// straight to play after a pause.
void PartidaOnline::yarepartido(const protocol::Object& params) {
  const auto turno = lee_asiento(params);
  if (!turno) return malformed("repartido", "seat");
  if (!screen_) return malformed("repartido", "no table");
  turno_ = *turno;
  if (sala_) sala_->turno = *turno;
  set_info("", "");
  abriendo_ = true;
  if (numbaza_ == 1) return comprescinicialm();
  table::arm(timers_.time, [this] { comienzabaza1m(); });
}

void PartidaOnline::comprescinicialm() {
  turno_ = postre_;
  p_.estado = escoba::fase::reparto;
  // The rules count players from 1 by view, not by seat: view 2 becomes 3.
  p_.postre = vista(postre_) + 1;
  p_.cartaspuestas.clear();
  for (table::CardView* c : view_->table()) p_.cartaspuestas.push_back(escoba::cartas(c->valortotal()));
  // The opening is worked out for exactly four cards; with another count it is skipped and play
  // starts.
  if (p_.cartaspuestas.size() != 4) {
    table::arm(timers_.time, [this] { comienzabaza1m(); });
    return;
  }
  apertura_ = escoba::comprescinicial(p_);
  switch (apertura_.tipo) {
    case escoba::tipo_apertura::una:
    case escoba::tipo_apertura::dos:
      // The delay follows the number of escobas, while the banner comes from the rules' result.
      table::arm(apertura_.numescobas == 1 ? timers_.timeprimeraescoba : timers_.timedosescobas, [this] {
        view_->announce("textocreciente", apertura_.banner, 480, true);
        sounds_.premio();
        tomaaperturam(0);
      });
      break;
    case escoba::tipo_apertura::ninguna:
      table::arm(timers_.time, [this] { comienzabaza1m(); });
      break;
  }
}

// Opening escoba i is framed and counted, then leaves for the postre's pile.
void PartidaOnline::tomaaperturam(int i) {
  limpia();
  for (escoba::cartas c : apertura_.tomadas[i]) view_->mark(c.valortotal);
  // Marks are chosen now but drawn later; the escoba is counted at once, before the cards move.
  table::arm(timers_.timemarcar, [this] { view_->draw_marks(); });
  const int v = vista(postre_);
  anota_escoba(v);
  // Holds a view, not a seat.
  ultimoganador_ = v;
  table::arm(timers_.timeamonton, [this, i] { amontonaaperturam(i); });
}

void PartidaOnline::amontonaaperturam(int i) {
  view_->to_pile(vista(postre_) + 1, {apertura_.selecc[i].begin(), apertura_.selecc[i].size()}, sounds_.on());
  recuento();
  limpia();
  // With two escobas, i = 0 leads to the second and i = 1 to the first trick.
  if (i + 1 < apertura_.numescobas)
    table::arm(timers_.timesegundaescoba, [this, i] { tomaaperturam(i + 1); });
  else
    table::arm(timers_.time, [this] { comienzabaza1m(); });
}

}  // namespace velmora::online
