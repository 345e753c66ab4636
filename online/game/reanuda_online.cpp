// Back at the table after a dropped connection or a refused move: the
// server's "reanuda" describes the deal as it stands, and the table is drawn
// again from it (hands, table, piles, escobas, totals) before play goes on
// where the server waits.
#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "table/card_geometry.h"

namespace velmora::online {

namespace {
// Four per-seat numbers (seats 1..4) at view indexes, 0 when missing.
std::optional<std::array<int, 4>> por_asiento(const protocol::Object& o, std::string_view key) {
  const auto list = protocol::get_int_array(o, key);
  if (!list || list->size() != 4) return std::nullopt;
  std::array<int, 4> out{};
  for (int i = 0; i < 4; ++i) out[i] = static_cast<int>((*list)[i]);
  return out;
}

// A list of cards that may be empty; nullopt when missing or malformed.
std::optional<std::vector<int>> lista(const protocol::Object& o, std::string_view key) {
  const auto raw = protocol::get_int_array(o, key);
  if (!raw) return std::nullopt;
  if (raw->empty()) return std::vector<int>{};
  return lee_cartas(o, key);
}

// No card may be in two places at once.
bool distintas(const std::vector<const std::vector<int>*>& lists) {
  std::array<bool, 41> seen{};
  for (const auto* l : lists)
    for (int n : *l) {
      if (seen[n]) return false;
      seen[n] = true;
    }
  return true;
}

std::optional<Reanudacion> lee_reanudacion(const protocol::Object& o) {
  const auto turno = lee_asiento(o), mano = lee_asiento(o, "mano");
  const auto numbaza = protocol::get_int(o, "numbaza"), otro = protocol::get_int(o, "numcartasotro");
  const auto escobas = por_asiento(o, "escobas"), totales = por_asiento(o, "puntuacionestot");
  const auto espera = protocol::get_text(o, "espera");
  const auto cartas = lista(o, "cartas"), mesa = lista(o, "cartaspuestas");
  const auto ganadas1 = lista(o, "ganadas1"), ganadas3 = lista(o, "ganadas3");
  if (!turno || !mano || !numbaza || *numbaza < 1 || *numbaza > 6 || !otro || *otro < 0 || *otro > 3 || !escobas ||
      !totales || !espera || !cartas || cartas->size() > 3 || !mesa || !ganadas1 || !ganadas3 ||
      !distintas({&*cartas, &*mesa, &*ganadas1, &*ganadas3}))
    return std::nullopt;
  Reanudacion r{*turno,    *mano,    static_cast<int>(*numbaza), static_cast<int>(*otro), *cartas, *mesa,
                *ganadas1, *ganadas3, *escobas, *totales,  *espera};
  // Kept by servers that know them; without them no claim is open and the
  // sweep goes to the postre.
  r.ultimoganador = lee_asiento(o, "ultimoganador").value_or(0);
  r.ultimojugador = lee_asiento(o, "ultimojugador").value_or(0);
  r.renunciable = protocol::get_bool(o, "renunciable").value_or(false);
  return r;
}
}  // namespace

void PartidaOnline::reanuda(const protocol::Object& params) {
  if (params.empty()) {  // the opponent is back
    if (screen_) set_info("", "");
    return;
  }
  const auto r = lee_reanudacion(params);
  if (!r || !sala_) return malformed("reanuda", "state of the deal");
  PartidaSeguida seguida;
  seguida.empieza(own_player_id() == 2 ? 3 : 1);
  if (const auto drawn = seguida.reanuda(*r); !drawn) return malformed("reanuda", drawn.motivo);
  paratimer();
  paracuentas();
  quitatablam();
  partida_ = seguida;
  build_screen();
  for (int v : {0, 2}) screen_->cuadroap(v + 1).object()->set_visible(true);
  turno_ = r->turno;
  cartaenviada_ = {};
  jugada_.reset();
  renuncio_.reset();
  abriendo_ = false;
  jugada_pendiente_.reset();
  partidamultifinalizada_ = terminada_ = false;
  redibuja(r->cartas, r->numcartasotro, r->mesa, {r->ganadas1, r->ganadas3});
  recuento();
  screen_->cuadropuntos().muestramano({}, partida_.partida().puntuacionestot);
  muestraescobas();
  sigue_tras_reanudar(r->espera);
}

void PartidaOnline::rechazada(const protocol::Object& params) {
  const std::string cmd = protocol::get_text(params, "cmd").value_or("");
  if (cmd != "echacarta" && cmd != "echacartarenuncio") return;
  if (hooks_.log) hooks_.log("the server refused " + cmd + ": " + protocol::get_text(params, "code").value_or("?"));
  if (!screen_) return;
  std::optional<std::int64_t> room;
  if (sala_) room = sala_->id;
  client_.send_extension("reanuda", {}, room);
}

void PartidaOnline::redibuja(const std::vector<int>& cartas, int numcartasotro, const std::vector<int>& mesa,
                             const std::array<std::vector<int>, 2>& ganadas) {
  view_->clear_cards();
  for (int i = 0; i < 2; ++i) {
    const int v = vista(i == 0 ? 1 : 3);
    for (int n : ganadas[i]) view_->put_on_table(view_->create_card(n));
    view_->sweep(v + 1, false);
  }
  for (std::size_t k = 0; k < cartas.size(); ++k) {
    table::CardView& c = view_->create_card(cartas[k]);
    view_->put_in_hand(1, c);
    c.place(table::hand_slot(1, static_cast<int>(k)));
    c.show_picture(table::face_picture(cartas[k], settings_.tipobar));
  }
  for (int k = 0; k < numcartasotro; ++k) {
    table::CardView& c = view_->create_card(escoba::kCartaOculta + k);
    view_->put_in_hand(3, c);
    c.place(table::hand_slot(3, k));
  }
  for (int n : mesa) {
    table::CardView& c = view_->create_card(n);
    view_->put_on_table(c);
    c.show_picture(table::face_picture(n, settings_.tipobar));
  }
  view_->relayout();
  screen_->muestrabaraja(settings_.tipobar);
}

// Play goes on where the server waits: a move of the seat to play, or this
// device's progress signal.
void PartidaOnline::sigue_tras_reanudar(const std::string& espera) {
  if (espera == "echacarta") return comienzabazam();
  if (espera == "estado2") return estado(2);
  if (espera == "estado6") return estado(6);
  if (espera == "estado8") return estado(8);
  if (espera == "estado10") return estado(10);
  malformed("reanuda", "waits for " + espera);
}

}  // namespace velmora::online
