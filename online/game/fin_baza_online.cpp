// The end of a deal: the sweep, the deal points, the score table with its
// waiting timers, the next deal, and the way out after the last deal.
#include <string>

#include "online/game/convierteplayerid.h"
#include "online/game/partida_online.h"
#include "rules/mensajes.h"

namespace velmora::online {

namespace {
constexpr const char* kEsperando = "ESPERANDO RESTO JUGADORES";
constexpr double kMasAlta = 40;  // the countdown after the last deal stands higher

void stop(platform::Timer& t) {
  t.reset();
  t.detach_all();
}
}  // namespace

void PartidaOnline::muestrafinbaza() {
  if (!screen_ || terminada_) return malformed("muestracuadro", "no deal to score");
  const auto f = partida_.finbaza();
  if (!f) return malformed("muestracuadro", f.reason);
  view_->sweep(vista(f->asiento) + 1, sounds_.on());
  screen_->cuadroap(vista(turno_) + 1).idle();
  recuento();
  actualizapuntos2m(f->puntos);
  table::arm(timers_.timemuestratabla, [this] { muestratabladefm(); });
}

// The score table's rows are by seat, as the rules keep them.
void PartidaOnline::actualizapuntos2m(const escoba::resultado_puntuacion& r) {
  table::ScoreBox& box = screen_->cuadropuntos();
  for (int seat : {1, 3}) box.destaca(seat, r.destacados[seat - 1]);
  box.muestramano(r.puntuacionesmano, r.puntuacionestot);
}

void PartidaOnline::muestratabladefm() {
  screen_->muestrapuntos();
  screen_->tabla_bt().set_visible(false);
  const escoba::resultado_partida r = partida_.muestratabladef();
  if (!r.terminada) {
    screen_->muestrajnuevo(false, [this] { amanosiguientem(); });
    table::arm(timeavisanocontinua_, [this] { avisanocontinua(); });
    table::arm(timenocontinua_, [this] { nocontinua(); });
    return;
  }
  terminada_ = true;
  partidamultifinalizada_ = true;
  const bool propio = !r.empate && !r.ganadores.empty() && r.ganadores[0] == partida_.own_seat();
  std::string mensaje = escoba::kHaHabidoUnEmpate;
  if (propio) {
    mensaje = escoba::kHasGanado;
    hasganado_ = true;
    if (hooks_.cuenta_ganada) hooks_.cuenta_ganada();
  } else if (!r.empate) {
    mensaje = std::string(escoba::kHaGanadoElJugador) + (sala_ ? sala_->opponent().nombre : std::string{});
  }
  screen_->muestraganador(mensaje);
  screen_->muestrajnuevo(true, [this] { cargatablafinalm(); });
  table::arm(timeavisanosale_, [this] { avisacargatablafinal(); });
  table::arm(timenosale_, [this] { nocargatablafinal(); });
}

void PartidaOnline::avisanocontinua() { avisajuegapc(); }

void PartidaOnline::nocontinua() {
  // The warning clip goes first, then the same path as the button is taken.
  aviso_mc_.reset();
  amanosiguientem();
}

void PartidaOnline::avisacargatablafinal() {
  avisajuegapc();
  // A smaller y is higher on the screen. The clip may be absent, hence the test.
  if (aviso_mc_) aviso_mc_->object().set_y(aviso_mc_->object().y() - kMasAlta);
}

void PartidaOnline::nocargatablafinal() {
  aviso_mc_.reset();
  cargatablafinalm();
}

void PartidaOnline::amanosiguientem() {
  // The button and the timeout both end here, so it goes on only while jnuevo is up and the game
  // is not over.
  if (!screen_ || !screen_->jnuevo() || terminada_) return;
  // Both waiting timers stop, or the warning and the timeout would still fire during the next
  // deal.
  stop(timeavisanocontinua_);
  stop(timenocontinua_);
  paracuentas();
  set_info(kEsperando, textoinf4());
  screen_->quitajnuevo();
  screen_->nomuestratabla();
  screen_->tabla_bt().set_visible(true);
  view_->clear_piles();
  screen_->muestrabaraja(settings_.tipobar);
  estado(8);
}

// The result screen of a finished game leaves the room at once.
void PartidaOnline::cargatablafinalm() {
  if (!screen_ || !terminada_ || cargandotablafinal_) return;
  cargandotablafinal_ = true;
  paracuentas();
  paratimer();
  view_->clear_piles();
  screen_->nomuestratabla();
  screen_->quitajnuevo();
  if (client_->connected()) sal_al_lobby();
  if (hooks_.muestra_resultado) hooks_.muestra_resultado(hasganado_);
}

void PartidaOnline::nuevapartidam() {
  cargandotablafinal_ = false;
  if (hooks_.sondeosalida) hooks_.sondeosalida();
  if (!client_->connected()) {
    quitatablam();
    if (hooks_.menu) hooks_.menu();
    return;
  }
  if (hooks_.grupos) hooks_.grupos();
  client_->set_user_variables({{"nombre", protocol::Value(settings_.nombre)}, {"grupo", protocol::Value(0)}});
  client_->send_extension("inLobby", {{"listaamigos", protocol::Value(protocol::TextArray{})}});
  outgroup();
}

// "grupo" = 0, join the lobby, "outGroup" with the group left.
void PartidaOnline::sal_al_lobby() {
  client_->set_user_variables({{"grupo", protocol::Value(0)}});
  client_->join_room("The Lobby");
  outgroup();
}

// "outGroup" with the group this device's player was in.
void PartidaOnline::outgroup() {
  const int grupo = sala_ ? sala_->grupo : 0;
  client_->send_extension("outGroup", {{"outGroup", protocol::Value(std::to_string(grupo))}});
}

}  // namespace velmora::online
