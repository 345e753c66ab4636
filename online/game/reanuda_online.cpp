// Back at the table after a dropped connection or a refused move: the
// server's "reanuda" describes the deal as it stands, and the table is drawn
// again from it (hands, table, piles, escobas, totals) before play goes on
// where the server waits.
#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "table/card_geometry.h"

namespace velmora::online {

void PartidaOnline::reanuda(const protocol::Object& params) {
  if (params.empty()) {  // the opponent is back
    if (screen_) set_info("", "");
    return;
  }
  pidiendo_mesa_ = false;
  const auto r = read_resumed_deal(params);
  if (!r || !sala_) return malformed("reanuda", "state of the deal");
  if (!compromiso_) reparto_a_medias_ = protocol::get_int(params, "reparto");
  FollowedGame seguida;
  seguida.empieza(own_player_id() == 2 ? 3 : 1);
  if (const auto drawn = seguida.reanuda(*r); !drawn) return malformed("reanuda", drawn.reason);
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
  pide_mesa();
}

// Once until the answer comes: a table out of step is drawn again.
void PartidaOnline::pide_mesa() {
  if (!screen_ || pidiendo_mesa_) return;
  pidiendo_mesa_ = true;
  std::optional<std::int64_t> room;
  if (sala_) room = sala_->id;
  client_->send_extension("reanuda", {}, room);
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
