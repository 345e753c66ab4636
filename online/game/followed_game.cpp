/*
 * Replays the server's commands on a local escoba::partida, p_, which the methods here share. A
 * command's cards are checked against p_, turned into hand slots and table positions by ultima and
 * on_table, and handed to the rules engine, whose answer goes back in a StepOutcome. The phase in
 * p_.estado sets the order of calls: reparto, apertura, abre_turno before the moves, juega or
 * renuncia, ronda once the hands are empty, and finbaza when the deck is out too. reanuda instead
 * rebuilds p_ from a server snapshot, and coincide compares such a snapshot with it.
 */
#include "online/game/followed_game.h"

#include <algorithm>

#include "online/game/convierteplayerid.h"
#include "rules/puntuacion.h"

namespace velmora::online {

namespace {

const escoba::cartas kOculta{escoba::kCartaOculta};

escoba::ajustes_partida ajustes_multi() {
  escoba::ajustes_partida a;
  a.numjugadores = 2;
  a.dificultad = escoba::modo::multi;
  return a;
}

template <class T>
StepOutcome<T> refuse(std::string why) {
  return StepOutcome<T>{std::nullopt, std::move(why)};
}

template <class T>
StepOutcome<T> done(T value) {
  return StepOutcome<T>{std::move(value), {}};
}

escoba::mano_cartas mano_de(const std::vector<int>& cards) {
  escoba::mano_cartas m;
  for (int n : cards) m.push_back(escoba::cartas(n));
  return m;
}

// The last place of `c` in the hand, -1 if it holds none.
int ultima(const escoba::mano_cartas& hand, escoba::cartas c) {
  for (int i = static_cast<int>(hand.size()) - 1; i >= 0; --i)
    if (hand[i] == c) return i;
  return -1;
}

bool en(const std::vector<int>& cards, int n) { return std::find(cards.begin(), cards.end(), n) != cards.end(); }

}  // namespace

FollowedGame::FollowedGame() : p_(escoba::comienzapartida(ajustes_multi())) {}

void FollowedGame::empieza(int own_seat) {
  p_ = escoba::comienzapartida(ajustes_multi());
  own_seat_ = own_seat;
}

StepOutcome<escoba::resultado_reparto> FollowedGame::reparto(const ReceivedDeal& r) {
  if (p_.estado != escoba::fase::fin_baza && p_.estado != escoba::fase::sin_empezar)
    return refuse<escoba::resultado_reparto>("a new deal before the last one was scored");
  if (r.cartas.size() != 3 || r.cartaspuestas.size() != 4)
    return refuse<escoba::resultado_reparto>("a deal without three cards and a table of four");
  for (int n : r.cartas)
    if (en(r.cartaspuestas, n)) return refuse<escoba::resultado_reparto>("card " + std::to_string(n) + " dealt twice");
  if (p_.estado == escoba::fase::fin_baza) escoba::siguientereparto(p_);
  // The server's seat goes in after siguientereparto, so it stands whatever that call left in
  // turno, and before manos runs.
  p_.turno = r.turno;
  escoba::manos(p_);
  const escoba::resultado_reparto dealt = escoba::repartevista(p_, own_seat_, mano_de(r.cartas));
  escoba::fixed_vector<escoba::cartas, 4> mesa;
  for (int n : r.cartaspuestas) mesa.push_back(escoba::cartas(n));
  escoba::ponecentro(p_, mesa);
  return done(dealt);
}

StepOutcome<escoba::resultado_reparto> FollowedGame::ronda(const ReceivedDeal& r) {
  // A round takes six cards, three a hand. The deck's size is what counts here: 30 cards are left
  // after round 1 and none after round 6.
  if (p_.estado != escoba::fase::juego || !p_.manosvacias() || p_.barajacartas.size() < 6)
    return refuse<escoba::resultado_reparto>("a round dealt while hands still hold cards or the deck is out");
  if (r.cartas.size() != 3) return refuse<escoba::resultado_reparto>("a round without three cards");
  if (auto why = nuevas(r.cartas); !why.empty()) return refuse<escoba::resultado_reparto>(why);
  return done(escoba::siguientemanovista(p_, own_seat_, mano_de(r.cartas)));
}

StepOutcome<escoba::resultado_apertura> FollowedGame::apertura() {
  if (p_.estado != escoba::fase::reparto || p_.numbaza != 1 || p_.cartaspuestas.size() != 4)
    return refuse<escoba::resultado_apertura>("no opening table to check");
  return done(escoba::comprescinicial(p_));
}

StepOutcome<int> FollowedGame::abre_turno(int seat) {
  if (p_.estado != escoba::fase::juego) return refuse<int>("a turn outside the play of a deal");
  // comienzabaza opens the turn for whoever turno names, so the seat goes in first.
  p_.turno = seat;
  escoba::comienzabaza(p_);
  return done(seat);
}

// The listed card that is not on the table is the one played; an opponent's
// card takes the place of one of its face-down cards.
StepOutcome<FollowedMove> FollowedGame::juega(const std::vector<int>& cards) {
  if (p_.estado != escoba::fase::juego) return refuse<FollowedMove>("a move outside the play of a deal");
  escoba::jugada j;
  int card = 0;
  // With 12 and 30 on the table, {7, 12, 30} gives card 7 and the table bits of the other two;
  // {12, 30} leaves card at 0 and is refused, as are two cards off the table.
  if (!on_table(cards, j.mesa, card) || !card) return refuse<FollowedMove>("a move without exactly one hand card");
  const bool own = p_.turno == own_seat_;
  // The mover's own card is in a hand already, so known would find it; only an opponent's card has
  // to be new.
  if (!own && known(card)) return refuse<FollowedMove>("card " + std::to_string(card) + " is already in play");
  // The hand slot and busquedahecha change before the rules have judged the move, so a refusal
  // must put the whole state back.
  const escoba::partida before = p_;
  escoba::mano_cartas& hand = p_.jugador(p_.turno);
  const int slot = ultima(hand, own ? escoba::cartas(card) : kOculta);
  if (slot < 0) return refuse<FollowedMove>("card " + std::to_string(card) + " was not in the mover's hand");
  hand[slot] = escoba::cartas(card);
  j.cartasel = slot;
  p_.busquedahecha = false;
  FollowedMove out{{}, p_.cartaspuestas};
  out.result = escoba::juegacarta(p_, p_.turno, j);
  if (out.result.error != escoba::error_jugada::ninguno) {
    p_ = before;
    return refuse<FollowedMove>("a move the rules refuse");
  }
  return done(out);
}

StepOutcome<escoba::resultado_renuncio> FollowedGame::renuncia(const std::vector<int>& cards) {
  escoba::posiciones_mesa mask = 0;
  int fuera = 0;
  // on_table lets one card off the table pass and reports it in fuera, so both answers are needed.
  if (!on_table(cards, mask, fuera) || fuera)
    return refuse<escoba::resultado_renuncio>("a claimed card that is not on the table");
  const escoba::resultado_renuncio r = escoba::renuncia(p_, p_.turno, mask);
  if (r.error != escoba::error_jugada::ninguno) return refuse<escoba::resultado_renuncio>("a claim the rules refuse");
  escoba::comienzabaza(p_);  // the claimant plays on the table the claim left
  return done(r);
}

StepOutcome<escoba::resultado_finbaza> FollowedGame::finbaza() {
  if (p_.estado != escoba::fase::juego || !p_.manosvacias() || !p_.barajacartas.empty())
    return refuse<escoba::resultado_finbaza>("the end of a deal while cards are still to play");
  return done(escoba::finbaza(p_));
}

escoba::resultado_partida FollowedGame::muestratabladef() { return escoba::muestratabladef(p_); }

// The deck holds what the rounds dealt so far left; the last capture and the
// claim open come from the server when it knows them.
StepOutcome<int> FollowedGame::reanuda(const ResumedDeal& r) {
  // The opening table plus six cards a round: round 3 gives 4 + 18 = 22, round 6 the full 40. A
  // negative count would wrap in these unsigned sums, but the range tests below come first and
  // refuse it before seen is compared.
  const std::size_t dealt = 4 + 6 * static_cast<std::size_t>(r.numbaza);
  const std::size_t seen = r.cartas.size() + r.mesa.size() + r.ganadas1.size() + r.ganadas3.size() +
                           static_cast<std::size_t>(r.numcartasotro);
  if (r.numbaza < 1 || r.numbaza > 6 || r.cartas.size() > 3 || r.numcartasotro < 0 || r.numcartasotro > 3 ||
      seen > dealt)
    return refuse<int>("a deal that holds more cards than were dealt");
  const int own = own_seat_;
  empieza(own);
  p_.turno = r.mano;
  escoba::manos(p_);
  p_.numbaza = r.numbaza;
  // Only the deck's size is brought into line, for the counts ronda and finbaza test; the cards
  // popped are not matched with those listed.
  for (std::size_t k = 0; k < dealt; ++k) p_.barajacartas.pop_back();
  for (int n : r.cartas) p_.jugador(own).push_back(escoba::cartas(n));
  for (int k = 0; k < r.numcartasotro; ++k) p_.jugador(otro_asiento(own)).push_back(kOculta);
  for (int n : r.mesa) p_.cartaspuestas.push_back(escoba::cartas(n));
  for (int n : r.ganadas1) p_.cartasganadas[0].push_back(escoba::cartas(n));
  for (int n : r.ganadas3) p_.cartasganadas[2].push_back(escoba::cartas(n));
  for (int s = 0; s < 4; ++s) p_.puntuaciones[s][escoba::kEscobas] = r.escobas[s];
  escoba::actualizapuntos(p_);
  // Written after actualizapuntos so that the server's totals stand, while the escobas go in
  // before it to be there when the points are worked out.
  p_.puntuacionestot = r.totales;
  // Seats count from 1 and ultimoganador from 0: seat 3 becomes 2, and 0, no capture known,
  // becomes -1.
  p_.ultimoganador = r.ultimoganador ? r.ultimoganador - 1 : -1;
  p_.renunciable = r.renunciable && r.ultimojugador != 0;
  p_.ultimojugador = r.ultimojugador;
  p_.turno = r.turno;
  // A scored deal goes to fin_baza, where reparto takes the next one. In round 1, with four cards
  // on the table and empty piles, "estado2" leaves the phase as it was after manos; anything else
  // is in play.
  if (r.espera == "estado8")
    p_.estado = escoba::fase::fin_baza;
  else if (r.espera != "estado2" || r.numbaza > 1 || r.mesa.size() != 4 || !r.ganadas1.empty() || !r.ganadas3.empty())
    p_.estado = escoba::fase::juego;
  if (p_.estado == escoba::fase::juego) escoba::comienzabaza(p_);
  return done(r.turno);
}

// Hands and piles are sorted first, but the table must match place by place: {5, 12} against {12,
// 5} agrees as a hand and differs as a table. Turn, escobas and totals are not compared.
bool FollowedGame::coincide(const ResumedDeal& r) const {
  auto numeros = [](const auto& list) {
    std::vector<int> out;
    for (const escoba::cartas& c : list) out.push_back(c.valortotal);
    return out;
  };
  auto ordenadas = [](std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  const int otro = otro_asiento(own_seat_);
  return p_.estado == escoba::fase::juego && ordenadas(numeros(p_.jugador(own_seat_))) == ordenadas(r.cartas) &&
         static_cast<int>(p_.jugador(otro).size()) == r.numcartasotro && numeros(p_.cartaspuestas) == r.mesa &&
         ordenadas(numeros(p_.cartasganadas[0])) == ordenadas(r.ganadas1) &&
         ordenadas(numeros(p_.cartasganadas[2])) == ordenadas(r.ganadas3);
}

escoba::error_jugada FollowedGame::compruebaseleccion(int hand_card, const std::vector<int>& table_cards) const {
  if (p_.turno != own_seat_) return escoba::error_jugada::fuera_de_turno;
  const escoba::mano_cartas& hand = p_.jugador(own_seat_);
  escoba::jugada j{ultima(hand, escoba::cartas(hand_card)), 0};
  int fuera = 0;
  if (!on_table(table_cards, j.mesa, fuera) || fuera) return escoba::error_jugada::mesa_invalida;
  return escoba::compruebaseleccion(p_, j);
}

escoba::error_jugada FollowedGame::compruebarenuncio(const std::vector<int>& table_cards) const {
  escoba::posiciones_mesa mask = 0;
  int fuera = 0;
  if (table_cards.empty() || !on_table(table_cards, mask, fuera) || fuera) return escoba::error_jugada::mesa_invalida;
  return escoba::compruebarenuncio(p_, own_seat_, mask);
}

// The table positions of the listed cards; `played` is the one card not on
// the table (0 if none). False when two listed cards are not on the table.
bool FollowedGame::on_table(const std::vector<int>& cards, escoba::posiciones_mesa& mask, int& played) const {
  const auto& t = p_.cartaspuestas;
  // played is reset here but mask is only added to, so callers start it at 0. Since 0 means no
  // card, a real card number must never be 0.
  played = 0;
  for (int n : cards) {
    const auto at = std::find(t.begin(), t.end(), escoba::cartas(n));
    if (at != t.end()) {
      mask |= escoba::bit_mesa(static_cast<int>(at - t.begin()));
      continue;
    }
    if (played) return false;
    played = n;
  }
  return true;
}

// On the table, in a hand or in a pile.
bool FollowedGame::known(int card) const {
  const escoba::cartas c(card);
  auto holds = [&c](const auto& list) { return std::find(list.begin(), list.end(), c) != list.end(); };
  if (holds(p_.cartaspuestas) || holds(p_.jugador(1)) || holds(p_.jugador(3))) return true;
  return std::any_of(p_.cartasganadas.begin(), p_.cartasganadas.end(), holds);
}

// The answer is the reason for a refusal, empty when no listed card is in play. Repeats inside the
// list are left to lee_cartas.
std::string FollowedGame::nuevas(const std::vector<int>& cards) const {
  for (int n : cards)
    if (known(n)) return "card " + std::to_string(n) + " dealt again";
  return {};
}

}  // namespace velmora::online
