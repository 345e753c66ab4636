// Turns: the start of each turn, the own player's touches, play and claim,
// and the relayed moves and claims as both devices show them.
#include <algorithm>
#include <utility>

#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "rules/mensajes.h"
#include "table/touch_card.h"

namespace velmora::online {

namespace {
bool listed(const std::vector<int>& cards, int n) { return std::find(cards.begin(), cards.end(), n) != cards.end(); }

int suma(const std::vector<int>& cards) {
  int s = 0;
  for (int n : cards) s += table::valor_de(n);
  return s;
}
}  // namespace

void PartidaOnline::comienzabaza1m() {
  // The room's turn, when it has one, replaces the local value before anything is drawn for that
  // seat.
  if (sala_ && sala_->turno) turno_ = *sala_->turno;
  screen_->cuadroap(vista(turno_) + 1).idle();
  abriendo_ = false;
  comienzabazam();
  // A move that arrived during the opening is played now that the turn is open. The exchange
  // empties the store first, so it cannot be replayed twice.
  if (auto pendiente = std::exchange(jugada_pendiente_, std::nullopt)) muestraechacarta(*pendiente);
}

void PartidaOnline::comienzabazam() {
  muestraescobas();
  screen_->cuadroap(vista(turno_) + 1).start_turn();
  const bool own = es_propio(turno_);
  if (own) sounds_.tuturno();
  // Touches open only for an own turn with cards in hand; otherwise the turn is merely shown.
  if (own && !view_->hand(1).empty()) juegamulti();
}

void PartidaOnline::juegamulti() {
  // Each turn starts with nothing selected and neither button up, so a leftover selection cannot
  // be sent.
  sel_.clear();
  screen_->jugar_bt().set_visible(false);
  screen_->renunciar_bt().set_visible(false);
  touchables(true);
}

void PartidaOnline::seleccionacm(table::CardView* card) {
  if (!view_->touchable()) return;
  const std::optional<bool> touched = table::toca_carta(*view_, sel_, card);
  // No value means the touch has nothing to act on, and the buttons stay as they are.
  if (!touched) return;
  const bool hand_selected = *touched;
  // The two buttons exclude each other: a selected hand card offers the play, and without one the
  // selected table cards may form a claim.
  screen_->jugar_bt().set_visible(hand_selected);
  if (hand_selected)
    screen_->renunciar_bt().set_visible(false);
  else
    muestrarenunciom();
}

// The two-seat claim rule on this device: the opponent's last move was a
// discard, the selected table cards make 15 and include the card just put
// down, and it is not the first round with both hands still full.
void PartidaOnline::muestrarenunciom() {
  const std::vector<int> mesa = sel_.table_cards();
  const auto& t = view_->table();
  const bool llena = numbaza_ == 1 && view_->hand(1).size() == 3 && view_->hand(3).size() == 3;
  // renunciable_ is set by muestraechacarta from the opponent's latest move and cleared once a
  // claim is shown. The last card on the table is taken as the one just put down.
  const bool ok = renunciable_ && !mesa.empty() && suma(mesa) == 15 && !t.empty() &&
                  listed(mesa, t.back()->valortotal()) && !llena;
  screen_->renunciar_bt().set_visible(ok);
}

void PartidaOnline::tirarcm() {
  // Seats 1 and 3 use slots 0 and 2 of cartaenviada_. A set flag means a move is already on its
  // way, so a second press sends nothing.
  if (!view_ || !view_->touchable() || !sel_.hand_card() || cartaenviada_[turno_ - 1]) return;
  // A hand card alone is a discard and needs no sum; together with table cards the total must be
  // 15. A refused selection stays as it is, so the player can correct it.
  if (sel_.count() > 1 && sel_.suma() != 15) {
    view_->announce("textocreciente", escoba::kNoSuman15, 480, false);
    sounds_.soundno();
    return;
  }
  paracuentas();
  touchables(false);
  screen_->jugar_bt().set_visible(false);
  screen_->renunciar_bt().set_visible(false);
  for (int n : sel_.table_cards()) view_->mark(n);
  cartaenviada_[turno_ - 1] = true;
  // The card does not move yet. The table changes when the move comes back through
  // muestraechacarta, so both devices follow the same path.
  envia("echacarta", "envcartasselecc", sel_.cards());
}

void PartidaOnline::renunciarcm() {
  if (!view_ || !screen_->renunciar_bt().visible() || cartaenviada_[turno_ - 1]) return;
  paracuentas();
  const std::vector<int> mesa = sel_.table_cards();
  screen_->renunciar_bt().set_visible(false);
  touchables(false);
  // Stays set until continuatrasrenuncio, because the same seat still has a card to play after its
  // claim.
  cartaenviada_[turno_ - 1] = true;
  envia("echacartarenuncio", "envcartasrenuncio", mesa);
}

// Every listed card must be where the move says: exactly one not on the
// table, the played card, which lies in the own hand for an own move and
// nowhere on this device for the opponent's (who must still hold a card).
bool PartidaOnline::valida_jugada(const std::vector<int>& cards, bool own, int& played) const {
  // Zero can mark "none yet" because card numbers start at 1. A second card off the table fails,
  // and so does a list that lies wholly on the table.
  played = 0;
  for (int n : cards) {
    if (en_mesa_vista(n)) continue;
    if (played) return false;
    played = n;
  }
  if (!played) return false;
  if (own) return table::TableView::index_in(view_->hand(1), view_->card(played)) >= 0;
  return view_->card(played) == nullptr && !view_->hand(3).empty();
}

void PartidaOnline::muestraechacarta(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  if (!cards) return malformed("echacarta", "card list");
  // While the opening is still being shown the move is only stored; comienzabaza1m plays it later.
  if (screen_ && abriendo_ && !jugada_pendiente_) return void(jugada_pendiente_ = params);
  // A non-empty jugada_ means an earlier move is still being shown, and overwriting it would spoil
  // the steps its timers have yet to run.
  if (!screen_ || !jugada_.empty()) return malformed("echacarta", "no turn open");
  const bool own = es_propio(turno_);
  int played = 0;
  if (!valida_jugada(*cards, own, played)) return malformed("echacarta", "a card is not where the move says");
  paracuentas();
  jugada_ = *cards;
  if (own && !cartaenviada_[turno_ - 1]) {  // the server played for this device: its selection goes
    limpia();
    screen_->jugar_bt().set_visible(false);
    screen_->renunciar_bt().set_visible(false);
  }
  if (!own) {
    set_info("", "");
    // One listed card means a discard, which is what a claim can answer. Own moves leave the flag
    // alone.
    renunciable_ = cards->size() == 1;
    for (int n : *cards) view_->mark(n);
  }
  desplaza3m(played, own);
}

void PartidaOnline::desplaza3m(int played, bool own) {
  const int seat = own ? 1 : 3;
  int k = table::TableView::index_in(view_->hand(seat), view_->card(played));
  if (!own) {
    // The opponent's cards are face down, so the last one is turned up as the played card. With
    // three in hand k is 2; valida_jugada has made sure the hand is not empty.
    k = static_cast<int>(view_->hand(3).size()) - 1;
    view_->reveal(3, k, played);
  }
  // The rest of the move waits for the card to land, because compruebajugadam counts the table
  // with that card on it.
  view_->play(seat, k, own, [this, own] {
    if (!own) table::arm(timers_.timemarcar, [this] { view_->draw_marks(); });
    compruebajugadam();
  });
}

void PartidaOnline::compruebajugadam() {
  cartaenviada_[turno_ - 1] = false;
  const int v = vista(turno_);
  // Two or more cards that make 15 are a capture; anything else is treated as a discard.
  if (jugada_.size() > 1 && suma(jugada_) == 15) {
    ultimoganador_ = v;
    // Both counts include the played card, so equality means the table is cleared: three table
    // cards plus the played one give 4 and 4.
    if (jugada_.size() == view_->table().size()) {
      anota_escoba(v);
      view_->announce("textocreciente3", escoba::kEscoba, 480, true);
      sounds_.premio();
    }
    table::arm(timers_.timeamonton, [this] { cartasamontonm(); });
    return;
  }
  limpia();
  const std::size_t n = view_->table().size();
  // A discard realigns the table only when it brings the count to 6 or 9; a capture realigns
  // whatever remains.
  if (n == 6 || n == 9) realinea();
  jugada_.clear();
  screen_->cuadroap(v + 1).idle();
  table::arm(timers_.time, [this] { estado(6); });
}

void PartidaOnline::cartasamontonm() {
  const int v = vista(turno_);
  // Positions are worked out while the cards are still on the table, and before jugada_ is
  // cleared.
  const std::vector<std::uint8_t> pos = posiciones(jugada_);
  view_->to_pile(v + 1, pos, sounds_.on());
  recuento();
  limpia();
  // Emptying jugada_ lets the next move or claim be accepted.
  jugada_.clear();
  if (!view_->table().empty()) realinea();
  screen_->cuadroap(v + 1).idle();
  table::arm(timers_.time, [this] { estado(6); });
}

void PartidaOnline::recibidopasaturno(const protocol::Object& params) {
  const auto turno = lee_asiento(params);
  if (!turno) return malformed("recibidopasaturno", "seat");
  if (!screen_) return malformed("recibidopasaturno", "no table");
  set_info("", "");
  // Uses the old turno_, so the seat that has finished goes idle before the turn changes hands.
  screen_->cuadroap(vista(turno_) + 1).idle();
  turno_ = *turno;
  screen_->cuadroap(vista(turno_) + 1).idle();
  comienzabazam();
}

void PartidaOnline::muestraechacartarenuncio(const protocol::Object& params) {
  const auto cards = lee_cartas(params, "cartasselecc");
  if (!cards) return malformed("echacartarenuncio", "card list");
  if (!screen_ || !jugada_.empty()) return malformed("echacartarenuncio", "no turn open");
  // The whole list is checked before any state changes, so a refused claim leaves the table and
  // the countdowns untouched.
  for (int n : *cards)
    if (!en_mesa_vista(n)) return malformed("echacartarenuncio", "card " + std::to_string(n) + " not on the table");
  paracuentas();
  jugada_ = *cards;
  // Only the opponent's claim gets borders; the own player chose those cards here.
  if (!es_propio(turno_))
    for (int n : *cards) view_->draw_border(*view_->card(n), table::BorderUse::claimed);
  compruebajugadarenuncio();
}

void PartidaOnline::compruebajugadarenuncio() {
  const int v = vista(turno_);
  ultimoganador_ = v;
  // The discard has been answered, so it cannot be claimed again.
  renunciable_ = false;
  // No hand card is involved here, so the claim clears the table when it lists every card lying on
  // it.
  const bool escoba = jugada_.size() == view_->table().size();
  if (escoba) anota_escoba(v);
  view_->announce(escoba ? "textocreciente" : "textocreciente3", escoba ? escoba::kRenuncioYEscoba : escoba::kRenuncio,
                  480, true);
  sounds_.premio();
  table::arm(timers_.timeamonton, [this] { cartasamontonrenuncio(); });
}

void PartidaOnline::cartasamontonrenuncio() {
  view_->to_pile(vista(turno_) + 1, posiciones(jugada_), sounds_.on());
  recuento();
  limpia();
  jugada_.clear();
  if (!view_->table().empty()) realinea();
  // The seat's box is not set idle as after a move, since the claimant's turn goes on.
  table::arm(timers_.time, [this] { estado(10); });
}

void PartidaOnline::continuatrasrenuncio() {
  if (!screen_) return malformed("recibidorenuncio", "no table");
  // turno_ stays the same. Clearing the flag lets the claimant send the card it still has to play.
  cartaenviada_[turno_ - 1] = false;
  comienzabazam();
}

}  // namespace velmora::online
