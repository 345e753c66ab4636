#pragma once
// An online game on the table view. The game server deals, orders the turns
// and relays every move; this device shows the deal, lets its own player
// move when the server says so, follows the game on the rules engine
// (`FollowedGame`) and shows what the rules make of every step, and reports
// its progress with the user variable "estado" (2 after a deal, 6 after a
// move, 8 after the score table, 10 after a claim). It also shows the
// server's stall warnings and verdicts, makes the substitute move when told
// to, and carries the in-game chat, the options sheet and the exit dialog.
//
// The table view numbers its seats 1..4 as the screen shows them: view 0
// (this device's player) is screen seat 1, view 2 (the opponent) screen
// seat 3. The server's seats 1 and 3 map to views by `convierteplayerid`.
//
// Deliberate choices:
// - The own chat messages are told apart by the sender's user id, not by
//   "nombre": two players who share a name must still see each other.
// - A relayed move is checked by the rules before it is shown: every listed
//   card must be where the move says (one card from the mover's hand, the
//   rest on the table); a move that is not is logged and ignored.
// - A move or claim of this device that the server refuses ("error"), and a
//   relayed one that does not fit the game followed here, make it ask for
//   the table again ("reanuda") and draw it as the server keeps it, so its
//   player plays on instead of waiting for the substitute.
// - The rules apply a step at once; the seat boxes' escoba counts follow the
//   banners (the second opening escoba shows when it is taken).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/game/comandos_partida.h"
#include "online/game/followed_game.h"
#include "online/game/game_room.h"
#include "online/widgets/cuenta_atras.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "platform/multiplayer/multiplayer_client.h"
#include "rules/random_source.h"
#include "table/exit_dialog.h"
#include "table/human_selection.h"
#include "table/options_sheet.h"
#include "table/pacing_timers.h"
#include "table/table_screen.h"
#include "table/table_settings.h"
#include "table/table_sheets.h"
#include "table/table_sounds.h"
#include "table/table_turn.h"
#include "table/table_view.h"

namespace velmora::online {

struct PartidaOnlineHooks {
  std::function<void(std::string_view, double)> play_sound;
  std::function<void(std::string_view)> stop_sound;
  std::function<void()> detener_musica;
  // The stored counts `partidasjugadasmult` and `ganadasmult`, saved at once.
  std::function<void()> cuenta_jugada;
  std::function<void()> cuenta_ganada;
  // A game began ("ready"): the interstitial request and, in the background,
  // the notification of a game start.
  std::function<void()> partida_empezada;
  // The result screen of the online kind, after the room was left.
  std::function<void(bool hasganado)> muestra_resultado;
  // The groups screen of the lobby (it tears the table down).
  std::function<void()> grupos;
  // The main menu, after the table was torn down.
  std::function<void()> menu;
  std::function<void(bool)> musica_cambiada;
  // The options sheet opened over the game: the record panel of the online
  // kind for the signed-in account goes on it.
  std::function<void(platform::DisplayObject& sheet)> opciones_abiertas;
  // The connectivity probe: with the options sheet (a failure shows the
  // no-internet notice), and as the player leaves the game or its result
  // screen (a failure runs `errorcargasalir`: full stop, table down, menu).
  std::function<void()> sondeo;
  std::function<void()> sondeosalida;
  // Fetches a seat's photo for its seat box and the score table's head.
  platform::FetchPicture carga_foto;
  // Trace lines (a malformed command, a failed check); never shown.
  std::function<void(const std::string&)> log;
};

// Handlers of the game's commands, by command name, for the dispatcher.
using CommandHandler = std::function<void(const protocol::Object& params)>;
using CommandHandlers = std::vector<std::pair<std::string, CommandHandler>>;

class PartidaOnline {
 public:
  PartidaOnline(platform::Stage& stage, const platform::Library& library, platform::MultiplayerClient& client,
                escoba::random_source& rnd, table::TableSettings& settings, PartidaOnlineHooks hooks);
  ~PartidaOnline();
  PartidaOnline(const PartidaOnline&) = delete;
  PartidaOnline& operator=(const PartidaOnline&) = delete;

  // Every command this flow answers, for registering with the dispatcher.
  CommandHandlers comandos();
  // The game room, from its room join; its "turno" from room updates.
  void set_sala(GameRoom sala) { sala_ = std::move(sala); }
  void actualiza_sala(const protocol::Object& room);
  const std::optional<GameRoom>& sala() const { return sala_; }

  // The server's messages (section names as the game calls them).
  void startGame(const protocol::Object& params);
  void startGame1(const protocol::Object& params);
  void startGame2(const protocol::Object& params);
  void yarepartido(const protocol::Object& params);
  void muestraechacarta(const protocol::Object& params);
  void recibidopasaturno(const protocol::Object& params);
  void muestraechacartarenuncio(const protocol::Object& params);
  void continuatrasrenuncio();
  // Back after a dropped connection (params: the deal as it stands), or the
  // opponent is (no params).
  void reanuda(const protocol::Object& params);
  // The server refused this device's move or claim: the table is asked for
  // again, and the "reanuda" that answers draws it as the server keeps it.
  void rechazada(const protocol::Object& params);
  // The shuffle commitment before a deal, and its reveal after it.
  void barajacompromiso(const protocol::Object& params);
  void barajarevela(const protocol::Object& params);
  // A revealed deck did not match its commitment in this game.
  bool barajamala() const { return baraja_mala_; }
  void muestrafinbaza();
  void avisajuegapc();
  void avisajuegapc2();
  void juegapcm();
  void avisaqueloechamos();
  void avisaqueloechamosotro();
  void loechamos();
  void muestraabandona();
  void teechamos();
  // The connection ended: the table stays, with no timer or countdown running.
  void conexionperdida();
  // A new connection took over from the lost one (a reconnect at the table).
  void set_client(platform::MultiplayerClient& client) { client_ = &client; }
  // "The Lobby" joined: the table goes, unless a result screen stands over it.
  void lobby_unido();
  // The client's public-message event.
  void muestrachatpr(const protocol::Object& sender, const std::string& text);

  // The keyboard at the table, as at the single-player table; the open chat
  // keeps the keys for its own line. True when the key meant something here.
  bool key(const platform::KeyEvent& e);
  // The window is being closed: ask first, with the exit dialog. False when
  // there is no table to ask from (none, or the result screen stands over it).
  bool request_exit();
  table::KeyboardFocus* foco() const { return turn_ ? &turn_->focus() : nullptr; }

  // The own player's controls.
  void tirarcm();
  void renunciarcm();
  void amanosiguientem();
  void cargatablafinalm();
  // The result screen's menu button: back to the lobby's groups, or to the
  // main menu without a connection.
  void nuevapartidam();
  void chatpr();
  void enviarchatpr();
  void cerrarchatpr();
  void cerrarchatpr_mc();
  void salirm1();
  void salirmsi();
  void opcm();

  // Stops every game timer and detaches their handlers.
  void paratimer();
  // Stops the own and the opponent's countdowns, if on show.
  void paracuentas();
  // The online table taken down (also when a new game starts over it).
  void quitatablam();

  // State, for the app and for tests.
  bool en_mesa() const { return screen_ != nullptr; }
  // A game under way at the table: neither decided, left nor under its result screen.
  bool en_juego() const { return screen_ && !partidamultifinalizada_ && !cargandotablafinal_; }
  int own_player_id() const { return sala_ ? sala_->own_player_id : 1; }
  int turno() const { return turno_; }
  int mano() const { return partida_.partida().mano; }
  int numbaza() const { return partida_.partida().numbaza; }
  bool renunciable() const { return partida_.partida().renunciable; }
  bool cartaenviada(int seat) const { return cartaenviada_[seat - 1]; }
  bool partidamultifinalizada() const { return partidamultifinalizada_; }
  bool hasganado() const { return hasganado_; }
  bool aviso() const { return aviso_mc_ != nullptr; }
  bool aviso2() const { return aviso_mc2_ != nullptr; }
  CuentaAtras* aviso_mc() const { return aviso_mc_.get(); }
  CuentaAtras* aviso_mc2() const { return aviso_mc2_.get(); }
  // By view: the own player's at 0, the opponent's at 2.
  std::array<int, 4> puntuacionestot() const;
  std::array<escoba::contadores, 4> puntuaciones() const;
  const FollowedGame& partida() const { return partida_; }
  std::string textoinf2() const;
  std::string textoinf4() const;
  table::TableScreen* pantallacincom() const { return screen_.get(); }
  table::TableView* vista() const { return view_.get(); }
  table::PacingTimers& timers() { return timers_; }
  platform::DisplayObject* notice() const { return notice_.get(); }
  platform::DisplayObject* chat_mc() const { return chatpr1bool_ ? chat_mc_.get() : nullptr; }
  const std::vector<std::shared_ptr<platform::DisplayObject>>& chatprmt() const { return chatprmt_; }
  platform::DisplayObject* cuadrosalir() const {
    return sheets_ && sheets_->dialogo() ? &sheets_->dialogo()->object() : nullptr;
  }
  table::OptionsSheet* opciones() const { return sheets_ ? sheets_->opciones() : nullptr; }
  platform::DisplayObject* chat_bt() const;
  // Escobas of this deal, by view.
  int escobas(int view) const;

 private:
  // Start and deal.
  void build_screen();
  void rellenanombres();
  void pide_foto(table::Avatar& avatar);
  void nuevo_reparto(const ReceivedDeal& r, const escoba::resultado_reparto& dealt, bool con_mesa);
  void manosm();
  void repartecartasm();
  void reparteChildm();
  void repartecentrom();
  void finrepartom();
  // Opening escobas.
  void comprescinicialm();
  void tomaaperturam(int i);
  void abreturnom();
  void amontonaaperturam(int i);
  // Turns.
  void comienzabaza1m();
  void comienzabazam();
  void eligeposibilidadm();
  void desplaza3m(int played, bool own);
  void compruebajugadam();
  void cartasamontonm();
  void compruebajugadarenuncio();
  void cartasamontonrenuncio();
  // End of a deal and of the game.
  void actualizapuntos2m(const escoba::resultado_puntuacion& r);
  void muestratabladefm();
  void avisanocontinua();
  void nocontinua();
  void avisacargatablafinal();
  void nocargatablafinal();
  // Notices and leaving.
  void muestranotice(const char* name, std::function<void()> tapped);
  void sal_al_lobby();
  void outgroup();
  // Rejoin.
  void redibuja(const std::vector<int>& cartas, int numcartasotro, const std::vector<int>& mesa,
                const std::array<std::vector<int>, 2>& ganadas);
  void sigue_tras_reanudar(const std::string& espera);
  void pide_mesa();

  // Helpers.
  int vista(int seat) const;
  int asiento(int view) const;
  bool es_propio(int seat) const { return vista(seat) == 0; }
  void estado(int value);
  void recuento();
  void anota_escoba(int view, int escobas);
  void muestraescobas();
  void set_info(const std::string& l2, const std::string& l4);
  void raise_chat();
  void malformed(const std::string& cmd, const std::string& why);
  void envia(const std::string& cmd, const std::string& key, const std::vector<int>& cards);
  std::unique_ptr<CuentaAtras> cuenta(CuentaAtras::Kind kind, double x, double y, double scale);

  platform::Stage& stage_;
  const platform::Library& library_;
  platform::MultiplayerClient* client_;  // the current connection's; never null
  escoba::random_source& rnd_;
  table::TableSettings& settings_;
  PartidaOnlineHooks hooks_;
  table::TableSounds sounds_;
  table::PacingTimers timers_;
  platform::Timer timeavisanocontinua_, timenocontinua_, timeavisanosale_, timenosale_;

  std::optional<GameRoom> sala_;
  FollowedGame partida_;  // in the server's seats
  std::unique_ptr<table::TableScreen> screen_;
  std::unique_ptr<table::TableView> view_;
  std::unique_ptr<table::TableTurn> turn_;  // the own turn: touches, keys, buttons
  // Alive while this table's screen is: a photo that arrives later finds it gone.
  std::shared_ptr<bool> mesa_viva_;
  std::shared_ptr<platform::DisplayObject> extras_;  // chat button and the two info lines

  int turno_ = 1;  // server seat of the turn on show
  // The round being dealt on the screen, as the rules dealt it.
  escoba::resultado_reparto repartidas_;
  std::size_t cartarepartida_ = 0;
  std::vector<int> centro_;
  std::size_t centro_puestas_ = 0;
  std::array<bool, 4> cartaenviada_{};
  // The move or claim being shown, as the rules made it.
  std::optional<FollowedMove> jugada_;
  std::optional<escoba::resultado_renuncio> renuncio_;
  bool pidiendo_mesa_ = false;  // "reanuda" asked for and not answered yet
  // A move relayed while this device still shows the deal or the opening
  // escobas waits for the turn to open here.
  bool abriendo_ = false;
  std::optional<protocol::Object> jugada_pendiente_;
  escoba::resultado_apertura apertura_;
  bool partidamultifinalizada_ = false;
  bool hasganado_ = false;
  bool cargandotablafinal_ = false;
  bool terminada_ = false;
  // The shuffle commitment of the deal, and what this device was dealt in it.
  std::optional<std::pair<int, std::string>> compromiso_;
  // The deal this table first saw through "reanuda": its commitment came to
  // another connection, so it cannot be checked here.
  std::optional<std::int64_t> reparto_a_medias_;
  int reparto_num_ = 0;
  std::vector<std::vector<int>> manos_dadas_;
  std::vector<int> mesa_dada_;
  bool baraja_mala_ = false;
  std::shared_ptr<platform::DisplayObject> avisobaraja_;  // the notice of a deal that did not match

  std::unique_ptr<CuentaAtras> aviso_mc_, aviso_mc2_;
  std::shared_ptr<platform::DisplayObject> notice_;
  std::unique_ptr<table::TableSheets> sheets_;  // the exit dialog and the options sheet
  std::shared_ptr<platform::DisplayObject> chat_mc_;
  bool chatpr1bool_ = false;
  std::vector<std::shared_ptr<platform::DisplayObject>> chatprmt_;
};

}  // namespace velmora::online
