#pragma once
// The document object `velmora`: it owns the whole state of the app as plain
// fields, grouped by subsystem (game state, online state, identity, screens,
// timers, sounds), and runs everything else. Constructing it and calling
// arranca() runs the start-up sequence, which ends in the main menu; from
// there the player reaches the options screen and a single-player table, the
// rules screens and the tutorial, and online play. Screens are screen objects
// kept in the screens group while shown and dropped when left.
//
// Deliberate choices:
// - The options of a single-player game (`numjugadores`, `dificultad`,
//   `tipounjugador`, `tipobar`) and the sound switch `musica` are one record
//   shared with the table (juego.opciones), so the in-game options and the
//   options screen never disagree.
// - The shared pacing timers of a game belong to the game at the table
//   (juego.partida); `paratimer` reaches them there.
// - The online button shows the sign-in notice `nofacebook` without an
//   account; with one it opens the connection screen. The rankings button
//   shows a notice of its own while no account is signed in.
// - The seat boxes are built with each table, not ahead in `velmora1`.
// - A screen left from one of its own buttons leaves the display at once but
//   is dropped on the next turn of the loop, never inside the tap.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/local_statistics.h"
#include "accounts/player_identity.h"
#include "accounts/rankings/eligepuntos.h"
#include "accounts/score_client.h"
#include "accounts/score_services.h"
#include "accounts/server_account_requests.h"
#include "accounts/tablarecord.h"
#include "online/game/partida_online.h"
#include "online/online_lobby.h"
#include "online/online_session.h"
#include "online/private_games.h"
#include "online/table_reconnect.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/loop/event_loop.h"
#include "platform/multiplayer/multiplayer_client.h"
#include "platform/services/notifications.h"
#include "platform/sound/sound.h"
#include "rules/random_source.h"
#include "shell/adverts.h"
#include "shell/app_notifications.h"
#include "shell/background_music.h"
#include "shell/lifecycle_responder.h"
#include "shell/pantalla1.h"
#include "shell/settings.h"
#include "shell/sign_in_sessions.h"
#include "shell/start_up.h"
#include "table/table_game.h"
#include "table/table_settings.h"
#include "tutorial/pantalla3.h"

namespace velmora::shell {

class pantopc;

// What the app runs on; it belongs to the caller (the app mode or a test) and
// outlives the document object.
struct AppPlatform {
  platform::EventLoop& loop;
  platform::Stage& stage;
  const platform::Library& library;
  platform::Sound& sound;
  escoba::random_source& random;
  StartUpServices start_up;
  platform::NotificationService& notifications;
  const Settings& settings;
  // Opens the store "zovori250" (in `velmora1`, once the notifications are set up).
  std::function<accounts::LocalStatistics()> open_store;
  // Debug trace lines, never shown to the player.
  std::function<void(const std::string&)> trace;
  // The score server's client needs: HTTP, the ID token, picture fetching.
  accounts::ScoreServices scores;
  // The game server's client of each connection attempt; empty: the WebSocket client.
  platform::MultiplayerClientFactory multiplayer;
};

class velmora {
 public:
  // Game state: the options of a single-player game and the game at the table.
  struct GameState {
    table::TableSettings opciones;              // numjugadores, dificultad, tipounjugador, tipobar, musica
    std::unique_ptr<table::TableGame> partida;  // the single-player game, while `pantalla` is 2
  };
  // Online state: the session with the game server and the lobby, made on
  // the first visit and kept for the run.
  struct OnlineState {
    std::unique_ptr<online::OnlineSession> sesion;
    std::unique_ptr<online::OnlineLobby> vestibulo;
    // Back to a game under way when the connection drops at its table.
    std::unique_ptr<online::TableReconnect> reconexion;
    // Private games: the invitation panel and the accept dialog.
    std::unique_ptr<online::PrivateGames> privada;
    // The notification of an invitation to a private game ("amigoaconectar").
    online::Subscription aviso_invitacion;
    // The online table (pantalla 8) while a game room is held, its hooks in
    // the dispatcher, and the record panel of its options sheet.
    std::unique_ptr<online::PartidaOnline> partida;
    std::vector<online::Subscription> registros_partida;
    std::unique_ptr<accounts::panelrecord> panel_record;
  };
  // The signed-in account, if any (at most one of the two flags is set).
  using PlayerIdentity = accounts::PlayerIdentity;
  struct Screens {
    unsigned pantalla = 0;  // screen code now shown: 0 start-up, 1 menu, 2 table, 4 options
    std::shared_ptr<platform::DisplayObject> raiz;  // the module's display; screens are its children
    platform::TextField* texto = nullptr;           // start-up errors, placed on the main display
    std::unique_ptr<pantalla1> pantallauno;
    std::unique_ptr<pantopc> pantallaopciones;
    std::unique_ptr<tutorial::pantalla3> pantinstr;
    std::shared_ptr<platform::DisplayObject> nofacebook;  // the sign-in notice of online play
    std::shared_ptr<platform::DisplayObject> aviso;       // any other notice, on top of the app
    std::shared_ptr<platform::DisplayObject> ios14pt;     // the tracking explanation
    std::unique_ptr<accounts::tablarecord> tablafinal;    // the result screen, over the table
    std::unique_ptr<accounts::eligepuntos> puntuaciones;  // the rankings, over the menu or a table
    std::vector<std::shared_ptr<platform::DisplayObject>> nointernet;  // no-internet notices on top
  };
  struct Sounds {
    platform::PlaybackId soundaplauso = 0;  // the result sound's channel
  };

  explicit velmora(AppPlatform host);
  ~velmora();
  velmora(const velmora&) = delete;
  velmora& operator=(const velmora&) = delete;

  // Start-up: the native services, the tracking question, adverts and their
  // consent where the device has them, the notifications and the store; ends
  // in the main menu once the services answer.
  void arranca();

  // Main menu and options.
  void cargapantallauno();
  void cargaopciones();
  void vuelvemenu_fn();
  void cargaopcionesmulti();
  void inst() { cargainstrucciones(); }
  void cargainstrucciones();
  // Starts a single-player game with the chosen options.
  void comienza_fn() { comienza_partida({}); }
  // How a game is started and left. `before_deal` runs once the game exists,
  // before it deals; `at_end` replaces the way back to the menu after
  // the end-of-game button (the game then stays until the next one starts).
  struct GameStart {
    std::function<void(table::TableGame&)> before_deal;
    std::function<void()> at_end;
  };
  // The one way a single-player game starts: it is counted as started in
  // `memoria` before the deal, and as won at its end.
  table::TableGame& comienza_partida(const GameStart& start);
  // Rankings of the signed-in account, over the menu (`puntosbt`) or over
  // the table that holds the result screen (`recordbt`); without an account
  // a notice says they need one.
  void cargapuntuaciones();
  void cargapuntuaciones1();
  // The result screen of a decided single-player game, and its way back to the menu.
  void cargatablafinal();
  void nuevapartida();
  // A request failed for lack of network: the no-internet notice on top.
  void errorcarga();
  // The connectivity probe failed as the player left an online game or its
  // result screen: every timer stopped, the online table down, the main menu.
  void errorcargasalir();
  // The score server's client; null when the app has no HTTP client.
  accounts::ScoreClient* clientepuntos() { return clientepuntos_.get(); }
  accounts::ScoreSession sesion_puntos() const;
  // Google sign-in from the menu or the result screen, sign-out, and sign-out
  // with deletion (its dialog first). The names are the game's own, kept from
  // a time when the first sign-in was another provider's.
  void logfacebook();
  void logoutfacebook();
  void salirborrargooglefn();
  void logApple();
  void salirapplefn();
  void salirborrarapplefn();
  SignInSessions& sesiones() { return sesiones_; }

  // Foreground and background.
  void onActivate() { ciclo_.onActivate(); }
  void onDeactivate() { ciclo_.onDeactivate(); }

  // Plays a sound effect of the app at its volume, only while sound is on.
  void suena(std::string_view nombre, double volumen);
  // Stops every pacing timer of the game at the table, if any.
  void paratimer();

  // The app fields.
  GameState juego;
  OnlineState online;
  PlayerIdentity identidad;
  Screens pantallas;
  Sounds sonidos;

  bool musica() const { return juego.opciones.musica; }
  bool activa() const { return ciclo_.activa(); }
  bool isAndroid() const { return start_up_.isAndroid(); }
  // `memoria`, the local statistics: null until the store is open.
  accounts::LocalStatistics* memoria() { return memoria_.get(); }
  BackgroundMusic& background_music() { return musica_; }
  Adverts& anuncios() { return anuncios_; }
  StartUp& start_up() { return start_up_; }
  AppPlatform& app_platform() { return p_; }
  const platform::Library& library() const { return p_.library; }

 private:
  StartUpHooks start_up_hooks();
  table::TableHooks ganchos_mesa();
  void quita_pantallas();
  // The options screen; `comienza` is its start button.
  void abre_opciones(std::function<void()> comienza);
  void prepara_online();
  void cargapantalla2();
  online::OnlinePlayer jugador_online() const;
  void sienta_online(const protocol::Object& room);
  online::PartidaOnlineHooks ganchos_online();
  std::unique_ptr<online::TableReconnect> reconexion_online();
  void muestra_resultado_online(bool hasganado);
  void sal_de_resultado_online();
  void panel_record_online(platform::DisplayObject& hoja);
  void quita_partida_online();
  void quita_tablafinal();
  void quita_puntuaciones();
  // The rankings entry screen of the signed-in account, added to `donde`.
  void abre_puntuaciones(platform::DisplayObject& donde);
  void quita_mesa_de_conexion_vieja();
  void vuelve_de_mesa();
  void signInHandler(const platform::GoogleUser& user);
  void signOutHandler();
  void errorHandlerGoogle(const platform::ServiceError& error);
  accounts::SignInHooks vista_sesion();
  void rellena_jugador();
  void carga_foto_jugador();
  SignInState estado_sesion() const;
  // A notice of the library on top of the app (or in `donde`); `toque_cierra`:
  // a tap anywhere removes it.
  void muestra_aviso(std::shared_ptr<platform::DisplayObject>& campo, std::string_view nombre,
                     bool toque_cierra = true, platform::DisplayObject* donde = nullptr);
  void quita_aviso(std::shared_ptr<platform::DisplayObject>& campo);
  void muestra_nofacebook();
  void al_cerrar_instrucciones();
  void muestraIos14pt();
  void anadeTexto(const std::string& linea);
  void traza(const std::string& linea) const;

  AppPlatform p_;
  std::unique_ptr<accounts::LocalStatistics> memoria_;
  std::unique_ptr<accounts::ScoreClient> clientepuntos_;
  BackgroundMusic musica_;
  LifecycleResponder ciclo_;
  AppNotifications notificaciones_;
  Adverts anuncios_;
  StartUp start_up_;
  accounts::ServerAccountRequests cuenta_;
  SignInSessions sesiones_;
  bool pidio_login_ = false;  // the player pressed the sign-in button
  std::uint64_t numpartida_ = 0;  // games started, so a late photo finds its own game
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::shell
