/*
 * Turns server events into the replies a two-player escoba client owes, with no I/O of its own.
 * recibe() sorts an event by type; extension commands go to respuesta(), which updates hand, table
 * and turn, then acknowledges with an "estado" value or lets juega() choose a claim, a capture or
 * a discard. juega() leaves hand and table as they are: the relayed move alters them, and
 * esperando_ holds back a second move until then. The login event must come before the room join,
 * because the seat is found by the player id.
 */
#include "tools/game-load/jugador_online.h"

#include <algorithm>

#include "rules/posibilidades.h"

namespace velmora::load {

namespace pr = protocol;
using escoba::cartas;

namespace {

pr::Message extension(std::string cmd, pr::Object params) {
  return {std::string(pr::request::kExtension), {{"cmd", std::move(cmd)}, {"params", std::move(params)}}};
}

// Searches by valortotal; the -1 for a missing card is what lets quita() do nothing and
// muestra_jugada() spot the played card.
template <class Lista>
int posicion(const Lista& lista, int numero) {
  for (std::size_t i = 0; i < lista.size(); ++i)
    if (lista[i].valortotal == numero) return static_cast<int>(i);
  return -1;
}

template <class Lista>
void quita(Lista& lista, int numero) {
  if (int i = posicion(lista, numero); i >= 0) lista.erase_at(static_cast<std::size_t>(i));
}

std::vector<escoba::posibles> capturas(const escoba::mano_cartas& mano, const escoba::lista_cartas& mesa) {
  escoba::combinaciones combis;
  std::vector<escoba::posibles> out;
  escoba::calculaposibilidades(mesa, combis);
  escoba::rellenaposibilidades(mano, mesa, combis, out);
  return out;
}

// The cards under `clave`, as a hand or a table.
template <class Lista>
Lista lee_cartas(const pr::Object& params, const char* clave) {
  Lista lista;
  for (auto n : pr::get_int_array(params, clave).value_or(pr::IntArray{})) lista.push_back(cartas(static_cast<int>(n)));
  return lista;
}

// cartaspos[0] is the hand card and numcartas counts only the table cards after it, hence the <=:
// numcartas 2 gives three entries, hand card first.
pr::IntArray lista_de(const escoba::posibles& p) {
  pr::IntArray cartas{p.cartaspos[0].valortotal};
  for (int i = 1; i <= p.numcartas; ++i) cartas.push_back(p.cartaspos[i].valortotal);
  return cartas;
}

// The opening escobas leave an empty table: 15 on the table, or 30 whose
// first card makes 15 with another. Any other table stays.
bool apertura_barre(const escoba::lista_cartas& mesa) {
  // Values 10, 8, 7, 5 total 30 and 10 + 5 is 15, so that table is emptied; 8, 8, 8, 6 also totals
  // 30, but nothing makes 15 with the first 8, so it stays.
  const int suma = escoba::suma_valores(mesa);
  if (suma == 15) return true;
  if (suma != 30 || mesa.size() == 0) return false;
  for (std::size_t i = 1; i < mesa.size(); ++i)
    if (mesa[0].valor + mesa[i].valor == 15) return true;
  return false;
}

}  // namespace

JugadorOnline::JugadorOnline(AjustesJugador ajustes) : ajustes_(ajustes), azar_(ajustes.semilla) {}

// Keeps the player id, the counters, the refusals and the random sequence, which run across games.
// mesa_antes_ can stay stale because it is read only while descarte_rival_ is not 0.
void JugadorOnline::nueva_partida() {
  mano_ = {};
  cartaspuestas_ = {};
  descarte_rival_ = 0;
  asiento_ = turno_ = 0;
  empezada_ = terminada_ = esperando_ = false;
}

std::vector<pr::Message> JugadorOnline::recibe(const pr::Message& evento) {
  const auto& f = evento.fields;
  if (evento.type == pr::event::kLogin) {
    if (auto user = pr::get_object(f, "user")) mi_id_ = pr::get_int(*user, "id").value_or(0);
  } else if (evento.type == pr::event::kRoomJoin) {
    if (auto room = pr::get_object(f, "room")) return entra(*room);
  } else if (evento.type == pr::event::kRoomVariablesUpdate) {
    if (auto room = pr::get_object(f, "room")) sala(*room);
  } else if (evento.type == pr::event::kRequestError) {
    rechazos_.push_back(pr::get_text(f, "code").value_or("?"));
  } else if (evento.type == pr::event::kExtensionResponse) {
    auto cmd = pr::get_text(f, "cmd");
    auto params = pr::get_object(f, "params");
    if (cmd && params) return respuesta(*cmd, *params);
  }
  return {};
}

// Seated in a game room: the seat follows the player id, then "ready".
std::vector<pr::Message> JugadorOnline::entra(const pr::Object& room) {
  if (pr::get_text(room, "name").value_or("") == "The Lobby") return {};
  for (const pr::Object& user : pr::get<pr::ObjectArray>(room, "users").value_or(pr::ObjectArray{}))
    if (pr::get_int(user, "id") == mi_id_) asiento_ = pr::get_int(user, "player_id") == 2 ? 3 : 1;
  return {extension("ready", {{"okready", "ok"}})};
}

void JugadorOnline::sala(const pr::Object& room) {
  auto vars = pr::get_object(room, "vars").value_or(pr::Object{});
  if (auto turno = pr::get_int(vars, "turno")) turno_ = static_cast<int>(*turno);
  // A false "started" ends the game only if a true one came before, so a room that has not begun
  // yet is not taken for a finished one.
  if (auto started = pr::get_bool(vars, "started")) {
    if (*started) empezada_ = true;
    else if (empezada_) terminada_ = true;
  }
}

std::vector<pr::Message> JugadorOnline::respuesta(const std::string& cmd, const pr::Object& params) {
  auto turno = pr::get_int(params, "turno");
  // "ready1" brings a new hand only, so the table in play must survive it; the other two replace
  // the table as well.
  if (cmd == "ready" || cmd == "ready2" || cmd == "ready1") {
    nuevas_cartas(params, cmd != "ready1");
    return {estado(2)};
  }
  if (cmd == "repartido" || cmd == "recibidopasaturno") {
    if (turno) turno_ = static_cast<int>(*turno);
    return juega();
  }
  if (cmd == "recibidorenuncio" || cmd == "juegaordenador") return juega();
  if (cmd == "echacarta" || cmd == "echacartarenuncio") {
    auto cartas = pr::get_int_array(params, "cartasselecc").value_or(pr::IntArray{});
    cmd == "echacarta" ? muestra_jugada(cartas) : muestra_renuncio(cartas);
    return {estado(cmd == "echacarta" ? 6 : 10)};
  }
  if (cmd == "muestracuadro") return {estado(8)};
  if (cmd == "reanuda") return reanuda(params);
  if (cmd == "error") rechazos_.push_back(pr::get_text(params, "code").value_or("?"));
  return {};
}

void JugadorOnline::nuevas_cartas(const pr::Object& params, bool con_mesa) {
  mano_ = lee_cartas<escoba::mano_cartas>(params, "cartas");
  if (auto turno = pr::get_int(params, "turno")) turno_ = static_cast<int>(*turno);
  descarte_rival_ = 0;
  if (!con_mesa) return;
  cartaspuestas_ = lee_cartas<escoba::lista_cartas>(params, "cartaspuestas");
  if (apertura_barre(cartaspuestas_)) cartaspuestas_ = {};
}

// A relayed move: the card not on the table is the one played. It is this
// player's when its seat was to move, also when the server played for it.
void JugadorOnline::muestra_jugada(const pr::IntArray& lista) {
  // Must be read before esperando_ is cleared: that flag still marks the move as this player's if
  // turno_ has already passed to the other seat.
  const bool mia = esperando_ || turno_ == asiento_;
  esperando_ = false;
  ++relevadas_;
  int jugada = 0;
  // With 5 and 12 on the table, the list 7, 5, 12 gives 7 as the played card, wherever it stands
  // in the list.
  for (auto n : lista)
    if (posicion(cartaspuestas_, static_cast<int>(n)) < 0) jugada = static_cast<int>(n);
  if (mia) quita(mano_, jugada);
  descarte_rival_ = 0;
  // A single card is a discard. The table is copied before the card is added, since a claim has to
  // search the table as the opponent saw it.
  if (lista.size() == 1) {
    if (!mia) mesa_antes_ = cartaspuestas_, descarte_rival_ = jugada;
    cartaspuestas_.push_back(cartas(jugada));
    return;
  }
  // The played card is in this list too, but quita() skips it because it was never on the table.
  for (auto n : lista) quita(cartaspuestas_, static_cast<int>(n));
}

void JugadorOnline::muestra_renuncio(const pr::IntArray& lista) {
  esperando_ = false;
  for (auto n : lista) quita(cartaspuestas_, static_cast<int>(n));
  descarte_rival_ = 0;
}

// The capture the opponent's last discard missed, as the claim's card list.
std::optional<pr::IntArray> JugadorOnline::renuncio_abierto() const {
  if (!ajustes_.reclama || descarte_rival_ == 0) return std::nullopt;
  escoba::mano_cartas sola;
  sola.push_back(cartas(descarte_rival_));
  auto perdidas = capturas(sola, mesa_antes_);
  if (perdidas.empty()) return std::nullopt;
  pr::IntArray lista = lista_de(perdidas.front());
  // A search result 9, 3, 5 becomes 3, 5, 9.
  std::rotate(lista.begin(), lista.begin() + 1, lista.end());  // the discard, last on the table, last
  return lista;
}

// Back in a game after a drop: the hand and the table as the server has
// them, then whatever the server waits for from this seat. The opponent's
// "reanuda" has no params and asks nothing.
std::vector<pr::Message> JugadorOnline::reanuda(const pr::Object& params) {
  const auto turno = pr::get_int(params, "turno");
  if (!turno) return {};
  turno_ = static_cast<int>(*turno);
  mano_ = lee_cartas<escoba::mano_cartas>(params, "cartas");
  cartaspuestas_ = lee_cartas<escoba::lista_cartas>(params, "cartaspuestas");
  empezada_ = true;
  esperando_ = false;
  descarte_rival_ = 0;
  const std::string espera = pr::get_text(params, "espera").value_or("");
  if (espera == "echacarta") return juega();
  // Answers with the very signal the server names, so "estado8" sends 8; a text outside these four
  // gets no reply.
  for (int valor : {2, 6, 8, 10})
    if (espera == "estado" + std::to_string(valor)) return {estado(valor)};
  return {};
}

std::vector<pr::Message> JugadorOnline::juega() {
  // Several events can lead here for the same turn, so a move still waiting for its relay blocks
  // another. An empty hand must stop here too, as the random pick below divides by its size.
  if (turno_ != asiento_ || esperando_ || mano_.size() == 0) return {};
  esperando_ = true;
  // A claim goes before a move and takes its place in this call. Clearing the discard first means
  // the same miss is claimed once; the move follows when a later event calls juega() again.
  if (auto reclamo = renuncio_abierto()) {
    descarte_rival_ = 0;
    ++reclamaciones_;
    return {extension("echacartarenuncio", {{"envcartasrenuncio", *reclamo}})};
  }
  ++jugadas_;
  auto posibles = capturas(mano_, cartaspuestas_);
  std::uniform_real_distribution<double> azar;
  // The draw lies in [0, 1), so fallos 0.2 takes an open capture about 80 times in 100, 0 takes it
  // each time and 1 misses it each time.
  if (!posibles.empty() && azar(azar_) >= ajustes_.fallos) {
    const auto& elegida = posibles[azar_() % posibles.size()];
    return {extension("echacarta", {{"envcartasselecc", lista_de(elegida)}})};
  }
  // Reached with no capture open or with one missed on purpose; the card is random, so it may
  // itself be one that could have captured.
  const int carta = mano_[azar_() % mano_.size()].valortotal;
  return {extension("echacarta", {{"envcartasselecc", pr::IntArray{carta}}})};
}

// Builds the signal and also notes its value once, at first use, which gives estados() its order.
pr::Message JugadorOnline::estado(int valor) {
  if (std::find(estados_.begin(), estados_.end(), valor) == estados_.end()) estados_.push_back(valor);
  return {std::string(pr::request::kSetUserVariables), {{"vars", pr::Object{{"estado", valor}}}}};
}

}  // namespace velmora::load
