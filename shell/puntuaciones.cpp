// The document object's score operations: the result screen of a decided
// single-player game, the rankings over the menu or the table, and the
// no-internet notice.
#include "accounts/rankings/eligepuntos.h"
#include "platform/sound/sound_names.h"
#include "shell/velmora.h"
#include "platform/loop/release_later.h"

namespace velmora::shell {

namespace {
constexpr double kVolumenResultado = 0.1;
}

accounts::ScoreSession velmora::sesion_puntos() const {
  accounts::ScoreSession s;
  s.conectadoGoogle = identidad.conectadoGoogle;
  s.conectadoIos = identidad.conectadoIos;
  s.yo = {identidad.myname, identidad.myemail, identidad.myphoto, identidad.myidApple};
  return s;
}

void velmora::cargatablafinal() {
  if (!juego.partida || pantallas.tablafinal) return;
  const escoba::partida& p = juego.partida->partida();
  if (p.hasganado && musica()) sonidos.soundaplauso = p_.sound.play(platform::kSoundResultado, kVolumenResultado);
  const std::string dificultad(escoba::texto(p.ajustes.dificultad));
  const std::string tipounjugador(escoba::texto(p.ajustes.tipounjugador));
  accounts::TablaFinal datos;
  datos.tipo = accounts::score_kind_of_texts(dificultad, tipounjugador);
  datos.hasganado = p.hasganado;
  if (memoria_) datos.stats = accounts::game_counts_of(*memoria_, dificultad, tipounjugador);
  datos.sesion = sesion_puntos();
  accounts::TablaRecordHooks h;
  h.menubt = [this] { nuevapartida(); };
  h.recordbt = [this] { cargapuntuaciones1(); };
  h.logfacebook = [this] { logfacebook(); };
  if (estado_sesion().apple_available) h.logApple = [this] { logApple(); };
  h.errorcarga = [this] { errorcarga(); };
  pantallas.tablafinal = std::make_unique<accounts::tablarecord>(p_.library, clientepuntos(), std::move(datos),
                                                                 std::move(h));
  if (auto* mesa = juego.partida->pantallados()) mesa->root().add_child(pantallas.tablafinal->pantalla());
}

// `menubt` of the result screen: back to the main menu; the table goes with it.
void velmora::nuevapartida() {
  if (sonidos.soundaplauso != 0) p_.sound.stop(sonidos.soundaplauso);
  sonidos.soundaplauso = 0;
  quita_puntuaciones();
  quita_tablafinal();
  vuelve_de_mesa();
}

// The result screen leaves the stage now and goes on the next turn of the
// loop, since its own button handler may be what asked.
void velmora::quita_tablafinal() {
  if (pantallas.tablafinal) pantallas.tablafinal->pantalla()->remove_from_parent();
  platform::release_later(p_.loop, std::move(pantallas.tablafinal));
}

// Rankings opened over a table go with it; over the menu, with their own button.
void velmora::quita_puntuaciones() {
  if (pantallas.puntuaciones) pantallas.puntuaciones->pantalla()->remove_from_parent();
  platform::release_later(p_.loop, std::move(pantallas.puntuaciones));
}

// On top of everything the app shows, tables included.
void velmora::errorcarga() {
  auto& avisos = pantallas.nointernet;
  std::erase_if(avisos, [](const auto& a) { return !a->parent(); });  // tapped away
  avisos.push_back(accounts::muestra_nointernet(p_.library, p_.stage));
}

void velmora::cargapuntuaciones() { abre_puntuaciones(*pantallas.raiz); }

// Over the table that holds the result screen (single-player or online), so
// leaving them shows that screen again.
void velmora::cargapuntuaciones1() {
  table::TableScreen* mesa = nullptr;
  if (pantallas.pantalla == 2 && juego.partida) mesa = juego.partida->pantallados();
  if (pantallas.pantalla == 8 && online.partida) mesa = online.partida->pantallacincom();
  if (!mesa) return cargapuntuaciones();
  abre_puntuaciones(mesa->root());
}

void velmora::abre_puntuaciones(platform::DisplayObject& donde) {
  if (!sesion_puntos().account()) return muestra_aviso(pantallas.aviso, "avisopuntos");
  if (pantallas.puntuaciones) return;
  accounts::RankingsContext ctx{p_.loop, p_.library, clientepuntos(), &p_.scores.fetch_picture, sesion_puntos()};
  pantallas.puntuaciones =
      std::make_unique<accounts::eligepuntos>(ctx, *ctx.session.account(), [this] { quita_puntuaciones(); });
  donde.add_child(pantallas.puntuaciones->pantalla());
}

}  // namespace velmora::shell
