// The online table of the interactive app: made when the player sits in a
// game room from the lobby, dropped on the next turn of the loop when the
// game goes back to the lobby or the menu (never inside its own handler).
#include "accounts/panelrecord.h"
#include "accounts/score_routes.h"
#include "online/registra_partida.h"
#include "platform/loop/release_later.h"
#include "platform/sound/named_playbacks.h"
#include "platform/sound/sound_names.h"
#include "shell/velmora.h"

namespace velmora::shell {

namespace {
constexpr double kVolumenResultado = 0.1;
constexpr const char* kMulti = "multi";

// The sheet's won-games panel is hidden online, but holds the online count.
void pon_ganadas(platform::DisplayObject& hoja, std::uint32_t ganadas) {
  auto* panel = hoja.find("puntuacion");
  auto* puntos = panel ? panel->find("puntos") : nullptr;
  if (auto* texto = puntos ? puntos->find_as<platform::TextField>("puntos") : nullptr)
    texto->set_text(std::to_string(ganadas));
}

// Sounds play only with sound on; a countdown stopped early stops its own
// sound, by the name it played it with.
void pon_sonidos(online::PartidaOnlineHooks& h, platform::Sound& sound, std::function<bool()> musica) {
  auto sonando = std::make_shared<platform::NamedPlaybacks>(sound);
  h.play_sound = [sonando, musica = std::move(musica)](std::string_view nombre, double volumen) {
    if (musica()) sonando->play(nombre, volumen);
  };
  h.stop_sound = [sonando](std::string_view nombre) { sonando->stop(nombre); };
}

// The connectivity probe with its failure handler, which a probe that fails
// after the app is gone never reaches.
std::function<void()> sondea(std::function<accounts::ScoreClient*()> cliente, std::weak_ptr<bool> vivo,
                             std::function<void()> fallo) {
  return [cliente = std::move(cliente), vivo = std::move(vivo), fallo = std::move(fallo)] {
    if (auto* c = cliente()) c->probe([vivo, fallo] {
      if (vivo.lock()) fallo();
    });
  };
}
}  // namespace

void velmora::sienta_online(const protocol::Object& room) {
  auto* cliente = online.sesion ? online.sesion->client() : nullptr;
  if (!cliente) return;
  const auto sala = online::read_game_room(room, online.sesion->user_id());
  if (!sala) return traza("the game room does not hold this player");
  // Back in the room of the game on the table (a reconnect): it goes on there.
  auto* mesa = online.partida.get();
  if (mesa && mesa->en_mesa() && mesa->sala() && mesa->sala()->id == sala->id) return mesa->set_sala(*sala);
  quita_partida_online();
  juego.opciones.nombre = identidad.myname;
  online.partida = std::make_unique<online::PartidaOnline>(p_.stage, p_.library, *cliente, p_.random, juego.opciones,
                                                           ganchos_online());
  online.partida->set_sala(*sala);
  online.registros_partida = online::registra_partida(online.sesion->router(), *online.partida,
                                                      [this] { return online.sesion->user_id(); });
}

online::PartidaOnlineHooks velmora::ganchos_online() {
  online::PartidaOnlineHooks h;
  pon_sonidos(h, p_.sound, [this] { return musica(); });
  h.detener_musica = [this] { musica_.stop(); };
  h.cuenta_jugada = [this] {
    if (memoria_) memoria_->count_started(kMulti, "");
  };
  h.cuenta_ganada = [this] {
    if (memoria_) memoria_->count_won(kMulti, "");
  };
  // Only a "ready" that starts a game gets here: the room list where the
  // player waited gives way to the table, and in the background the
  // game-start notification is posted.
  h.partida_empezada = [this] {
    if (online.vestibulo) online.vestibulo->leave_screen();
    pantallas.pantalla = 8;
    anuncios_.request_interstitial();
    notificaciones_.post_game_started();
  };
  h.muestra_resultado = [this](bool hasganado) { muestra_resultado_online(hasganado); };
  h.carga_foto = p_.scores.fetch_picture;
  h.grupos = [this] {
    quita_partida_online();
    if (online.vestibulo) online.vestibulo->cargapantallatres();
  };
  h.menu = [this] {
    quita_partida_online();
    cargapantallauno();
  };
  h.musica_cambiada = [this](bool on) {
    if (!on) musica_.stop();
  };
  h.opciones_abiertas = [this](platform::DisplayObject& hoja) {
    if (memoria_) pon_ganadas(hoja, memoria_->won(kMulti, ""));
    panel_record_online(hoja);
  };
  h.sondeo = sondea([this] { return clientepuntos(); }, alive_, [this] { errorcarga(); });
  // A probe that fails after another game has begun speaks of a game left
  // long ago: the new one stays. The token lives as long as this table.
  auto esta_mesa = std::make_shared<bool>(true);
  auto sale = sondea([this] { return clientepuntos(); }, alive_, [this, mesa = std::weak_ptr<bool>(esta_mesa)] {
    if (!mesa.expired() || !online.partida) return errorcargasalir();
    traza("errorcargasalir of a game left before this one: ignored");
  });
  h.sondeosalida = [sale = std::move(sale), esta_mesa] { sale(); };
  h.log = [this](const std::string& l) { traza(l); };
  return h;
}

// Given up, the table stays as a lost connection leaves it: no timer runs,
// and its exit button, finding no connection, leads to the main menu.
std::unique_ptr<online::TableReconnect> velmora::reconexion_online() {
  online::TableReconnectHooks h;
  h.at_table = [this] { return online.partida && online.partida->en_juego(); };
  h.trouble = [this] { online.partida->avisaqueloechamosotro(); };
  h.new_client = [this](platform::MultiplayerClient& c) { online.partida->set_client(c); };
  h.login = [this](platform::MultiplayerClient&) { online.vestibulo->reloguea(); };
  h.log = [this](const std::string& l) { traza(l); };
  const auto ventana = static_cast<platform::TimeMs>(p_.settings.game_rejoin_window_s) * 1000;
  return std::make_unique<online::TableReconnect>(p_.loop, *online.sesion, ventana, std::move(h));
}

void velmora::muestra_resultado_online(bool hasganado) {
  auto* mesa = online.partida ? online.partida->pantallacincom() : nullptr;
  if (!mesa || pantallas.tablafinal) return;
  if (hasganado && musica()) sonidos.soundaplauso = p_.sound.play(platform::kSoundResultado, kVolumenResultado);
  accounts::TablaFinal datos;
  datos.tipo = accounts::score_kind_of_texts(kMulti, "");
  datos.hasganado = hasganado;
  if (memoria_) datos.stats = accounts::game_counts_of(*memoria_, kMulti, "");
  datos.sesion = sesion_puntos();
  // The game has just left its room for the lobby: that join must not bring
  // the groups screen up behind this one.
  auto* cliente = online.sesion ? online.sesion->client() : nullptr;
  if (online.vestibulo && cliente && cliente->connected()) online.vestibulo->set_cargandotablafinal(true);
  accounts::TablaRecordHooks h;
  h.menubt = [this] { sal_de_resultado_online(); };
  h.recordbt = [this] { cargapuntuaciones1(); };
  h.errorcarga = [this] { errorcarga(); };
  pantallas.tablafinal =
      std::make_unique<accounts::tablarecord>(p_.library, clientepuntos(), std::move(datos), std::move(h));
  mesa->root().add_child(pantallas.tablafinal->pantalla());
}

// The result screen's menu button: the interstitial of an online game, then
// the lobby's groups (or the menu without a connection).
void velmora::sal_de_resultado_online() {
  if (sonidos.soundaplauso != 0) p_.sound.stop(sonidos.soundaplauso);
  sonidos.soundaplauso = 0;
  quita_puntuaciones();
  quita_tablafinal();
  anuncios_.cargaintersticialmulti();
  if (online.partida) online.partida->nuevapartidam();
}

void velmora::panel_record_online(platform::DisplayObject& hoja) {
  const auto cuenta = sesion_puntos().account();
  if (!cuenta) return;
  const char* nombre = *cuenta == accounts::AccountKind::google ? "googlenofriends1" : "applenofriends1";
  online.panel_record = std::make_unique<accounts::panelrecord>(
      p_.library, nombre, clientepuntos(), *cuenta, accounts::score_kind_of_texts(kMulti, ""), sesion_puntos().key());
  hoja.add_child(online.panel_record->objeto());
}

void velmora::quita_mesa_de_conexion_vieja() {
  if (!online.partida) return;
  quita_puntuaciones();
  quita_tablafinal();
  quita_partida_online();
}

// The probe failed as the player left an online game or its result screen:
// full stop, the table down, and the main menu. The lobby is left as its own
// exit leaves it (disconnected): the lobby join on its way, or the groups
// screen that already replaced the table, would otherwise come over the menu.
void velmora::errorcargasalir() {
  paratimer();
  if (online.partida) online.partida->paracuentas();
  quita_puntuaciones();
  quita_tablafinal();
  if (online.partida && online.partida->en_mesa()) online.partida->quitatablam();
  quita_partida_online();
  if (online.vestibulo) return online.vestibulo->salirm();
  cargapantallauno();
}

void velmora::quita_partida_online() {
  online.registros_partida.clear();
  if (online.partida) online.partida->paratimer();
  platform::release_later(p_.loop, std::move(online.panel_record));
  platform::release_later(p_.loop, std::move(online.partida));
  if (pantallas.pantalla == 8) pantallas.pantalla = 0;
}

}  // namespace velmora::shell
